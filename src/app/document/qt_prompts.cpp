/*
 * Puts the document's questions to the user through Qt's message boxes, file dialogs and the
 * document's own dialogs, and turns each result into the plain answer the caller expects. The
 * questions block until they are answered, and closing one without choosing counts as the answer
 * that changes nothing. Output parameters that carry a choice are written only when the user
 * confirms. Progress, the busy cursor and status texts go through here too. The parent window is
 * held by a guarded pointer, so it reads as null once that window is destroyed.
 */
#include "app/document/qt_prompts.h"

#include "app/document/complete_category_dialog.h"
#include "app/document/properties_dialog.h"
#include "app/document/restore_version_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

QString CQtPrompts::FileFilter()
{
    return tr("Zentora Files (*.znt)");
}

void CQtPrompts::ShowError(const QString &text)
{
    QMessageBox::warning(m_parent, tr("Zentora"), text);
}

IPrompts::Answer CQtPrompts::AskSaveChanges(const QString &documentName)
{
    const auto button =
        QMessageBox::question(m_parent, tr("Zentora"), tr("Save changes to %1?").arg(documentName),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Yes;
    if (button == QMessageBox::No)
        return No;
    // Escape and the window's close button also end up here, since Qt reports them as the Cancel
    // button.
    return Cancel;
}

// An empty path means the user cancelled; the same holds for AskOpenPath.
QString CQtPrompts::AskSavePath(const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(m_parent, tr("Save As"), suggestedPath, FileFilter());
}

QString CQtPrompts::AskOpenPath(const QString &folder)
{
    return QFileDialog::getOpenFileName(m_parent, tr("Open"), folder, FileFilter());
}

bool CQtPrompts::ChooseNewTemplate(QString &templatePath)
{
    // The chooser's own result is passed on, so false from it means no new plan. Without a chooser
    // the path is cleared, which stands for an empty plan, and the answer is yes.
    if (m_chooseTemplate)
        return m_chooseTemplate(m_parent, templatePath);
    templatePath.clear();
    return true;
}

bool CQtPrompts::AskCompleteCategory(const QString &categoryName, bool &doNotAskAgain)
{
    CCompleteCategoryDialog dialog(categoryName, m_parent);
    const bool yes = dialog.exec() == QDialog::Accepted;
    // Read whatever the answer was, so a choice not to be asked again counts after a refusal too.
    doNotAskAgain = dialog.DoNotAskAgain();
    return yes;
}

bool CQtPrompts::EditProperties(DocumentProperties &properties)
{
    CPropertiesDialog dialog(properties, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    properties = dialog.Properties();
    return true;
}

IPrompts::OutsideChangeAnswer CQtPrompts::AskOutsideChange(const QString &documentName)
{
    QMessageBox box(QMessageBox::Warning, tr("Zentora"),
                    tr("%1 was changed by another program since it was opened or saved here.").arg(documentName),
                    QMessageBox::NoButton, m_parent);
    box.setInformativeText(tr("Saving now would remove those changes. What should happen?"));
    // Each button says what it does, so nobody has to guess what "Yes" would mean here.
    QPushButton *reload = box.addButton(tr("Reload the file (lose my changes)"), QMessageBox::DestructiveRole);
    QPushButton *overwrite = box.addButton(tr("Overwrite the file with mine"), QMessageBox::AcceptRole);
    QPushButton *saveAs = box.addButton(tr("Save mine under another name..."), QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    // The default is the choice that keeps both versions, so a hasty Enter loses neither the
    // file's changes nor the user's.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons have custom texts, so the result is found by comparing pointers rather than
    // standard button codes. Cancel, Escape and closing the box match none of the three and fall
    // through to KeepEditing.
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == reload)
        return ReloadFromDisk;
    if (clicked == overwrite)
        return OverwriteOnDisk;
    if (clicked == saveAs)
        return SaveMineElsewhere;
    return KeepEditing;
}

bool CQtPrompts::ChooseGeneration(const QList<PlanGeneration> &generations, QString &generationId)
{
    CRestoreVersionDialog dialog(generations, m_parent);
    // Acceptance alone is not enough: an empty id means no row was selected, and then generationId
    // keeps its old value.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenId().isEmpty())
        return false;
    generationId = dialog.ChosenId();
    return true;
}

bool CQtPrompts::AskDiscardChanges(const QString &documentName)
{
    // No is the default and also what Escape gives, so unsaved changes are discarded only by a
    // deliberate Yes.
    return QMessageBox::question(m_parent, tr("Zentora"),
                                 tr("%1 has changes that are not saved. Restoring an earlier version discards them. "
                                    "Restore anyway?")
                                     .arg(documentName),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void CQtPrompts::ShowProgress(const QString &label, OperationProgress &progress)
{
    // The document has already waited half a second, so the dialog shows at once. It is modal:
    // nothing may use the plan until the operation has finished one way or the other.
    QProgressDialog dialog(label, tr("Cancel"), 0, 1000, m_parent);
    dialog.setWindowTitle(tr("Zentora"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    // By default the dialog resets and hides itself when the value reaches its maximum. The bar
    // can be full before progress.finished is set, so both are turned off and only the code below
    // closes it.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    // Cancel returns at once: the document stops waiting for a parse that may not listen.
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        progress.cancelRequested = true;
        loop.quit();
    });
    // The operation does not signal its end; its state is read every 50 ms here, which also moves
    // the bar.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (progress.finished || progress.cancelRequested) {
            loop.quit();
            return;
        }
        const qint64 total = progress.total;
        // The bar counts in thousandths: 3 done of 4 gives 750. A total of 0 leaves it where it
        // is, avoiding a division by zero, and a done count above the total is held at 1000.
        if (total > 0)
            dialog.setValue(int(std::min<qint64>(1000, progress.done * 1000 / total)));
    });
    poll.start(50);
    dialog.show();
    // An operation that finished before this point skips the loop instead of waiting for the first
    // timer tick.
    if (!progress.finished && !progress.cancelRequested)
        loop.exec();
    // The window under the dialog is painted again at once: what follows (the views filling with
    // the plan) keeps the event loop busy, and the closed dialog must not stay on screen meanwhile.
    dialog.hide();
    // repaint() draws immediately, whereas update() would only queue a paint event for the busy
    // event loop.
    if (m_parent && m_parent->isVisible())
        m_parent->window()->repaint();
}

void CQtPrompts::SetBusy(bool busy)
{
    // The override cursors stack, so nested calls restore in order.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CQtPrompts::ShowStatus(const QString &text)
{
    // Only a main window has the status bar used here. With no parent, or another kind of
    // top-level window, the text appears in a message box, which blocks until it is dismissed.
    QWidget *window = m_parent ? m_parent->window() : nullptr;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        // Long enough to be read, then the bar goes back to its own texts.
        main->statusBar()->showMessage(text, 15000);
        return;
    }
    ShowError(text);
}

bool CQtPrompts::AskRepair(const QString &documentName, const QStringList &places)
{
    QMessageBox box(QMessageBox::Warning, tr("Zentora"),
                    tr("%1 holds control characters that a plan file cannot hold, so it cannot be read as it is. "
                       "Replace each of them with a space and open the plan?")
                        .arg(documentName),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    // The places, one per line, stay folded behind the box's details button, so a long list does
    // not swell the question.
    box.setDetailedText(places.join(u'\n'));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool CQtPrompts::AskRecover(const QString &documentName, const QString &details)
{
    // Both texts go into one arg() call, which replaces them in a single pass. With chained calls,
    // a document name containing "%2" would itself be filled with the details.
    QMessageBox box(QMessageBox::Question, tr("Zentora"),
                    tr("Zentora did not end properly last time, and the automatic copy of %1 holds work that is not "
                       "in the plan file.\n\n%2\n\nOpen the work from the automatic copy? It is saved into the plan "
                       "file only when you save, and you are asked first if the plan file was changed meanwhile.")
                        .arg(documentName, details),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
