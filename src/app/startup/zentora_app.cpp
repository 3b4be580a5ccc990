#include "app/startup/zentora_app.h"

#include "app/document/qt_prompts.h"
#include "app/document/zentora_doc.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/language/language_modules.h"
#include "app/startup/recovery_choice.h"
#include "app/startup/single_instance.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/task_list/zentora_view.h"

#include <QApplication>
#include <QDateEdit>
#include <QTimer>

CZentoraApp::CZentoraApp(QObject *parent) : QObject(parent) {}

CMainFrame *CZentoraApp::Frame() const
{
    return m_frame.data();
}

CZentoraApp::~CZentoraApp()
{
    // The frame refers to the document, so it goes first.
    delete m_frame.data();
    m_document.reset();
}

CZentoraApp::StartOptions CZentoraApp::DefaultOptions()
{
    StartOptions options;
    options.instanceName = SingleInstance::DefaultServerName();
    return options;
}

QString CZentoraApp::FileArgument(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return QString();
}

bool CZentoraApp::InitInstance(const QStringList &arguments, const StartOptions &options)
{
    const QString file = FileArgument(arguments);

    if (!options.instanceName.isEmpty()) {
        m_instance = new SingleInstance(options.instanceName, this);
        // The running program comes to the front and opens the file itself; this one shows nothing.
        if (m_instance->ForwardToRunning(file.isEmpty() ? QString() : FullPath(file))) {
            m_forwarded = true;
            return false;
        }
        m_instance->Listen();
        connect(m_instance, &SingleInstance::activationRequested, this, &CZentoraApp::OnActivationRequested,
                Qt::QueuedConnection);
        // Queued: opening may ask whether to save, and that must not run inside the socket's slot.
        connect(m_instance, &SingleInstance::fileReceived, this, &CZentoraApp::OnFileForwarded, Qt::QueuedConnection);
    }

    if (options.loadLanguage)
        LanguageModules::LoadAtStart(QCoreApplication::instance());

    m_recentFiles.Load();

    m_frame = new CMainFrame;
    m_prompts = options.prompts;
    if (!m_prompts) {
        m_qtPrompts = std::make_unique<CQtPrompts>(m_frame);
        m_prompts = m_qtPrompts.get();
    }
    m_help.SetDialogParent(m_frame);

    m_document = std::make_unique<CZentoraDoc>();
    m_document->SetPrompts(m_prompts);
    m_document->SetPathUsedHandler([this](const QString &path) { OnPathUsed(path); });
    m_frame->SetDocument(m_document.get());
    m_frame->SetDocumentTarget(m_document.get());
    m_frame->SetApplicationTarget(this);
    m_document->SetFrame(m_frame);
    // The task list fills the frame's middle; the frame owns it, the document lets it listen.
    auto *taskList = new CZentoraView(*m_document);
    m_frame->SetTaskListView(taskList);
    // The daily plan lives in its pane; the pane cycle reaches its list and its date picker.
    auto *dailyPlan = new CDailyPlanView(*m_document);
    m_frame->DailyBar()->SetView(dailyPlan);
    m_frame->DailyBar()->SetFocusTargets(dailyPlan->List(), dailyPlan->DateControl());
    m_document->SetViews({taskList, dailyPlan});
    PublishRecentFiles();

    if (!ChooseAndOpenPlan(file))
        return false;

    if (options.showTip && m_startSource != StartSource::RecoveryCopy && m_startSource != StartSource::PlanFile &&
        OptionsSettings::GetShowTipOnSturtup()) {
        // After the window is up, so the tip has something to sit over.
        QTimer::singleShot(0, m_frame, [frame = m_frame] {
            if (frame)
                HelpCommands::ShowTipOfTheDay(frame);
        });
    }
    if (options.showWindow)
        m_frame->ShowWithSavedState();
    m_frame->UpdateTitle();
    return true;
}

