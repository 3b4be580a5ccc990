/*
 * Checks the document's dialogs in two ways: built directly and driven with simulated keys and
 * clicks, or opened through CQtPrompts as the program would see them. The prompt calls block until
 * their dialog closes, so those tests first queue an action with WhenShown, which works the dialog
 * from inside its own event loop. What is compared afterwards is the return value and the output
 * argument, so a dialog and its translation into an IPrompts answer are tested together.
 */
#include "../support/test_main.h"
#include "app/document/complete_category_dialog.h"
#include "app/document/properties_dialog.h"
#include "app/document/qt_prompts.h"
#include "app/document/restore_version_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Runs action on the modal window that the next prompt opens.
template <typename W, typename F> void WhenShown(F action)
{
    // The timer cannot fire until an event loop runs, and that is the modal dialog's own.
    // WhenShown must therefore be called before the blocking prompt. The action is copied into the
    // lambda, because WhenShown has returned by the time it runs.
    QTimer::singleShot(0, [action] {
        QTRY_VERIFY(qobject_cast<W *>(QApplication::activeModalWidget()));
        action(qobject_cast<W *>(QApplication::activeModalWidget()));
    });
}
// Three kept versions, newest first, as PlanGenerations::List gives them.
QList<PlanGeneration> ThreeGenerations()
{
    // The ids spell out the time, so 8 May 2024 at 12:00:00 becomes 20240508-120000. The tests
    // compare against these strings, so an id and its time have to be changed together.
    return {{"20240508-120000", QDateTime(QDate(2024, 5, 8), QTime(12, 0)), 2048, "/kept/20240508-120000.znt"},
            {"20240507-093000", QDateTime(QDate(2024, 5, 7), QTime(9, 30)), 1536, "/kept/20240507-093000.znt"},
            {"20240429-080000", QDateTime(QDate(2024, 4, 29), QTime(8, 0)), 4096, "/kept/20240429-080000.znt"}};
}
} // namespace

