#pragma once

#include "foundation/plan_generations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>

class DocumentProperties;

// A long operation running on another thread, as a progress dialog sees it. The worker writes
// done, total and finally finished; the dialog reads them and sets cancelRequested.
struct OperationProgress
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> cancelRequested{false};
};

// Every question and message the plan document puts to the user goes through here, so the document
// never touches a window itself: the program answers with real dialogs, tests with a recorder.
class IPrompts
{
public:
    enum Answer { Yes, No, Cancel };
    // The plan file was changed outside the program since the document read or wrote it.
    enum OutsideChangeAnswer {
        ReloadFromDisk,    // take the file as it is now; the changes made here are lost
        OverwriteOnDisk,   // write this plan over it; the changes made outside are lost
        SaveMineElsewhere, // keep both: this plan goes to another file, the changed one stays
        KeepEditing        // neither: nothing is saved or reloaded
    };

    virtual ~IPrompts() = default;

    // A plain message box with the text of a failed operation.
    virtual void ShowError(const QString &text) = 0;
    // "Save changes to %1?" with Yes, No and Cancel.
    virtual Answer AskSaveChanges(const QString &documentName) = 0;
    // The save-as file dialog; empty when the user cancelled.
    virtual QString AskSavePath(const QString &suggestedPath) = 0;
    // The open file dialog; empty when the user cancelled.
    virtual QString AskOpenPath(const QString &folder) = 0;
    // The new-document chooser. False when the user cancelled; on OK templatePath is the chosen
    // template or empty for an empty plan.
    virtual bool ChooseNewTemplate(QString &templatePath) = 0;
    // CCompleteCategoryDialog. True for Yes; doNotAskAgain reports the check box.
    virtual bool AskCompleteCategory(const QString &categoryName, bool &doNotAskAgain) = 0;
    // The "Properties" dialog over a copy of the record; true on OK with the edited texts.
    virtual bool EditProperties(DocumentProperties &properties) = 0;
    // Asked before the plan file is written over a version that was changed outside (another
    // program, a file sync, zentora-cli).
    virtual OutsideChangeAnswer AskOutsideChange(const QString &documentName) = 0;
    // CRestoreVersionDialog over the plan's earlier versions, newest first. True on OK with the
    // chosen generation's id.
    virtual bool ChooseGeneration(const QList<PlanGeneration> &generations, QString &generationId) = 0;
    // Before an earlier version replaces a modified plan: true when the unsaved changes may go.
    virtual bool AskDiscardChanges(const QString &documentName) = 0;
    // Called when an operation is still running after half a second: a progress dialog with a
    // Cancel button (which sets progress.cancelRequested) until progress.finished.
    virtual void ShowProgress(const QString &label, OperationProgress &progress) = 0;
    // The busy cursor while a search over the whole plan runs; calls nest. Nothing by default.
    virtual void SetBusy(bool busy) { (void)busy; }
    // A line in the status bar for something that went wrong beside an operation that worked (a
    // backup that was not kept). Nothing by default.
    virtual void ShowStatus(const QString &text) { (void)text; }
    // The plan holds characters no plan file may hold (places says where): true when they may be
    // replaced by spaces. No by default: nothing is changed without being asked.
    virtual bool AskRepair(const QString &documentName, const QStringList &places)
    {
        (void)documentName;
        (void)places;
        return false;
    }
    // After an unclean end the automatic copy holds work that the plan file does not; details
    // tells what each of them holds. True to open the copy's work. No by default.
    virtual bool AskRecover(const QString &documentName, const QString &details)
    {
        (void)documentName;
        (void)details;
        return false;
    }
};
