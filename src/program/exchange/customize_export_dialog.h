#pragma once

#include "program/exchange/customize_dialog.h"

// "Exports customization": the customisation dialog of the export set.
class CCustomizeExportDialog : public CCustomizeDialog
{
    Q_OBJECT

public:
    explicit CCustomizeExportDialog(QWidget *parent = nullptr);

protected:
    QString EditorProgram() override;
    QString AddFilter() const override;
    QIcon Icon() const override;
    std::unique_ptr<CustomFiles> CreateFileSet() override;
    QString WindowTitle() const override;
};
