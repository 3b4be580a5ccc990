/*
 * Supplies the tips and remembers how far the user has got. The built-in tips are translated,
 * joined into one text with line feeds and split again by ParseTips, so a translation that
 * contains a line break counts as several tips. TakeNextTip keeps its position in the settings,
 * not in memory, so the sequence goes on from one program run to the next.
 */
#include "app/tips/tip_store.h"

#include "foundation/options_settings.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// clang-format off
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("Tips", "Zentora saves a copy of your plan every few minutes beside the plan file, with the extension \".auto\" (for a plan that has no name yet, in your documents folder). If the computer stops before you could save, the next start opens that copy when it is newer than the plan, so at most a few minutes of work are lost."),
    QT_TRANSLATE_NOOP("Tips", "Choose \"Future tasks\" in the Filter list to see only the work that is still ahead of you: tasks that are not completed yet."),
    QT_TRANSLATE_NOOP("Tips", "Press Tab to move from pane to pane without the mouse: from the task list to the daily plan, its date, the filter list and the categories, and back to the task list."),
    QT_TRANSLATE_NOOP("Tips", "Lost track of where a task belongs? Select it and choose Item, \"Locate category\" (Ctrl+K): the categories tree selects the task's category."),
    QT_TRANSLATE_NOOP("Tips", "Item, \"Locate schedule\" (Ctrl+J) finds the next plan entry of the selected task and shows its day in the daily plan."),
    QT_TRANSLATE_NOOP("Tips", "To move a plan entry to another day, drag it to the left or right edge of the daily plan list and hold it there: the plan turns to the previous or next day every moment, and you drop the entry where it belongs."),
    QT_TRANSLATE_NOOP("Tips", "Organise your tasks by dragging them from the task list onto a category in the categories tree. Several selected tasks move together."),
    QT_TRANSLATE_NOOP("Tips", "A task grew bigger than planned? Item, \"Split\" (Ctrl+U) divides it into the part already done and a new task for the work that is left."),
    QT_TRANSLATE_NOOP("Tips", "Click a column heading of the task list to sort the tasks by that column; click it again to reverse the order. The program remembers your choice."),
    QT_TRANSLATE_NOOP("Tips", "Let Zentora set realistic deadlines: Tools, \"Arrange deadlines\" (F9) spreads the listed tasks over the coming days from their remaining estimates and the hours you work per day."),
    QT_TRANSLATE_NOOP("Tips", "There is more to discover: Help, \"Hints and Tips\" collects ways to plan your day faster."),
};
// clang-format on
} // namespace

namespace TipStore {

QString TipsText()
{
    // Translated anew on each call, so the translator installed at that moment decides the
    // language.
    QStringList lines;
    for (const char *tip : kTips)
        lines.append(QCoreApplication::translate("Tips", tip));
    return lines.join(QLatin1Char('\n'));
}

QStringList ParseTips(const QString &text)
{
    // Each character splits on its own: "a\r\nb" gives "a", "" and "b", and the blank check below
    // drops the empty piece.
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
    QStringList tips;
    for (const QString &line : text.split(lineBreak)) {
        if (!line.trimmed().isEmpty())
            tips.append(line);
    }
    return tips;
}

QStringList LoadTips()
{
    return ParseTips(TipsText());
}

QString TakeNextTip(const QStringList &tips)
{
    if (tips.isEmpty())
        return QString();
    // The stored index may not fit this list, for example after the number of tips has changed, so
    // it is checked before use.
    int index = OptionsSettings::GetTipIndex();
    if (index < 0 || index >= tips.size())
        index = 0;
    // The value stored may equal the number of tips; the range check on the next call turns it
    // back. With 11 tips, index 10 shows the last one and stores 11; the next call starts at 0 and
    // stores 1.
    OptionsSettings::SetTipIndex(index + 1);
    return tips[index];
}

} // namespace TipStore
