/*
 * Lets a document run unattended: no call opens a window. Questions are declined at once, errors
 * pile up in a list for the caller to read, and a long operation is waited for by polling its
 * finished flag.
 */
#include "app/document/headless_prompts.h"

#include <QThread>

void HeadlessPrompts::ShowError(const QString &text)
{
    errors << text;
}

IPrompts::Answer HeadlessPrompts::AskSaveChanges(const QString &)
{
    return No;
}

QString HeadlessPrompts::AskSavePath(const QString &)
{
    return QString();
}

QString HeadlessPrompts::AskOpenPath(const QString &)
{
    return QString();
}

bool HeadlessPrompts::ChooseNewTemplate(QString &templatePath)
{
    // Choosing a template is the one question accepted: true with a cleared path.
    templatePath.clear();
    return true;
}

bool HeadlessPrompts::AskCompleteCategory(const QString &, bool &doNotAskAgain)
{
    doNotAskAgain = false;
    return false;
}

bool HeadlessPrompts::EditProperties(DocumentProperties &)
{
    return false;
}

IPrompts::OutsideChangeAnswer HeadlessPrompts::AskOutsideChange(const QString &)
{
    return KeepEditing;
}

bool HeadlessPrompts::ChooseGeneration(const QList<PlanGeneration> &, QString &)
{
    return false;
}

bool HeadlessPrompts::AskDiscardChanges(const QString &)
{
    return false;
}

// Blocks the calling thread, so another thread has to set finished or the loop never ends.
void HeadlessPrompts::ShowProgress(const QString &, OperationProgress &progress)
{
    // Nobody can press Cancel: the operation simply runs to its end.
    while (!progress.finished)
        QThread::msleep(5);
}