// Derives from QObject directly, as these dialogs need no open document, just the values passed to
// them.
class DocumentDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completeCategoryAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("tick");
        QTest::newRow("yes") << true << false;
        QTest::newRow("no, do not ask again") << false << true;
    }
    // The answer and the tick are independent: the second row closes the dialog with No and still
    // expects DoNotAskAgain to be true.
    void completeCategoryAsks()
    {
        QFETCH(bool, yes);
        QFETCH(bool, tick);
        CCompleteCategoryDialog dialog("Garden");
        dialog.show();
        // Simulated input is sent once the window is really on screen, since widgets have their
        // final size only after layout and the click below is placed by height.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zentora"));
        QCOMPARE(dialog.TextLabel()->text(),
                 QStringLiteral("Last task of the category Garden was marked as completed. Would you like to mark "
                                "the whole category as completed?"));
        QCOMPARE(dialog.DoNotAskBox()->text(), QStringLiteral("Do not ask me again."));
        // Aims at the box's indicator near the left edge. By default mouseClick hits the widget's
        // centre, and a check box stretched wider than its text does not react there.
        if (tick)
            QTest::mouseClick(dialog.DoNotAskBox(), Qt::LeftButton, {}, QPoint(5, dialog.DoNotAskBox()->height() / 2));
        QTest::mouseClick(yes ? dialog.YesButton() : dialog.NoButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), yes ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(dialog.DoNotAskAgain(), tick);
    }

    // Types into the fields and reads the result through Properties() without closing the dialog.
    // The field names differ from the properties they fill: EmployeeEdit becomes the author and
    // TemplateEdit the title.
    void propertiesEditsACopy()
    {
        DocumentProperties properties;
        properties.setAuthor("Ann");
        properties.setCompany("Acme");
        CPropertiesDialog dialog(properties);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.EmployeeEdit()->text(), QStringLiteral("Ann"));
        QCOMPARE(dialog.CompanyEdit()->text(), QStringLiteral("Acme"));
        for (QLineEdit *edit :
             {dialog.EmployeeEdit(), dialog.ManagerEdit(), dialog.CompanyEdit(), dialog.TemplateEdit()})
            QCOMPARE(edit->maxLength(), 100);

        dialog.ManagerEdit()->setFocus();
        QTest::keyClicks(dialog.ManagerEdit(), "Bob");
        // Selecting the text first makes the typing replace Ann; otherwise the old name would
        // remain in the field.
        dialog.EmployeeEdit()->selectAll();
        QTest::keyClicks(dialog.EmployeeEdit(), "Eve");
        dialog.AddressEdit()->setFocus();
        QTest::keyClicks(dialog.AddressEdit(), "1 Lane");
        QTest::keyClick(dialog.AddressEdit(), Qt::Key_Return);
        QTest::keyClicks(dialog.AddressEdit(), "Town");
        QTest::keyClicks(dialog.TemplateEdit(), "Weekly");

        const DocumentProperties edited = dialog.Properties();
        QCOMPARE(edited.author(), QStringLiteral("Eve"));
        QCOMPARE(edited.manager(), QStringLiteral("Bob"));
        // This field was not touched, so it must come back exactly as it was passed in.
        QCOMPARE(edited.company(), QStringLiteral("Acme"));
        // The Return key ends up as a single \n in the address, with no carriage return.
        QCOMPARE(edited.address(), QStringLiteral("1 Lane\nTown"));
        QCOMPARE(edited.title(), QStringLiteral("Weekly"));
    }

    // An accepted dialog writes into the caller's object, while a rejected one leaves it alone:
    // Max is typed but Zoe remains.
    void promptsShowTheDialogs()
    {
        CQtPrompts prompts;
        WhenShown<CPropertiesDialog>([](CPropertiesDialog *dialog) {
            dialog->EmployeeEdit()->setText("Zoe");
            dialog->accept();
        });
        DocumentProperties properties;
        QVERIFY(prompts.EditProperties(properties));
        QCOMPARE(properties.author(), QStringLiteral("Zoe"));

        WhenShown<CPropertiesDialog>([](CPropertiesDialog *dialog) {
            dialog->EmployeeEdit()->setText("Max");
            dialog->reject();
        });
        QVERIFY(!prompts.EditProperties(properties));
        QCOMPARE(properties.author(), QStringLiteral("Zoe"));

        WhenShown<CCompleteCategoryDialog>([](CCompleteCategoryDialog *dialog) {
            dialog->DoNotAskBox()->setChecked(true);
            QTest::mouseClick(dialog->NoButton(), Qt::LeftButton);
        });
        // Starts as false so that the check below proves the prompt set it, although the answer to
        // the question itself was no.
        bool doNotAsk = false;
        QVERIFY(!prompts.AskCompleteCategory("Garden", doNotAsk));
        QVERIFY(doNotAsk);
    }

    void saveQuestion_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes) << int(IPrompts::Yes);
        QTest::newRow("no") << int(QMessageBox::No) << int(IPrompts::No);
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(IPrompts::Cancel);
    }
    // Clicks the real button in the message box and expects the matching IPrompts value. Both
    // enums travel through the table as int, so the result is cast for the comparison.
    void saveQuestion()
    {
        QFETCH(int, button);
        QFETCH(int, answer);
        CQtPrompts prompts;
        WhenShown<QMessageBox>([button](QMessageBox *box) {
            QCOMPARE(box->text(), QStringLiteral("Save changes to garden?"));
            QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
        });
        QCOMPARE(int(prompts.AskSaveChanges("garden")), answer);
    }

    void restoreDialogListsTheVersionsNewestFirst()
    {
        const QList<PlanGeneration> generations = ThreeGenerations();
        CRestoreVersionDialog dialog(generations);
        QTreeWidget *list = dialog.List();
        QCOMPARE(list->topLevelItemCount(), 3);
        // The expected texts are built with the default locale, so the test does not depend on the
        // date and number formats of the machine.
        const QLocale locale;
        for (int row = 0; row < 3; ++row) {
            // Rows keep the order of the list passed in, with the time in column 0 and the size in
            // column 1.
            QCOMPARE(list->topLevelItem(row)->text(0), locale.toString(generations.at(row).time, QLocale::ShortFormat));
            QCOMPARE(list->topLevelItem(row)->text(1), locale.formattedDataSize(generations.at(row).size));
        }
        // The newest is chosen until another is.
        QCOMPARE(dialog.ChosenId(), QStringLiteral("20240508-120000"));
        QVERIFY(dialog.OkButton()->isEnabled());
        // Without a selected row there is no id to restore, so OK is disabled. The empty dialog
        // below is in that state from the beginning.
        list->clearSelection();
        QVERIFY(!dialog.OkButton()->isEnabled());

        CRestoreVersionDialog empty({});
        QVERIFY(!empty.OkButton()->isEnabled());
    }

    void chooseGenerationTakesTheSelectedRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newest") << 0 << true << "20240508-120000";
        QTest::newRow("oldest") << 2 << true << "20240429-080000";
        // The row is clicked before the dialog is rejected, so this shows that a selection alone
        // does not reach the caller's id.
        QTest::newRow("cancelled") << 1 << false << "";
    }
    void chooseGenerationTakesTheSelectedRow()
    {
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        CQtPrompts prompts;
        WhenShown<CRestoreVersionDialog>([row, ok](CRestoreVersionDialog *dialog) {
            QTreeWidget *list = dialog->List();
            // visualItemRect gives viewport coordinates, so the click has to go to the viewport
            // and not to the tree widget itself.
            const QRect cell = list->visualItemRect(list->topLevelItem(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            if (ok)
                QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            else
                dialog->reject();
        });
        QString id;
        QCOMPARE(prompts.ChooseGeneration(ThreeGenerations(), id), ok);
        QCOMPARE(id, expected);
    }

    void outsideChangeQuestion_data()
    {
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<int>("answer");
        QTest::newRow("reload") << "Reload the file (lose my changes)" << int(IPrompts::ReloadFromDisk);
        QTest::newRow("overwrite") << "Overwrite the file with mine" << int(IPrompts::OverwriteOnDisk);
        QTest::newRow("save as") << "Save mine under another name..." << int(IPrompts::SaveMineElsewhere);
        QTest::newRow("cancel") << "Cancel" << int(IPrompts::KeepEditing);
    }
    void outsideChangeQuestion()
    {
        QFETCH(QString, buttonText);
        QFETCH(int, answer);
        CQtPrompts prompts;
        WhenShown<QMessageBox>([buttonText](QMessageBox *box) {
            QVERIFY(box->text().contains(QStringLiteral("garden was changed by another program")));
            QAbstractButton *chosen = nullptr;
            // The buttons are found by their label, so the texts in the table must match those in
            // the message box exactly.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == buttonText)
                    chosen = button;
            }
            QVERIFY(chosen);
            QTest::mouseClick(chosen, Qt::LeftButton);
        });
        QCOMPARE(int(prompts.AskOutsideChange("garden")), answer);
    }

    // The limit also holds for text set from code, not just for typing: 600 characters go in and
    // Properties() returns 500.
    void addressStopsAtItsLength()
    {
        CPropertiesDialog dialog(DocumentProperties{});
        dialog.AddressEdit()->setPlainText(QString(600, QLatin1Char('x')));
        QCOMPARE(dialog.Properties().address().size(), 500);
    }
};

ZENTORA_TEST_MAIN(DocumentDialogsTest)
#include "document_dialogs_test.moc"
