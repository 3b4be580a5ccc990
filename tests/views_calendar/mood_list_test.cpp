// The moods list and the mood dialog: every selection change records a mood for the current
// moment, add, edit and delete go through the document, and the dialog's hexadecimal colour.

#include "calendar_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "views/moods/mood_dialog.h"
#include "views/moods/mood_list_ctrl.h"
#include "views/moods/mood_list_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The IDs 1 to 3 follow the row order, so row n holds mood n + 1: a click on row 1 selects mood 2.
// Colours are stored as decimal numbers, for instance 65280, which is 0x00FF00, and 16777215,
// which is 0xFFFFFF.
const char *kMoods = R"(<ROOT>
  <AVAILABLEMOODS>
    <MOOD ID="1" NAME="Calm" COLOR="65280"/>
    <MOOD ID="2" NAME="Busy" COLOR="255"/>
    <MOOD ID="3" NAME="Tired" COLOR="16777215"/>
  </AVAILABLEMOODS>
</ROOT>)";

// The mood IDs of the recorded states, in the order the saved file holds them.
QList<int> RecordedMoods(const QString &savedPlan)
{
    QList<int> ids;
    // The class [^>]* keeps a match inside one tag, so a MOODID is never taken from a later
    // element. A minus sign is accepted, so a negative ID would show up in the result instead of
    // being skipped.
    static const QRegularExpression state(QStringLiteral("<MOODSTATE[^>]*MOODID=\"(-?\\d+)\""));
    for (auto it = state.globalMatch(savedPlan); it.hasNext();)
        ids.append(it.next().captured(1).toInt());
    return ids;
}

} // namespace

// Qt Test runs init() and cleanup() around each test slot, so each test starts without a list and
// has to call ShowList() before it uses Click().
class MoodListTest : public QObject
{
    Q_OBJECT

    PlanViewFixture m_plan;
    std::unique_ptr<CMoodListCtrl> m_list;

    // Opens the plan and shows a list bound to it. The returned reference stays valid until
    // cleanup() resets m_list. Failures end in qFatal because QVERIFY contains a bare return,
    // which does not fit a function that returns a reference.
    CMoodListCtrl &ShowList(const char *plan = kMoods)
    {
        if (!m_plan.Open(plan))
            qFatal("plan did not open");
        m_list = std::make_unique<CMoodListCtrl>();
        m_list->SetDocument(&m_plan.Doc());
        m_list->resize(200, 300);
        m_list->show();
        // Clicks are aimed through visualRect(), so the list has to be on screen with its final
        // size before a test computes a position.
        if (!QTest::qWaitForWindowExposed(m_list.get()))
            qFatal("not exposed");
        m_list->Rebuild();
        return *m_list;
    }

