#pragma once

#include "program/exchange/customize_dialog.h"

// "Report templates customization": the customisation dialog of the report set.
class CCustomizeReportsDialog : public CCustomizeDialog
{
    Q_OBJECT

public:
    explicit CCustomizeReportsDialog(QWidget *parent = nullptr);

protected:
    QString EditorProgram() override;
    QString AddFilter() const override;
    QIcon Icon() const override;
    std::unique_ptr<CustomFiles> CreateFileSet() override;
    QString WindowTitle() const override;
};