bool CZentoraApp::ChooseAndOpenPlan(const QString &commandLineFile)
{
    if (!commandLineFile.isEmpty()) {
        if (m_document->OpenDocumentFile(commandLineFile)) {
            m_startSource = StartSource::CommandLine;
            return true;
        }
    } else {
        const RecoveryChoice recovery = ChooseRecovery(OptionsSettings::GetRestorePath());
        bool recovered = false;
        if (recovery.kind == RecoveryChoice::RecoveryCopy) {
            recovered = m_document->OpenRecoveryCopy(recovery.recoveryPath, recovery.planPath);
            m_startSource = StartSource::RecoveryCopy;
        } else if (recovery.kind == RecoveryChoice::PlanFile) {
            recovered = m_document->OpenDocumentFile(recovery.planPath);
            m_startSource = StartSource::PlanFile;
        }
        if (recovered)
            return true;
        // A copy that cannot be opened must not keep the program from starting ever again; the open
        // has said why, and the usual choice follows.

        if (OptionsSettings::GetOpenRecentOnStartup() && !m_recentFiles.IsEmpty()) {
            const QString recent = m_recentFiles.At(0);
            if (m_document->OpenDocumentFile(recent)) {
                m_startSource = StartSource::RecentFile;
                return true;
            }
            m_recentFiles.Remove(m_recentFiles.Paths().indexOf(recent));
            PublishRecentFiles();
        }
    }
    m_startSource = StartSource::NewPlan;
    return m_document->NewDocument();
}

void CZentoraApp::ExitInstance()
{
    m_recentFiles.Save();
    if (m_instance) {
        delete m_instance;
        m_instance = nullptr;
    }
}

void CZentoraApp::OnPathUsed(const QString &path)
{
    m_recentFiles.Add(path);
    PublishRecentFiles();
}

void CZentoraApp::PublishRecentFiles()
{
    if (m_frame)
        m_frame->SetRecentFiles(m_recentFiles.Paths());
}

bool CZentoraApp::OpenDocumentFile(const QString &path)
{
    if (!m_document || !m_document->SaveModified())
        return false;
    return m_document->OpenDocumentFile(path);
}

void CZentoraApp::OnFileNew()
{
    if (m_document && m_document->SaveModified())
        m_document->NewDocument();
}

void CZentoraApp::OnFileOpen()
{
    if (!m_document || !m_prompts)
        return;
    const QString current = m_document->PathName();
    const QString path = m_prompts->AskOpenPath(current.isEmpty() ? DocumentsFolder() : FolderOf(current));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CZentoraApp::OnOpenRecentFile(int index)
{
    const QString path = m_recentFiles.At(index);
    if (path.isEmpty() || !m_document || !m_document->SaveModified())
        return;
    // Only a file that would not open leaves the list; a cancelled save question keeps it.
    if (!m_document->OpenDocumentFile(path)) {
        m_recentFiles.Remove(m_recentFiles.Paths().indexOf(path));
        PublishRecentFiles();
    }
}

void CZentoraApp::OnActivationRequested()
{
    if (!m_frame)
        return;
    if (m_frame->isHidden()) {
        m_frame->ExecuteRouted(Cmd::TrayRestore);
    } else {
        if (m_frame->isMinimized())
            m_frame->showNormal();
        m_frame->raise();
        m_frame->activateWindow();
    }
}

void CZentoraApp::OnFileForwarded(const QString &path)
{
    OnActivationRequested();
    OpenDocumentFile(path);
}

bool CZentoraApp::HandlesCommand(int id) const
{
    switch (id) {
    case Cmd::FileNew:
    case Cmd::FileOpen:
    case Cmd::AppExit:
        return true;
    default:
        if (id >= Cmd::FileMruFirst && id <= Cmd::FileMruLast)
            return true;
        return m_help.HandlesCommand(id);
    }
}

bool CZentoraApp::IsCommandEnabled(int id) const
{
    if (id >= Cmd::FileMruFirst && id <= Cmd::FileMruLast)
        return id - Cmd::FileMruFirst < m_recentFiles.Count();
    if (m_help.HandlesCommand(id))
        return m_help.IsCommandEnabled(id);
    return true;
}

void CZentoraApp::ExecuteCommand(int id)
{
    switch (id) {
    case Cmd::FileNew:
        OnFileNew();
        break;
    case Cmd::FileOpen:
        OnFileOpen();
        break;
    case Cmd::AppExit:
        if (m_frame)
            m_frame->ExitForReal();
        break;
    default:
        if (id >= Cmd::FileMruFirst && id <= Cmd::FileMruLast)
            OnOpenRecentFile(id - Cmd::FileMruFirst);
        else if (m_help.HandlesCommand(id))
            m_help.ExecuteCommand(id);
        break;
    }
}
