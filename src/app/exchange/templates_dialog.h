#pragma once

#include "app/exchange/templates_dialog_base.h"

// "New": an empty plan first, then the new-document templates by their titles.
class CTemplatesDialog : public CTemplatesDialogBase
{
    Q_OBJECT

public:
    CTemplatesDialog(const QStringList &paths, const QStringList &names, QWidget *parent = nullptr);

    // The row of the empty plan (its index in the names).
    static constexpr int kEmptyPlan = -2;

    // The chosen template's path; empty for the empty plan and when none is chosen.
    QString ChosenPath() const;
    bool EmptyPlanChosen() const { return ChosenIndex() == kEmptyPlan; }

    // The new-document question: true with the chosen path, or with an empty path for an empty
    // plan (also when there are no templates to choose from); false on Cancel.
    static bool Choose(QWidget *parent, QString &templatePath);

private:
    QStringList m_paths;
};