    void Click(int row)
    {
        // visualRect() answers in viewport coordinates, and item views take their mouse input on
        // the viewport, so both the rectangle and the click refer to it.
        const QRect rect = m_list->visualRect(m_list->model()->index(row, 0));
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_plan.InitTestCase()); }
    void init() { m_plan.Init(); }
    void cleanup()
    {
        // The list was given a pointer to the fixture's document, so it goes before the fixture is
        // cleaned up.
        m_list.reset();
        m_plan.Cleanup();
    }

    void modelHoldsTheMoods()
    {
        MoodListModel model;
        // The tester is attached before the first SetMoods(), so it watches both the filling and
        // the emptying of the model and reports inconsistent signals as test failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The IDs 7 and 9 differ from the rows 0 and 1, so mixing up an ID and a row would be
        // noticed.
        model.SetMoods({Mood(7, QStringLiteral("Calm"), Mood::MakeColor(0, 255, 0)),
                        Mood(9, QStringLiteral("Blank"), Mood::MakeColor(255, 255, 255))});
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex calm = model.index(0, 0);
        QCOMPARE(calm.data().toString(), QStringLiteral("Calm"));
        QCOMPARE(calm.data(MoodListModel::MoodIdRole).toInt(), 7);
        QCOMPARE(calm.data(MoodListModel::ColorRole).value<QColor>(), QColor(0, 255, 0));
        const QImage square = calm.data(Qt::DecorationRole).value<QPixmap>().toImage();
        QCOMPARE(square.size(), QSize(16, 16));
        // Pixel (8, 8) lies in the middle of the 16 by 16 square, away from any border.
        QCOMPARE(square.pixelColor(8, 8), QColor(0, 255, 0));
        // White is the mask colour: the square stays empty.
        const QImage blank = model.index(1, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
        QCOMPARE(blank.pixelColor(8, 8).alpha(), 0);
        QCOMPARE(model.RowOf(9), 1);
        // An ID that is not in the model gives -1 and not a row.
        QCOMPARE(model.RowOf(8), -1);
        model.SetMoods({});
        QCOMPARE(model.rowCount(), 0);
    }

    void planWithoutMoodsGetsTheDefaults()
    {
        CMoodListCtrl &list = ShowList("<ROOT/>");
        QCOMPARE(list.model()->rowCount(), 20);
    }

    void pickingMoodsRecordsThemInThePlan()
    {
        CMoodListCtrl &list = ShowList();
        QCOMPARE(list.model()->rowCount(), 3);
        // Showing the list must not record anything by itself; otherwise the count after the
        // clicks would be off.
        QVERIFY(RecordedMoods(m_plan.SavedText()).isEmpty());
        // Row 1 is mood 2 and row 0 is mood 1, hence the expected records 2, 1 in click order.
        Click(1);
        Click(0);
        QCOMPARE(list.SelectedMood(), 1);
        QCOMPARE(m_plan.Doc().ViewState().CurrentMood(), 1);
        // Each mood picked, and nothing for the item that lost the selection on the way.
        QCOMPARE(RecordedMoods(m_plan.SavedText()), QList<int>({2, 1}));
    }

    // A right click opens the menu over the list (to reach Add); it picks no mood.
    void rightClickRecordsNothing()
    {
        CMoodListCtrl &list = ShowList();
        Click(1);
        // The menu runs its own loop; it is closed as soon as it shows.
        bool menuShown = false;
        // The timer repeats because the popup may not exist yet at the first tick. It has to run
        // before the event is sent: sendEvent() returns only after the menu closes, and the ticks
        // are delivered by the menu's own loop.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        closer.start(20);
        const QRect rect = list.visualRect(list.model()->index(2, 0));
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rect.center());
        // The context menu event is sent explicitly, so the menu does not depend on the platform
        // deriving it from the right click.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, rect.center(),
                                    list.viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(list.viewport(), &menuEvent);
        QVERIFY(menuShown);
        // The right click hit row 2, which is mood 3, yet mood 2 from the earlier left click stays
        // selected and remains the only record.
        QCOMPARE(list.SelectedMood(), 2);
        QCOMPARE(RecordedMoods(m_plan.SavedText()), QList<int>({2}));
    }

    // A rebuild shows the current mood selected again without recording it once more.
    void rebuildReselectsWithoutRecording()
    {
        CMoodListCtrl &list = ShowList();
        Click(2);
        // Mood 1 changes while mood 3 is selected. The test does not call Rebuild(), so the new
        // name in row 0 shows that the list follows the document's change.
        m_plan.Doc().Edits().UpdateMood(Mood(1, QStringLiteral("Quiet"), Mood::MakeColor(0, 0, 255)));
        QCOMPARE(list.model()->index(0, 0).data().toString(), QStringLiteral("Quiet"));
        QCOMPARE(list.SelectedMood(), 3);
        QCOMPARE(RecordedMoods(m_plan.SavedText()), QList<int>({3}));
    }

    void addSelectsAndRecordsTheNewMood()
    {
        CMoodListCtrl &list = ShowList();
        Mood offered;
        // The callback takes the place of the dialog: it receives the proposed mood, may change
        // it, and returns true to accept. The copy is taken before the renaming, so the proposed
        // name can be checked afterwards.
        list.SetEditMood([&](Mood &mood) {
            offered = mood;
            mood.setName(QStringLiteral("Happy"));
            return true;
        });
        list.ExecuteCommand(Cmd::Add);
        QCOMPARE(offered.name(), QStringLiteral("New mood"));
        QCOMPARE(offered.rgb(), 0xff0000u);
        QCOMPARE(list.model()->rowCount(), 4);
        QCOMPARE(list.model()->index(3, 0).data().toString(), QStringLiteral("Happy"));
        // The proposed mood already carries the ID it is stored under, so the copy made in the
        // callback identifies the new entry.
        QCOMPARE(list.SelectedMood(), offered.id());
        QCOMPARE(m_plan.Doc().ViewState().CurrentMood(), offered.id());
        QCOMPARE(RecordedMoods(m_plan.SavedText()), QList<int>{offered.id()});
    }

    void editAndDeleteWorkOnTheSelectedMood()
    {
        CMoodListCtrl &list = ShowList();
        // Nothing is selected yet, and both commands need a mood to work on.
        QVERIFY(!list.IsCommandEnabled(Cmd::Edit));
        QVERIFY(!list.IsCommandEnabled(Cmd::Delete));
        Click(1);
        QVERIFY(list.IsCommandEnabled(Cmd::Edit));
        list.SetEditMood([](Mood &mood) {
            mood.setColor(Mood::MakeColor(1, 2, 3));
            return true;
        });
        const QRect busy = list.visualRect(list.model()->index(1, 0));
        // A double click on the item is a second way to the edit callback, besides the command.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, busy.center());
        Mood stored;
        QVERIFY(m_plan.Doc().Read().GetMood(2, stored));
        // Red sits in the highest byte: MakeColor(1, 2, 3) gives 0x010203.
        QCOMPARE(stored.rgb(), 0x010203u);

        QString asked;
        // The first answer is no, so the question can be checked while the mood stays. The Delete
        // key and the Delete command are both exercised, the key with the refusal and the command
        // with the consent.
        list.SetConfirm([&](const QString &question) {
            asked = question;
            return false;
        });
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(asked, QStringLiteral("Are you sure you want to delete Busy from the moods list?"));
        QCOMPARE(list.model()->rowCount(), 3);
        list.SetConfirm([](const QString &) { return true; });
        list.ExecuteCommand(Cmd::Delete);
        QCOMPARE(list.model()->rowCount(), 2);
        // Either outcome counts as deleted: the lookup fails, or it yields a mood with another ID.
        QVERIFY(!m_plan.Doc().Read().GetMood(2, stored) || stored.id() != 2);
    }

    void colourEditReadsHexadecimal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<uint>("rgb");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << QStringLiteral("80ff00") << 0x80ff00u << QStringLiteral("80FF00");
        // Short input is read as a number and padded on the left: fff becomes 000FFF, not FFFFFF
        // as in the CSS short form.
        QTest::newRow("short") << QStringLiteral("fff") << 0x000fffu << QStringLiteral("000FFF");
        QTest::newRow("empty is black") << QString() << 0u << QStringLiteral("000000");
    }
    void colourEditReadsHexadecimal()
    {
        QFETCH(QString, typed);
        QFETCH(uint, rgb);
        QFETCH(QString, shown);
        CMoodDialog dialog(Mood(5, QStringLiteral("Calm"), Mood::MakeColor(255, 0, 0)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.ColorEdit()->text(), QStringLiteral("FF0000"));
        dialog.ColorEdit()->setFocus();
        dialog.ColorEdit()->selectAll();
        // Backspace removes the selected text by itself, because the row with empty input types
        // nothing and would otherwise leave FF0000 in place.
        QTest::keyClick(dialog.ColorEdit(), Qt::Key_Backspace);
        QTest::keyClicks(dialog.ColorEdit(), typed);
        // Moving the focus away ends the edit; only then is the text compared in its padded
        // upper-case form.
        dialog.TitleEdit()->setFocus();
        QApplication::processEvents();
        QCOMPARE(dialog.ColorEdit()->text(), shown);
        QCOMPARE(dialog.Rgb(), rgb);
        const Mood result = dialog.Result();
        QCOMPARE(result.id(), 5);
        QCOMPARE(result.rgb(), rgb);
    }

    void emptyTitleKeepsOkDisabled()
    {
        CMoodDialog dialog(Mood(5, QString(), Mood::MakeColor(255, 0, 0)));
        QVERIFY(!dialog.OkButton()->isEnabled());
        QTest::keyClicks(dialog.TitleEdit(), QStringLiteral("Glad"));
        QVERIFY(dialog.OkButton()->isEnabled());
        // clear() changes the text from code, not by key, and the button has to follow that too.
        dialog.TitleEdit()->clear();
        QVERIFY(!dialog.OkButton()->isEnabled());
    }

    void swatchOpensTheColourChooser()
    {
        CMoodDialog dialog(Mood(5, QStringLiteral("Calm"), Mood::MakeColor(255, 0, 0)));
        dialog.show();
        QColor preset;
        // The click on the swatch does not return while the chooser is open, so the answer is
        // queued beforehand and runs inside the chooser's loop. If no chooser is active, preset
        // stays an invalid colour and the comparison below fails.
        QTimer::singleShot(0, this, [&] {
            auto *chooser = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            // Read before the colour is replaced, to show that the chooser started from the mood's
            // own colour.
            preset = chooser->currentColor();
            chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            chooser->accept();
        });
        QTest::mouseClick(dialog.Swatch(), Qt::LeftButton);
        QCOMPARE(preset, QColor(255, 0, 0));
        QCOMPARE(dialog.ColorEdit()->text(), QStringLiteral("123456"));
        QCOMPARE(dialog.Rgb(), 0x123456u);
        SaveShot(dialog, QStringLiteral("mood-dialog"));
    }
};

ZENTORA_TEST_MAIN(MoodListTest)
#include "mood_list_test.moc"
