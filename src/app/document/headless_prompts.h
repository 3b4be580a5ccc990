#pragma once

#include "app/document/prompts.h"

#include <QStringList>

// Prompts for a document that runs with nobody to ask: the self-test, benchmarks and view tests.
// Every question gets the answer that changes nothing (no, cancel, keep editing), a new plan starts
// empty, a long operation is waited for, and errors are kept so the caller can report them.
class HeadlessPrompts : public IPrompts
{
public:
    QStringList errors;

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
};
