#pragma once

#include "program/exchange/customize_dialog.h"

// "New document templates customization": the customisation dialog of the template set.
class CCustomizeTemplatesDialog : public CCustomizeDialog
{
    Q_OBJECT

public:
    explicit CCustomizeTemplatesDialog(QWidget *parent = nullptr);

protected:
    QString EditorProgram() override;
    QString AddFilter() const override;
    QIcon Icon() const override;
    std::unique_ptr<CustomFiles> CreateFileSet() override;
    QString WindowTitle() const override;
    // The program edits its own templates; this dialog makes way for the new window.
    bool CloseBeforeEditing() const override { return true; }
};
