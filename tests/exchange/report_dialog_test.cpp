// The "Reports" dialog: templates by name, the controls each template's features enable, the OK
// rule, custom periods shared between dialogs, and the category browser.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "app/exchange/report_dialog.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "foundation/report_periods.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Drives the report dialog with fixed answers in place of its category browser and range question.
// Make() builds it, Select() picks a template, which decides the enabled controls, and
// ChooseCustom() acts as the user choosing the last period entry. Custom periods live in
// ReportPeriods, outside the dialog, so they pass from one dialog to the next and init() clears
// them. The clock is pinned, because the built-in weeks are counted from the current date.
class ReportDialogTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    // The name lookup knows only categories 2 and 5, and the browser always picks 5. The dialog
    // therefore starts with "Backoffice" and shows "Chosen" after browsing.
    static std::unique_ptr<CReportDialog> Make(int category = 2)
    {
        auto dialog = std::make_unique<CReportDialog>(
            nullptr, category, QStringLiteral("/tmp/Report.htm"),
            [](int id) {
                return id == 2 ? QStringLiteral("Backoffice") : id == 5 ? QStringLiteral("Chosen") : QString();
            },
            [](QWidget *, int) { return 5; });
        // The start has a fraction and the end lies before it. Dropping the fraction gives 46090,
        // and raising 46080 to the start gives the one-day period 46090 to 46090.
        dialog->SetRangeAsker([](QWidget *, double *first, double *last) {
            *first = 46090.4;
            *last = 46080; // before the start: raised to it
            return true;
        });
        return dialog;
    }

    // Changes the current row, as a click would, so the dialog updates its controls. The template
    // must exist.
    static void Select(CReportDialog &dialog, const QString &name)
    {
        const QList<QListWidgetItem *> items = dialog.TemplateList()->findItems(name, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        dialog.TemplateList()->setCurrentItem(items.first());
    }

    // The entry that asks for a range is the last one, wherever added periods have moved it. The
    // activated signal is sent by hand because setCurrentIndex() does not emit it.
    static void ChooseCustom(CReportDialog &dialog)
    {
        QComboBox *box = dialog.PeriodBox();
        box->setCurrentIndex(box->count() - 1);
        Q_EMIT box->activated(box->count() - 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        // 11 March 2026 is a Wednesday, so "This week" starts on Monday, 9 March.
        Clock::pin(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    }

    void init() { ReportPeriods::ClearCustom(); }

    void templatesByName()
    {
        auto dialog = Make();
        QStringList names;
        for (int i = 0; i < dialog->TemplateList()->count(); ++i)
            names.append(dialog->TemplateList()->item(i)->text());
        QCOMPARE(names, (QStringList{"Deadlines overview", "Estimation accuracy", "Mood and work", "Mood diary",
                                     "Time sheet", "Weekly status"}));
        QCOMPARE(dialog->TemplateList()->currentRow(), 0);
        // The first template in name order is selected at the start, and its stylesheet comes from
        // the program's Reports folder.
        QCOMPARE(dialog->Stylesheet(), ProgramFolderFile(QStringLiteral("Reports/deadlines.xsl")));
        QCOMPARE(dialog->CategoryEdit()->text(), QStringLiteral("Backoffice"));
        QCOMPARE(dialog->PeriodBox()->currentText(), QStringLiteral("This week"));
    }

    void featuresEnableControls_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("category");
        QTest::addColumn<bool>("period");
        // The three rows cover a report that uses both controls and one for each control alone.
        QTest::newRow("both") << "Time sheet" << true << true;
        QTest::newRow("category only") << "Estimation accuracy" << true << false;
        QTest::newRow("period only") << "Mood diary" << false << true;
    }

    void featuresEnableControls()
    {
        QFETCH(QString, report);
        QFETCH(bool, category);
        QFETCH(bool, period);
        auto dialog = Make();
        Select(*dialog, report);
        QCOMPARE(dialog->CategoryEdit()->isEnabled(), category);
        QCOMPARE(dialog->CategoryButton()->isEnabled(), category);
        QCOMPARE(dialog->PeriodBox()->isEnabled(), period);
    }

    void okNeedsTemplateAndOutput()
    {
        auto dialog = Make();
        QVERIFY(dialog->OkButton()->isEnabled());
        dialog->OutputEdit()->clear();
        QVERIFY(!dialog->OkButton()->isEnabled());
        dialog->OutputEdit()->setText(QStringLiteral("/tmp/x.htm"));
        // Row -1 leaves no template selected. The output is filled in again first, so only the
        // missing template can disable OK.
        dialog->TemplateList()->setCurrentRow(-1);
        QVERIFY(!dialog->OkButton()->isEnabled());
        QCOMPARE(dialog->OutputEdit()->maxLength(), 250);
    }

    void builtInPeriods_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("first");
        // Each entry starts seven days before the previous one, counted back from Monday, 9 March
        // 2026.
        QTest::newRow("this week") << 0 << QDate(2026, 3, 9);
        QTest::newRow("last week") << 1 << QDate(2026, 3, 2);
        QTest::newRow("two weeks ago") << 2 << QDate(2026, 2, 23);
    }

    void builtInPeriods()
    {
        QFETCH(int, index);
        QFETCH(QDate, first);
        auto dialog = Make();
        dialog->PeriodBox()->setCurrentIndex(index);
        const ReportPeriod period = dialog->Period();
        QCOMPARE(period.first, DateValue::fromQDate(first).value());
        // The last day is included, so a week is its first day plus 6, Monday to Sunday.
        QCOMPARE(period.last, period.first + 6);
    }

    // A custom range comes first in the list and stays only when the dialog is confirmed.
    void customPeriodKeptOnOkOnly_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }

    void customPeriodKeptOnOkOnly()
    {
        QFETCH(bool, confirm);
        {
            // The inner block destroys the dialog before the count is read, so the count shows
            // what outlives it.
            auto dialog = Make();
            ChooseCustom(*dialog);
            QCOMPARE(dialog->PeriodBox()->currentIndex(), 0);
            QCOMPARE(dialog->Period(), (ReportPeriod{46090, 46090}));
            // The new range, the three built-in weeks and the entry that asks for a range.
            QCOMPARE(dialog->PeriodBox()->count(), 5);
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        }
        QCOMPARE(ReportPeriods::CustomCount(), confirm ? 1 : 0);
    }

    void sameRangeTwiceIsListedOnce()
    {
        // This is the range that the asker in Make() ends up with, so choosing custom below asks
        // for a period already listed.
        ReportPeriods::AddCustom(46090, 46090);
        ReportPeriods::AddCustom(46100, 46101); // newer, stands before it
        auto dialog = Make();
        ChooseCustom(*dialog);
        QCOMPARE(ReportPeriods::CustomCount(), 2);
        // The newest range stands first, so 46100 is at index 0 and the existing 46090 at 1. It is
        // selected where it stands and not added again, which keeps the count at 2.
        QCOMPARE(dialog->PeriodBox()->currentIndex(), 1);
        QCOMPARE(dialog->Period(), (ReportPeriod{46090, 46090}));
    }

    void cancelledRangeKeepsTheChoice()
    {
        auto dialog = Make();
        // Replaces the asker from Make() with one that is cancelled.
        dialog->SetRangeAsker([](QWidget *, double *, double *) { return false; });
        dialog->PeriodBox()->setCurrentIndex(1);
        // Tells the dialog that entry 1 was chosen. ChooseCustom() then moves the box to the last
        // entry, and the cancelled question has to bring it back to 1.
        Q_EMIT dialog->PeriodBox()->activated(1);
        ChooseCustom(*dialog);
        QCOMPARE(dialog->PeriodBox()->currentIndex(), 1);
        QCOMPARE(ReportPeriods::CustomCount(), 0);
    }

    void categoryBrowser()
    {
        auto dialog = Make();
        // This template uses a category, so the button is enabled; a disabled button would ignore
        // the click.
        Select(*dialog, QStringLiteral("Time sheet"));
        QTest::mouseClick(dialog->CategoryButton(), Qt::LeftButton);
        QCOMPARE(dialog->Category(), 5);
        QCOMPARE(dialog->CategoryEdit()->text(), QStringLiteral("Chosen"));
    }
};

ZENTORA_TEST_MAIN(ReportDialogTest)
#include "report_dialog_test.moc"
