#pragma once

#include "app/commands/command_target.h"
#include "app/help/help_commands.h"
#include "app/startup/recent_file_list.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class AutoReportManager;

class CFindDialog;
class CMainFrame;
class CQtPrompts;
class CZentoraDoc;
class IPrompts;
class SingleInstance;

// The program's life: whether this process may run at all, which plan it opens, and the commands
// that belong to no window (new, open, the recent files, exit and the help commands).
class CZentoraApp : public QObject, public ICommandTarget
{
    Q_OBJECT

public:
    struct StartOptions
    {
        // The socket name of the running program; empty skips the single-instance rule.
        QString instanceName;
        bool loadLanguage = true;
        bool showTip = true;
        bool showWindow = true;
        // Replaces the real dialogs (tests and the self-test); not owned.
        IPrompts *prompts = nullptr;
    };

    // Where the plan came from at start.
    enum class StartSource { None, CommandLine, PlanFile, RecoveryCopy, RecentFile, NewPlan };

    explicit CZentoraApp(QObject *parent = nullptr);
    ~CZentoraApp() override;

    static StartOptions DefaultOptions();

    // The start-up. False: the process ends without showing anything (another instance took over,
    // or not even a new plan could be made).
    bool InitInstance(const QStringList &arguments, const StartOptions &options = DefaultOptions());
    // After the main frame is gone.
    void ExitInstance();

    CZentoraDoc *Document() const { return m_document.get(); }
    CMainFrame *Frame() const;
    RecentFileList &RecentFiles() { return m_recentFiles; }
    SingleInstance *Instance() const { return m_instance; }
    StartSource StartedFrom() const { return m_startSource; }
    // True when InitInstance handed over to a program that was already running.
    bool ForwardedToRunning() const { return m_forwarded; }

    // Open, as the open command does after its dialog: the current plan is offered for saving
    // first. False when the user cancelled or the file could not be opened.
    bool OpenDocumentFile(const QString &path);
    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    // A later start wants this window in front (and, when path is given, that file opened).
    void OnActivationRequested();
    void OnFileForwarded(const QString &path);
    void OpenPendingHandOvers();

    // ICommandTarget
    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    void ExecuteCommand(int id) override;

    // The file a command line names: the first argument after the program that is not an option.
    static QString FileArgument(const QStringList &arguments);

private:
    bool ChooseAndOpenPlan(const QString &commandLineFile);
    // Shows the window and lets it paint before anything long starts.
    void ShowFrameNow();
    void OnPathUsed(const QString &path);
    void PublishRecentFiles();
    // The find dialog, made the first time it is asked for and kept (hidden) while the frame lives.
    void ShowFindDialog();

    std::unique_ptr<CZentoraDoc> m_document;
    // The stored automated reports: loaded at start, saved at the end.
    std::unique_ptr<AutoReportManager> m_autoReports;
    // Sends the automated reports whose time has come (once a minute).
    void RunDueAutoReports();
    std::unique_ptr<CQtPrompts> m_qtPrompts;
    QPointer<CMainFrame> m_frame;
    QPointer<CFindDialog> m_findDialog;
    SingleInstance *m_instance = nullptr;
    // Files handed over by later starts, waiting for a modal dialog to close.
    QStringList m_pendingHandOvers;
    class QTimer *m_handOverTimer = nullptr;
    HelpCommands m_help;
    RecentFileList m_recentFiles;
    IPrompts *m_prompts = nullptr;
    StartSource m_startSource = StartSource::None;
    bool m_forwarded = false;
};
