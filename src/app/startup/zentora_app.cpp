#include "app/startup/zentora_app.h"

#include "app/commands/command_ids.h"
#include "app/document/qt_prompts.h"
#include "app/document/zentora_doc.h"
#include "app/exchange/automate_reports.h"
#include "app/exchange/customize_export_dialog.h"
#include "app/exchange/customize_import_dialog.h"
#include "app/exchange/customize_reports_dialog.h"
#include "app/exchange/customize_templates_dialog.h"
#include "app/exchange/exchange_commands.h"
#include "app/exchange/prepare_report.h"
#include "app/exchange/templates_dialog.h"
#include "app/find/find_dialog.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/language/language_modules.h"
#include "app/options/options_sheet.h"
#include "app/startup/recovery_choice.h"
#include "app/startup/single_instance.h"
#include "exchange/auto_report_manager.h"
#include "foundation/clock.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "views/calendar/calendar_accessible.h"
#include "views/calendar/calendar_view.h"
#include "views/calendar/task_rows.h"
#include "views/categories/categories_tree.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/dialogs/schedule_tasks_dialog.h"
#include "views/moods/mood_list_ctrl.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"
#include "zenfind/support/diagnostic_log.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

// The moods list and the deadlines calendar in their panes, attached to the document after every
// new and open, and the deadline arrangement behind its command.
// The task list joins the list of views when it is built, between the moods and the calendar.
// The calendar's view of the task list: the rows in list order, and the row it highlights.
class TaskListRows : public QObject, public ITaskRows
{
public:
    explicit TaskListRows(CZentoraView *list) : QObject(list), m_list(list) {}

    QList<Task> TaskRows() const override
    {
        QList<Task> rows;
        const int count = m_list->Model()->rowCount();
        rows.reserve(count);
        for (int row = 0; row < count; ++row) {
            if (const Task *task = m_list->Model()->TaskAt(row))
                rows << *task;
        }
        return rows;
    }

    void SelectOnlyRow(int row) override
    {
        const Task *task = row > 0 ? m_list->Model()->TaskAt(row - 1) : nullptr;
        m_list->SelectTasks(task ? QList<int>{task->id()} : QList<int>());
    }

private:
    CZentoraView *m_list;
};

void InstallPlanningViews(CMainFrame &frame, CZentoraDoc &document)
{
    auto *moods = new CMoodListCtrl;
    moods->SetDocument(&document);
    frame.MoodsBar()->SetView(moods);
    // The categories tree fills its pane; it chooses the category the task list shows, so it
    // hears every notification before the list does.
    auto *categoriesTree = new CategoriesTree(document);
    frame.CategoriesBar()->SetView(categoriesTree);
    // Import and export of a branch act on the current category, which the tree's selection is.
    categoriesTree->SetImportHandler([&document](QWidget *parent, int) { ExchangeCommands::Import(parent, document); });
    categoriesTree->SetExportHandler([&document](QWidget *parent, int) { ExchangeCommands::Export(parent, document); });
    // The task list fills the frame's middle; the frame owns it.
    auto *taskList = new CZentoraView(document);
    frame.SetTaskListView(taskList);
    taskList->LeaveBackToAllTasksToTree();
    taskList->SetTrackingSink([&frame](const QString &text) { frame.SetTrackingText(text); });
    // The daily plan lives in its pane; the pane cycle reaches its list and its date picker.
    auto *dailyPlan = new CDailyPlanView(document);
    frame.DailyBar()->SetView(dailyPlan);
    dailyPlan->SetMessageSink([&frame](const QString &text) { frame.statusBar()->showMessage(text, 15000); });
    frame.DailyBar()->SetFocusTargets(dailyPlan->List(), dailyPlan->DateControl());
    auto *calendar = new CCalendarView;
    calendar->SetDocument(&document);
    frame.CalendarBar()->SetView(calendar);
    // The list and the calendar highlight each other's rows.
    calendar->SetTaskRows(new TaskListRows(taskList));
    taskList->SetHighlightSink([calendar = QPointer<CCalendarView>(calendar)](int row) {
        if (calendar)
            calendar->HighlightItem(row);
    });
    // The order the views hear the plan's changes in: moods, tree, task list, daily plan, calendar.
    document.SetViews({moods, categoriesTree, taskList, dailyPlan, calendar});
    // The command states follow the selection of every list in the window.
    frame.WatchSelections();
    frame.SetCustomizeDialog(Cmd::ArrangeDeadlines,
                             [&document](QWidget *parent) { CScheduleTasksDialog::Run(document, parent); });
}

} // namespace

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

