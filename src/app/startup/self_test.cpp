#include "app/startup/self_test.h"

#include "app/commands/command_ids.h"
#include "app/document/headless_prompts.h"
#include "app/document/zentora_doc.h"
#include "app/frame/main_frame.h"
#include "app/startup/recovery_choice.h"
#include "app/startup/single_instance.h"
#include "app/startup/zentora_app.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/plan_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Answers every question the way a careful user in a hurry would, and remembers the errors it was
// shown: none is expected.
class SelfTestPrompts : public HeadlessPrompts
{
public:
    // Save as goes where it is proposed.
    QString AskSavePath(const QString &suggestedPath) override { return suggestedPath; }
    // The work an unclean end left in the automatic copy is taken back.
    bool AskRecover(const QString &, const QString &) override { return true; }
};

class Steps
{
public:
    void Check(bool ok, const QString &step)
    {
        QTextStream(stdout) << (ok ? "ok      " : "FAILED  ") << step << Qt::endl;
        if (!ok)
            ++m_failures;
    }
    int Failures() const { return m_failures; }

private:
    int m_failures = 0;
};

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

bool SetModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

bool FileContains(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

bool WritePlan(const QString &path, const QString &categoryName, int *categoryId)
{
    try {
        DataManager plan;
        PlanFile::CreateNew(plan);
        const Category category(categoryName, QString(), 0.0, Category::Open);
        plan.AddCategory(0, category);
        plan.AddTask(category.id(), Task(QStringLiteral("Write the week's plan"), QString(), 0.0, 2.0));
        // A plan without moods gets the default ones as soon as the moods list shows, and is
        // modified from then on; the program's own plans carry them.
        plan.EnsureDefaultMoods();
        PlanFile::Save(plan, path);
        if (categoryId)
            *categoryId = category.id();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

int RunSelfTest(int argc, char *argv[])
{
    QString screenshot;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0)
            screenshot = QString::fromLocal8Bit(argv[i + 1]);
    }

    // Nothing of the user's is touched: settings, documents and the running-instance socket all
    // live in a folder that goes away afterwards, and no display is needed.
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
    QDir().mkpath(root.filePath(QStringLiteral("home/Documents")));
    // Without a runtime folder Qt would make one in /tmp; it must be the user's alone.
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zentora"));
    QApplication::setApplicationName(QStringLiteral("Zentora"));
    if (!screenshot.isEmpty())
        screenshot = QFileInfo(screenshot).absoluteFilePath();

    Steps steps;
    SelfTestPrompts prompts;
    CZentoraApp::StartOptions options;
    options.instanceName = root.filePath(QStringLiteral("zentora.socket"));
    options.showTip = false;
    options.prompts = &prompts;

    const QString planPath = root.filePath(QStringLiteral("home/Documents/week.znt"));
    const QString recoveryPath = planPath + QStringLiteral(".auto");
    int categoryId = 0;
    steps.Check(WritePlan(planPath, QStringLiteral("Self-test"), &categoryId),
                QStringLiteral("write a plan to start on"));

    // Open the plan named on the command line.
    auto first = std::make_unique<CZentoraApp>();
    steps.Check(first->InitInstance({QStringLiteral("zentora"), planPath}, options), QStringLiteral("start on a plan"));
    CZentoraDoc *doc = first->Document();
    steps.Check(doc && doc->PathName() == planPath && !doc->IsModified() &&
                    first->StartedFrom() == CZentoraApp::StartSource::CommandLine,
                QStringLiteral("open the plan named on the command line"));
    if (!doc)
        return 1;
    steps.Check(WaitUntil([&] { return first->Frame()->isVisible() && first->Frame()->windowHandle()->isExposed(); }),
                QStringLiteral("show the main window"));
    steps.Check(doc->Read().ListTasks().size() == 1, QStringLiteral("list the plan's task"));

    // Change it.
    const Task added(QStringLiteral("Review the estimates"), QString(), 0.0, 1.5);
    doc->Edits().AddTask(categoryId, added);
    steps.Check(doc->IsModified() && doc->Title().endsWith(QStringLiteral(" *")),
                QStringLiteral("a change marks the plan modified"));

    // Route a command through the frame: the document owns this one.
    const bool transparent = doc->ViewState().TransparentCategories();
    first->Frame()->ExecuteRouted(Cmd::TransparentCategories);
    const bool toggled = doc->ViewState().TransparentCategories() != transparent;
    first->Frame()->ExecuteRouted(Cmd::TransparentCategories);
    steps.Check(toggled && doc->ViewState().TransparentCategories() == transparent &&
                    first->Frame()->RoutedState(Cmd::FileSave).enabled,
                QStringLiteral("route a command to the document"));

    // The frame's auto-save timer fires, then the program ends without closing, as a crash would.
    steps.Check(first->Frame()->IsAutoSaveTimerActive(), QStringLiteral("the auto-save timer runs"));
    first->Frame()->OnAutoSaveTimer();
    steps.Check(QFileInfo::exists(recoveryPath) && OptionsSettings::GetRestorePath() == recoveryPath &&
                    doc->IsModified(),
                QStringLiteral("auto-save writes the recovery copy and keeps the plan modified"));
    SetModificationTime(planPath, QFileInfo(recoveryPath).lastModified().addSecs(-60));
    steps.Check(ChooseRecovery(recoveryPath).kind == RecoveryChoice::PlanFile,
                QStringLiteral("the plan file's open is chosen, which offers the recovery copy"));
    first.reset();

    // Start again: the recovered work comes back under the plan's own name.
    auto second = std::make_unique<CZentoraApp>();
    steps.Check(second->InitInstance({QStringLiteral("zentora")}, options),
                QStringLiteral("start again after the crash"));
    doc = second->Document();
    Task recovered;
    steps.Check(second->StartedFrom() == CZentoraApp::StartSource::RecoveryCopy && doc->PathName() == planPath &&
                    doc->IsModified() && doc->Read().GetTask(added.id(), recovered),
                QStringLiteral("the recovery copy opens with the change"));
    WaitUntil([&] { return second->Frame()->windowHandle() && second->Frame()->windowHandle()->isExposed(); });
    if (!screenshot.isEmpty()) {
        QApplication::processEvents();
        steps.Check(second->Frame()->grab().save(screenshot), QStringLiteral("grab the window to ") + screenshot);
    }

    // Save through the menu command.
    second->Frame()->ExecuteRouted(Cmd::FileSave);
    steps.Check(!doc->IsModified() && !doc->Title().endsWith(QStringLiteral(" *")) &&
                    FileContains(planPath, "Review the estimates"),
                QStringLiteral("save writes the plan and clears the mark"));
    doc->AutoSave();
    SetModificationTime(recoveryPath, QFileInfo(planPath).lastModified().addSecs(-60));
    steps.Check(ChooseRecovery(recoveryPath).kind == RecoveryChoice::PlanFile,
                QStringLiteral("a plan saved after its copy is chosen over it"));

    // A later start hands its file to this one and ends.
    const QString otherPath = root.filePath(QStringLiteral("home/Documents/other.znt"));
    WritePlan(otherPath, QStringLiteral("Other"), nullptr);
    SingleInstance later(options.instanceName);
    steps.Check(later.ForwardToRunning(otherPath), QStringLiteral("a later start finds the running program"));
    steps.Check(WaitUntil([&] { return doc->PathName() == otherPath; }),
                QStringLiteral("the running program opens the handed-over file"));

    // Exit for real: a normal close leaves nothing to recover.
    // Exit for real ends the event loop the program runs in.
    QTimer::singleShot(0, second->Frame(), [&] { second->ExecuteCommand(Cmd::AppExit); });
    QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(99); });
    const int loopResult = QApplication::exec();
    steps.Check(loopResult == 0 && !second->Frame()->isVisible() && OptionsSettings::GetRestorePath().isEmpty(),
                QStringLiteral("exit closes the plan normally and ends the program"));
    second->ExitInstance();
    second.reset();

    steps.Check(
        prompts.errors.isEmpty(),
        QStringLiteral("no error was shown") +
            (prompts.errors.isEmpty() ? QString() : QStringLiteral(": ") + prompts.errors.join(QStringLiteral("; "))));
    QTextStream(stdout) << (steps.Failures() == 0 ? "self-test passed" : "self-test FAILED") << Qt::endl;
    return steps.Failures() == 0 ? 0 : 1;
}
