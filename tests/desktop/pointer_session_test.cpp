// The whole window on a real X display with a window manager, driven by a real pointer and keyboard
// (xdotool): what only a real session shows, a drag that Qt starts from pointer motion and where the
// keyboard focus goes. Run by desktop_session.sh, which gives the program its own display.

#include "../support/recording_prompts.h"
#include "../support/test_home.h"

#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/startup/zentora_app.h"
#include "app/tray/tray_icon.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/settings_store.h"
#include "views/categories/categories_tree.h"
#include "views/categories/categories_tree_model.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" ESTIMATION="4.0"/>
    <TASK ID="12" NAME="Water" STATUS="0" IMPORTANCE="1" ESTIMATION="0.5"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Kitchen" STATUS="0"/>
</ROOT>)";

QPoint CenterOf(QAbstractItemView *view, const QModelIndex &index)
{
    return view->viewport()->mapToGlobal(view->visualRect(index).center());
}

} // namespace

class PointerSessionTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    RecordingPrompts m_prompts;
    std::unique_ptr<CZentoraApp> m_app;
    QProcess m_input;

    CMainFrame *Frame() const { return m_app->Frame(); }
    CZentoraDoc &Doc() const { return *m_app->Document(); }
    CZentoraView *TaskList() const { return qobject_cast<CZentoraView *>(Frame()->TaskListView()); }
    CategoriesTree *Tree() const { return qobject_cast<CategoriesTree *>(Frame()->CategoriesBar()->View()); }
    CDailyPlanView *DailyPlan() const { return qobject_cast<CDailyPlanView *>(Frame()->DailyBar()->View()); }

    // Sends the input the way a person gives it, while this program's event loop keeps running: a
    // drag runs its own loop, so the input must not wait for the program.
    void Input(const QStringList &arguments)
    {
        m_input.start(QStringLiteral("xdotool"), arguments);
        QVERIFY2(m_input.waitForStarted(), "xdotool does not start");
    }
    void WaitForInput()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_input.state() == QProcess::NotRunning, 20000);
        QCOMPARE(m_input.exitCode(), 0);
    }
    // Press, move in small steps past the drag distance, release: what starts a Qt drag.
    // `after`: keys typed once the pointer is released (a drop may open a dialog, which runs inside
    // the drop and so inside this test's wait).
    void Drag(const QPoint &from, const QPoint &to, const QStringList &after = {})
    {
        QStringList arguments{"mousemove",
                              QString::number(from.x()),
                              QString::number(from.y()),
                              "sleep",
                              "0.3",
                              "mousedown",
                              "1",
                              "sleep",
                              "0.2"};
        const int steps = 24;
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = from + (to - from) * step / steps;
            arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
                      << "0.04";
        }
        arguments << "sleep"
                  << "0.3"
                  << "mouseup"
                  << "1";
        for (const QString &key : after)
            arguments << "sleep"
                      << "1.5"
                      << "key" << key;
        Input(arguments);
    }
    void Keys(const QStringList &keys)
    {
        QStringList arguments;
        for (const QString &key : keys)
            arguments << "key"
                      << "--clearmodifiers" << key << "sleep"
                      << "0.15";
        Input(arguments);
        WaitForInput();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display; desktop_session.sh gives it one");
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        SettingsStore().clear();
        OptionsSettings::SetShowTipOnSturtup(0);
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
        CTrayIcon::ForceAvailability(false);
        const QString plan = m_home.filePath(QStringLiteral("week.znt"));
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kPlan);
        file.close();

        m_prompts = RecordingPrompts();
        m_app = std::make_unique<CZentoraApp>();
        CZentoraApp::StartOptions options;
        options.loadLanguage = false;
        options.showTip = false;
        options.prompts = &m_prompts;
        QVERIFY(m_app->InitInstance({QStringLiteral("zentora"), plan}, options));
        Frame()->setGeometry(40, 40, 1200, 760);
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        // The window manager may still move the frame into place once it is shown.
        QTest::qWait(500);
        Tree()->setCurrentIndex(Tree()->Model()->IndexOf(1));
        QTRY_COMPARE(TaskList()->Model()->rowCount(), 2);
    }

    void cleanup()
    {
        if (m_input.state() != QProcess::NotRunning)
            m_input.kill();
        m_input.waitForFinished();
        if (m_app) {
            Doc().SetModifiedFlag(false);
            m_app->ExitInstance();
            m_app.reset();
        }
        CTrayIcon::ForceAvailability(std::nullopt);
        Clock::pin(QDateTime());
    }

    // A task row pressed and dragged lands where it is released: on a category it moves there, on the
    // daily plan it becomes an entry of the shown day.
    void taskRowDragsWithThePointer_data()
    {
        QTest::addColumn<bool>("ontoCategory");
        QTest::newRow("onto a category") << true;
        QTest::newRow("onto the daily plan") << false;
    }
    void taskRowDragsWithThePointer()
    {
        QFETCH(bool, ontoCategory);
        const int row = TaskList()->Model()->RowOfTask(10);
        QVERIFY(row >= 0);
        const QPoint from = CenterOf(TaskList(), TaskList()->Model()->index(row, TaskListModel::NameColumn));
        const QPoint to =
            ontoCategory
                ? CenterOf(Tree(), Tree()->Model()->IndexOf(2))
                : DailyPlan()->List()->viewport()->mapToGlobal(DailyPlan()->List()->viewport()->rect().center());
        const DayValue today = DateValue::fromQDate(Clock::today()).value();
        QVERIFY(Doc().Read().GetDayEntries(today).isEmpty());

        // The daily plan asks for the new entry's times; Enter takes the ones it offers.
        Drag(from, to, ontoCategory ? QStringList() : QStringList{"Return"});
        if (ontoCategory) {
            QTRY_COMPARE_WITH_TIMEOUT(Doc().Read().GetTaskCategoryId(10), 2, 15000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(Doc().Read().GetDayEntries(today).size(), qsizetype(1), 15000);
            QCOMPARE(Doc().Read().GetDayEntries(today).first().taskId(), 10);
            QCOMPARE(Doc().Read().GetTaskCategoryId(10), 1);
        }
        WaitForInput();
        QCOMPARE(m_prompts.errors, QStringList());
    }

    // After a rename in place the renamed row keeps the keyboard: the commands act on it and Down
    // moves on in the task list, not in the daily plan.
    void renameInPlaceKeepsTheFocusOnTheRow()
    {
        TaskList()->setFocus(Qt::OtherFocusReason);
        TaskList()->SelectTasks({10});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(TaskList()));
        // A click on the selected row's name opens the name in place, as a person renames it.
        const QPoint name = CenterOf(
            TaskList(), TaskList()->Model()->index(TaskList()->Model()->RowOfTask(10), TaskListModel::NameColumn));
        Input({"mousemove", QString::number(name.x()), QString::number(name.y()), "sleep", "0.3", "click", "1"});
        WaitForInput();
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        Keys({"ctrl+a", "B", "e", "d", "s", "Return"});

        Task renamed;
        QTRY_VERIFY(Doc().Read().GetTask(10, renamed) && renamed.name() == QLatin1String("Beds"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(TaskList()));
        QCOMPARE(TaskList()->SelectedTaskIds(), QList<int>{10});
        Frame()->UpdateCommandUi();
        QVERIFY(Frame()->Action(Cmd::Edit)->isEnabled());
        QVERIFY(Frame()->Action(Cmd::Delete)->isEnabled());

        const int other = TaskList()->Model()->TaskIdAt(TaskList()->Model()->RowOfTask(10) == 0 ? 1 : 0);
        Keys({TaskList()->Model()->RowOfTask(10) == 0 ? "Down" : "Up"});
        QTRY_COMPARE(TaskList()->SelectedTaskIds(), QList<int>{other});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(TaskList()));
    }
};

QTEST_MAIN(PointerSessionTest)
#include "pointer_session_test.moc"
