/*
 * Stands in for the person at the screen: a test presets the answer fields, gives the object to
 * the code under test as its IPrompts, and afterwards reads the lists and counters to learn what
 * was asked. The presets lean towards going on without saving, repairing or recovering. Records
 * pile up over the object's life, so a test that reuses one clears them itself. RecordingObserver
 * does the same for hints, and several of them can write to one shared journal.
 */
#pragma once

#include "app/document/prompts.h"
#include "app/notify/observer.h"
#include "model/document_properties.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

// Answers the document's questions from presets and writes down every one it was asked.
class RecordingPrompts : public IPrompts
{
public:
    QStringList errors;
    QStringList saveQuestions; // the document names asked about
    int savePathQuestions = 0;
    int templateQuestions = 0;
    QStringList completeQuestions; // the category names asked about

    Answer saveAnswer = No;
    QString savePathAnswer; // empty: the save-as dialog is cancelled
    QString openPathAnswer;
    bool templateAccepted = true;
    QString templateAnswer;
    bool completeAnswer = true;
    bool doNotAskAgainAnswer = false;
    bool propertiesAccepted = true;
    DocumentProperties propertiesAnswer;
    DocumentProperties propertiesShown;
    QStringList outsideChangeQuestions; // the document names asked about
    OutsideChangeAnswer outsideChangeAnswer = KeepEditing;
    QList<PlanGeneration> generationsShown;
    QString generationAnswer; // empty: the dialog is cancelled
    QStringList discardQuestions;
    bool discardAnswer = true;
    QStringList progressLabels;
    bool cancelProgress = false; // Cancel is pressed as soon as the progress dialog shows
    // Both are read once the operation has finished; a cancelled progress leaves them as they
    // were.
    qint64 progressDoneSeen = 0;
    qint64 progressTotalSeen = 0;
    QStringList statuses;
    QList<QStringList> repairQuestions; // the places shown
    bool repairAnswer = false;
    QStringList recoverQuestions; // the details shown
    bool recoverAnswer = false;

    void ShowError(const QString &text) override { errors << text; }
    void ShowStatus(const QString &text) override { statuses << text; }
    bool AskRepair(const QString &, const QStringList &places) override
    {
        repairQuestions << places;
        return repairAnswer;
    }
    bool AskRecover(const QString &, const QString &details) override
    {
        recoverQuestions << details;
        return recoverAnswer;
    }
    Answer AskSaveChanges(const QString &documentName) override
    {
        saveQuestions << documentName;
        return saveAnswer;
    }
    QString AskSavePath(const QString &) override
    {
        ++savePathQuestions;
        return savePathAnswer;
    }
    QString AskOpenPath(const QString &) override { return openPathAnswer; }
    bool ChooseNewTemplate(QString &templatePath) override
    {
        ++templateQuestions;
        // The path is handed over even when the template is refused, so the caller must go by the
        // return value.
        templatePath = templateAnswer;
        return templateAccepted;
    }
    bool AskCompleteCategory(const QString &categoryName, bool &doNotAskAgain) override
    {
        completeQuestions << categoryName;
        doNotAskAgain = doNotAskAgainAnswer;
        return completeAnswer;
    }
    bool EditProperties(DocumentProperties &properties) override
    {
        // Copied before the answer overwrites the same parameter, so the test sees what the
        // document offered for editing.
        propertiesShown = properties;
        if (propertiesAccepted)
            properties = propertiesAnswer;
        return propertiesAccepted;
    }
    OutsideChangeAnswer AskOutsideChange(const QString &documentName) override
    {
        outsideChangeQuestions << documentName;
        return outsideChangeAnswer;
    }
    bool ChooseGeneration(const QList<PlanGeneration> &generations, QString &generationId) override
    {
        generationsShown = generations;
        generationId = generationAnswer;
        // An empty answer doubles as the cancel, so no separate accepted flag exists.
        return !generationAnswer.isEmpty();
    }
    bool AskDiscardChanges(const QString &documentName) override
    {
        discardQuestions << documentName;
        return discardAnswer;
    }
    void ShowProgress(const QString &label, OperationProgress &progress) override
    {
        progressLabels << label;
        if (cancelProgress) {
            // Returns without waiting for the operation to end, as a person's click would; the
            // caller must cope with work still running.
            progress.cancelRequested = true;
            return;
        }
        // Blocks the calling thread until another thread sets finished. Work that needs this
        // thread's event loop would hang the test here.
        while (!progress.finished)
            QThread::msleep(5);
        progressDoneSeen = progress.done;
        progressTotalSeen = progress.total;
    }
};

// Remembers the hints it heard, with a name so the order of several observers can be checked.
class RecordingObserver : public IObserver
{
public:
    // The journal is borrowed and must outlive the observer; with null only the observer's own
    // hints are kept.
    explicit RecordingObserver(QString name = QString(), QStringList *journal = nullptr)
        : m_name(std::move(name)), m_journal(journal)
    {
    }
    QList<int> hints;
    void update(ObserverRegistry *, int hint) override
    {
        hints << hint;
        // Observers "a" and "b" sharing a journal and told hint 3 in that order leave "a:3",
        // "b:3".
        if (m_journal)
            *m_journal << QStringLiteral("%1:%2").arg(m_name).arg(hint);
    }

private:
    QString m_name;
    QStringList *m_journal;
};
