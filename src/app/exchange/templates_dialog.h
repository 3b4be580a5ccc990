#pragma once

#include "app/exchange/templates_dialog_base.h"

// "New": the new-document templates by their titles.
class CTemplatesDialog : public CTemplatesDialogBase
{
    Q_OBJECT

public:
    CTemplatesDialog(const QStringList &paths, const QStringList &names, QWidget *parent = nullptr);

    // The chosen template's path; empty when none is chosen.
    QString ChosenPath() const;

    // The new-document question: true with the chosen path, or with an empty path when there are no
    // templates to choose from; false on Cancel.
    static bool Choose(QWidget *parent, QString &templatePath);

private:
    QStringList m_paths;
};