void CZentoraApp::RunDueAutoReports()
{
    if (!m_autoReports || !m_document)
        return;
    try {
        // From the plan as it is on the screen; an untitled plan has nothing to report from yet.
        const auto source = [this] {
            return m_document->PathName().isEmpty() ? QString() : m_document->SavedCopyPath();
        };
        const auto results = m_autoReports->OnTimer(source, Now().value());
        for (const auto &[index, result] : results) {
            if (!result.ok)
                DiagnosticLog::Log(
                    QStringLiteral("The scheduled report %1 was not sent: %2").arg(index + 1).arg(result.message));
        }
    } catch (const std::exception &error) {
        DiagnosticLog::Log(
            QStringLiteral("Scheduled reports were not sent: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

void CZentoraApp::ShowFindDialog()
{
    if (!m_frame || !m_document)
        return;
    // Owned by the main window, so it goes before the document it reports to.
    if (!m_findDialog)
        m_findDialog = new CFindDialog(*m_document, m_frame);
    m_findDialog->ShowAndFocus();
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

    // Before the first window: a screen reader asks for the window's tree as soon as it exists, and
    // an interface made for the calendar before the factory is there stays a nameless scroll area.
    CalendarAccessible::InstallFactory();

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
    InstallPlanningViews(*m_frame, *m_document);
    m_frame->SetCommandDialog(Cmd::PrepareReport, [this](QWidget *parent) { PrepareReport::Run(parent, *m_document); });
    m_autoReports = std::make_unique<AutoReportManager>();
    // Scheduled reports are looked at once a minute while the program runs.
    auto *autoReportTimer = new QTimer(m_frame);
    autoReportTimer->setInterval(60 * 1000);
    connect(autoReportTimer, &QTimer::timeout, this, &CZentoraApp::RunDueAutoReports);
    autoReportTimer->start();
    m_frame->SetCommandDialog(Cmd::AutomateReporting,
                              [this](QWidget *parent) { AutomateReports::Run(parent, *m_document, *m_autoReports); });
    m_document->SetFindDialogHandler([this] { ShowFindDialog(); });
    m_frame->SetOptionsDialog([](QWidget *parent) {
        COptionsSheet sheet(parent);
        sheet.exec();
    });
    m_frame->SetCommandDialog(Cmd::Export, [this](QWidget *parent) { ExchangeCommands::Export(parent, *m_document); });
    m_frame->SetCommandDialog(Cmd::Import, [this](QWidget *parent) { ExchangeCommands::Import(parent, *m_document); });
    m_frame->SetCustomizeDialog(Cmd::CustomizeReports, &ShowCustomizeDialog<CCustomizeReportsDialog>);
    m_frame->SetCustomizeDialog(Cmd::CustomizeTemplates, &ShowCustomizeDialog<CCustomizeTemplatesDialog>);
    m_frame->SetCustomizeDialog(Cmd::CustomizeExports, &ShowCustomizeDialog<CCustomizeExportDialog>);
    m_frame->SetCustomizeDialog(Cmd::CustomizeImports, &ShowCustomizeDialog<CCustomizeImportDialog>);
    PublishRecentFiles();

    // The window is on screen with its panes before the plan is read: the progress of a long
    // open sits over it, and the views fill in place when the plan is there, with no moment in
    // which nothing is shown.
    if (options.showWindow)
        ShowFrameNow();
    if (!ChooseAndOpenPlan(file))
        return false;
    // The plan a start makes when there is nothing to open is empty; "New" asks for a template.
    if (m_qtPrompts)
        m_qtPrompts->SetTemplateChooser(&CTemplatesDialog::Choose);

    if (options.showTip && m_startSource != StartSource::RecoveryCopy && m_startSource != StartSource::PlanFile &&
        OptionsSettings::GetShowTipOnSturtup()) {
        // After the window is up, so the tip has something to sit over.
        QTimer::singleShot(0, m_frame, [frame = m_frame] {
            if (frame)
                HelpCommands::ShowTipOfTheDay(frame);
        });
    }
    m_frame->UpdateTitle();
    return true;
}

void CZentoraApp::ShowFrameNow()
{
    m_frame->ShowWithSavedState();
    // Until the window system has mapped the window (briefly: a display that never exposes it,
    // as a minimised start, must not hold the start up), then painted at once rather than after
    // the open, which keeps the event loop busy.
    QElapsedTimer waited;
    waited.start();
    QWindow *window = m_frame->windowHandle();
    while (window && !window->isExposed() && waited.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_frame->repaint();
}

bool CZentoraApp::ChooseAndOpenPlan(const QString &commandLineFile)
{
    if (!commandLineFile.isEmpty()) {
        if (m_document->OpenDocumentFile(commandLineFile)) {
            m_startSource = m_document->OpenedFromRecoveryCopy() ? StartSource::RecoveryCopy : StartSource::CommandLine;
            return true;
        }
    } else {
        const RecoveryChoice recovery = ChooseRecovery(OptionsSettings::GetRestorePath());
        bool recovered = false;
        if (recovery.kind == RecoveryChoice::RecoveryCopy) {
            recovered = m_document->OpenRecoveryCopy(recovery.recoveryPath, recovery.planPath);
            m_startSource = StartSource::RecoveryCopy;
        } else if (recovery.kind == RecoveryChoice::PlanFile) {
            // The open offers the copy's work when it holds any the plan file does not.
            recovered = m_document->OpenDocumentFile(recovery.planPath);
            m_startSource = m_document->OpenedFromRecoveryCopy() ? StartSource::RecoveryCopy : StartSource::PlanFile;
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
    // While a modal dialog is open (the Task card, a question) its work belongs to the plan that is
    // open now: the hand-over waits until it is closed, then opens the file as usual.
    m_pendingHandOvers.append(path);
    OpenPendingHandOvers();
}

void CZentoraApp::OpenPendingHandOvers()
{
    if (QApplication::activeModalWidget()) {
        if (!m_handOverTimer) {
            m_handOverTimer = new QTimer(this);
            m_handOverTimer->setInterval(200);
            connect(m_handOverTimer, &QTimer::timeout, this, &CZentoraApp::OpenPendingHandOvers);
        }
        m_handOverTimer->start();
        return;
    }
    if (m_handOverTimer)
        m_handOverTimer->stop();
    const QStringList paths = std::exchange(m_pendingHandOvers, {});
    for (const QString &path : paths)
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
