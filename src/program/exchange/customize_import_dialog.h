#pragma once

#include "program/exchange/customize_dialog.h"

// "Imports customization": the customisation dialog of the import set.
class CCustomizeImportDialog : public CCustomizeDialog
{
    Q_OBJECT

public:
    explicit CCustomizeImportDialog(QWidget *parent = nullptr);

protected:
    QString EditorProgram() override;
    QString AddFilter() const override;
    QIcon Icon() const override;
    std::unique_ptr<CustomFiles> CreateFileSet() override;
    QString WindowTitle() const override;
};
