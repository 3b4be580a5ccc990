#pragma once

#include "app/document/prompts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>

// The prompts as the user sees them: message boxes, file dialogs and the document's own dialogs,
// all modal over the main window.
class CQtPrompts : public IPrompts
{
    Q_DECLARE_TR_FUNCTIONS(CQtPrompts)

public:
    explicit CQtPrompts(QWidget *parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget *parent) { m_parent = parent; }

    void ShowError(const QString &text) override;
    Answer AskSaveChanges(const QString &documentName) override;
    QString AskSavePath(const QString &suggestedPath) override;
    QString AskOpenPath(const QString &folder) override;
    bool ChooseNewTemplate(QString &templatePath) override;
    bool AskCompleteCategory(const QString &categoryName, bool &doNotAskAgain) override;
    bool EditProperties(DocumentProperties &properties) override;
    OutsideChangeAnswer AskOutsideChange(const QString &documentName) override;
    bool ChooseGeneration(const QList<PlanGeneration> &generations, QString &generationId) override;
    bool AskDiscardChanges(const QString &documentName) override;
    void ShowProgress(const QString &label, OperationProgress &progress) override;
    void SetBusy(bool busy) override;
    void ShowStatus(const QString &text) override;
    bool AskRepair(const QString &documentName, const QStringList &places) override;
    bool AskRecover(const QString &documentName, const QString &details) override;

    static QString FileFilter();

    // The new-document template choice, supplied by the exchange dialogs; without one every new plan
    // starts empty.
    using TemplateChooser = std::function<bool(QWidget *parent, QString &templatePath)>;
    void SetTemplateChooser(TemplateChooser chooser) { m_chooseTemplate = std::move(chooser); }

private:
    QPointer<QWidget> m_parent;
    TemplateChooser m_chooseTemplate;
};
