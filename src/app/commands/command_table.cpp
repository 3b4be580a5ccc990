/*
 * Keeps the command rows in one constant list and answers lookups by ID from it. The lookups go
 * through Find(), which takes a row's position from a hash built on first use; the text functions
 * then translate the row's strings on each call, while Shortcuts() and Icon() build fresh Qt
 * objects from its other columns. An unknown ID gives an empty result, not an error. The list is
 * filled during static initialization, so nothing here may be called from another file's static
 * initializer: the hash could be built before the rows exist and would never be rebuilt.
 */
#include "app/commands/command_table.h"

#include "app/commands/command_ids.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP marks of the rows. The marks only tag
// the strings for extraction and leave the source text in the table; the lookup at run time uses
// this context plus that text, so a different name here would find no translation and show the
// source text. Rows with identical text share one translation, as the prompts of AppExit and
// TrayExit do.
const char *const kContext = "Command";

// clang-format off
const QList<CommandInfo> kCommands = {
    // File
    {Cmd::FileNew, QT_TRANSLATE_NOOP("Command", "&New"), QT_TRANSLATE_NOOP("Command", "Create a new plan\nNew"), "Ctrl+N", "document-new", "new", false},
    {Cmd::FileOpen, QT_TRANSLATE_NOOP("Command", "&Open..."), QT_TRANSLATE_NOOP("Command", "Open an existing plan\nOpen"), "Ctrl+O", "document-open", "open", false},
    {Cmd::FileSave, QT_TRANSLATE_NOOP("Command", "&Save"), QT_TRANSLATE_NOOP("Command", "Save the plan\nSave"), "Ctrl+S", "document-save", "save", false},
    {Cmd::FileSaveAs, QT_TRANSLATE_NOOP("Command", "Save &As..."), QT_TRANSLATE_NOOP("Command", "Save the plan under a new name\nSave As"), "", "document-save-as", nullptr, false},
    {Cmd::FileRestoreVersion, QT_TRANSLATE_NOOP("Command", "Restore an &earlier version..."), QT_TRANSLATE_NOOP("Command", "Go back to a version of the plan that was kept before a save\nRestore an earlier version"), "", "document-revert", nullptr, false},
    {Cmd::Import, QT_TRANSLATE_NOOP("Command", "&Import"), QT_TRANSLATE_NOOP("Command", "Import tasks and categories into the selected category\nImport"), "Ctrl+F2", nullptr, nullptr, false},
    {Cmd::Export, QT_TRANSLATE_NOOP("Command", "Expo&rt"), QT_TRANSLATE_NOOP("Command", "Export the selected category with its tasks\nExport"), "Ctrl+F3", nullptr, nullptr, false},
    {Cmd::Properties, QT_TRANSLATE_NOOP("Command", "&Properties"), QT_TRANSLATE_NOOP("Command", "Edit the properties of the plan\nProperties"), "", "document-properties", nullptr, false},
    {Cmd::AppExit, QT_TRANSLATE_NOOP("Command", "E&xit"), QT_TRANSLATE_NOOP("Command", "Quit the program; prompts to save the plan\nExit"), "", "application-exit", nullptr, false},
    // Edit
    {Cmd::Undo, QT_TRANSLATE_NOOP("Command", "&Undo"), QT_TRANSLATE_NOOP("Command", "Undo the last change of the plan\nUndo"), "Ctrl+Z", "edit-undo", "undo", false},
    {Cmd::Redo, QT_TRANSLATE_NOOP("Command", "&Redo"), QT_TRANSLATE_NOOP("Command", "Do again what was undone last\nRedo"), "Ctrl+Shift+Z", "edit-redo", "redo", false},
    {Cmd::Cut, QT_TRANSLATE_NOOP("Command", "Cu&t"), QT_TRANSLATE_NOOP("Command", "Cut the selection and put it on the clipboard\nCut"), "Ctrl+X;Shift+Del", "edit-cut", "cut", false},
    {Cmd::Copy, QT_TRANSLATE_NOOP("Command", "&Copy"), QT_TRANSLATE_NOOP("Command", "Copy the selection and put it on the clipboard\nCopy"), "Ctrl+C;Ctrl+Ins", "edit-copy", "copy", false},
    {Cmd::Paste, QT_TRANSLATE_NOOP("Command", "&Paste"), QT_TRANSLATE_NOOP("Command", "Insert the clipboard contents\nPaste"), "Ctrl+V;Shift+Ins", "edit-paste", "paste", false},
    {Cmd::SelectAll, QT_TRANSLATE_NOOP("Command", "Select A&ll"), QT_TRANSLATE_NOOP("Command", "Select all items of the list\nSelect All"), "Ctrl+A", "edit-select-all", nullptr, false},
    {Cmd::Find, QT_TRANSLATE_NOOP("Command", "&Find"), QT_TRANSLATE_NOOP("Command", "Search for tasks and categories\nFind"), "Ctrl+F", "edit-find", "find", false},
    {Cmd::FindNext, QT_TRANSLATE_NOOP("Command", "Find &Next"), QT_TRANSLATE_NOOP("Command", "Find the next item\nFind Next"), "F3", nullptr, "findnext", false},
    // View
    {Cmd::ViewStandardBar, QT_TRANSLATE_NOOP("Command", "&Standard buttons"), QT_TRANSLATE_NOOP("Command", "Show or hide the standard buttons\nStandard buttons"), "", nullptr, nullptr, true},
    {Cmd::ViewViewBar, QT_TRANSLATE_NOOP("Command", "&View buttons"), QT_TRANSLATE_NOOP("Command", "Show or hide the view buttons\nView buttons"), "", nullptr, nullptr, true},
    {Cmd::ViewSearchBar, QT_TRANSLATE_NOOP("Command", "S&earch buttons"), QT_TRANSLATE_NOOP("Command", "Show or hide the search buttons\nSearch buttons"), "", nullptr, nullptr, true},
    {Cmd::ViewStatusFilter, QT_TRANSLATE_NOOP("Command", "Status &filter"), QT_TRANSLATE_NOOP("Command", "Show or hide the status filter\nStatus filter"), "", nullptr, nullptr, true},
    {Cmd::ViewDateFilter, QT_TRANSLATE_NOOP("Command", "&Date filter"), QT_TRANSLATE_NOOP("Command", "Show or hide the date filter\nDate filter"), "", nullptr, nullptr, true},
    {Cmd::ViewStatusBar, QT_TRANSLATE_NOOP("Command", "&Status Bar"), QT_TRANSLATE_NOOP("Command", "Show or hide the status bar\nStatus Bar"), "", nullptr, nullptr, true},
    {Cmd::TransparentCategories, QT_TRANSLATE_NOOP("Command", "T&ransparent categories"), QT_TRANSLATE_NOOP("Command", "Show the tasks of subcategories as well\nTransparent categories"), "Ctrl+T", nullptr, "transparent", true},
    {Cmd::LowPriorityTasks, nullptr, QT_TRANSLATE_NOOP("Command", "Show or hide tasks of low priority\nLow priority tasks"), "", nullptr, nullptr, true},
    {Cmd::ViewCalendar, QT_TRANSLATE_NOOP("Command", "&Deadlines calendar"), QT_TRANSLATE_NOOP("Command", "Show or hide the deadlines calendar\nDeadlines calendar"), "Ctrl+F7", "x-office-calendar", "calendar", true},
    {Cmd::ViewCategories, QT_TRANSLATE_NOOP("Command", "&Categories"), QT_TRANSLATE_NOOP("Command", "Show or hide the categories\nCategories"), "Shift+F7", nullptr, "categories", true},
    {Cmd::ViewDailyPlan, QT_TRANSLATE_NOOP("Command", "D&aily plan"), QT_TRANSLATE_NOOP("Command", "Show or hide the daily plan\nDaily plan"), "Ctrl+F4", nullptr, "daily", true},
    {Cmd::ViewMoods, QT_TRANSLATE_NOOP("Command", "M&oods list"), QT_TRANSLATE_NOOP("Command", "Show or hide the moods list\nMoods list"), "Ctrl+Shift+F7", nullptr, "moods", true},
    // Item
    {Cmd::Add, QT_TRANSLATE_NOOP("Command", "&Add"), QT_TRANSLATE_NOOP("Command", "Add a new item\nAdd"), "Ctrl+I", "list-add", "add", false},
    {Cmd::Edit, QT_TRANSLATE_NOOP("Command", "&Edit"), QT_TRANSLATE_NOOP("Command", "Edit the selected item\nEdit"), "Return", nullptr, "edit", false},
    {Cmd::Delete, QT_TRANSLATE_NOOP("Command", "&Delete"), QT_TRANSLATE_NOOP("Command", "Delete the selected items\nDelete"), "Del", "edit-delete", "delete", false},
    {Cmd::PriorityHigh, QT_TRANSLATE_NOOP("Command", "Hi&gh"), QT_TRANSLATE_NOOP("Command", "Give the selected tasks high priority\nHigh priority"), "Ctrl+1", nullptr, nullptr, true},
    {Cmd::PriorityNormal, QT_TRANSLATE_NOOP("Command", "&Normal"), QT_TRANSLATE_NOOP("Command", "Give the selected tasks normal priority\nNormal priority"), "Ctrl+2", nullptr, nullptr, true},
    {Cmd::PriorityLow, QT_TRANSLATE_NOOP("Command", "Lo&w"), QT_TRANSLATE_NOOP("Command", "Give the selected tasks low priority\nLow priority"), "Ctrl+3", nullptr, nullptr, true},
    {Cmd::TrackTime, QT_TRANSLATE_NOOP("Command", "&Track time"), QT_TRANSLATE_NOOP("Command", "Start or stop recording the time spent on the selected task\nTrack time"), "Ctrl+L", nullptr, "track", true},
    {Cmd::LocateSchedule, QT_TRANSLATE_NOOP("Command", "Locate sc&hedule"), QT_TRANSLATE_NOOP("Command", "Show the next plan entry of the selected task in the daily plan\nLocate schedule"), "Ctrl+J", nullptr, "locateschedule", false},
    {Cmd::LocateCategory, QT_TRANSLATE_NOOP("Command", "&Locate category"), QT_TRANSLATE_NOOP("Command", "Select the category of the selected task\nLocate category"), "Ctrl+K", nullptr, "locatecategory", false},
    {Cmd::BackToAllTasks, QT_TRANSLATE_NOOP("Command", "Ba&ck to all tasks"), QT_TRANSLATE_NOOP("Command", "Show the tasks of all categories\nBack to all tasks"), "F2", nullptr, nullptr, false},
    {Cmd::Recurring, QT_TRANSLATE_NOOP("Command", "&Recurring"), QT_TRANSLATE_NOOP("Command", "Make the selected task recur\nRecurring"), "Ctrl+Y", nullptr, nullptr, false},
    {Cmd::RebaseEstimate, QT_TRANSLATE_NOOP("Command", "Rebase esti&mate"), QT_TRANSLATE_NOOP("Command", "Take the current estimation as the new original estimation\nRebase estimate"), "Ctrl+B", nullptr, "rebase", false},
    {Cmd::Split, QT_TRANSLATE_NOOP("Command", "&Split"), QT_TRANSLATE_NOOP("Command", "Split the selected task into the work done and the work left\nSplit"), "Ctrl+U", nullptr, "split", false},
    {Cmd::Complete, QT_TRANSLATE_NOOP("Command", "C&omplete"), QT_TRANSLATE_NOOP("Command", "Mark the selected items as completed\nComplete"), "Ctrl+E", nullptr, nullptr, false},
    {Cmd::AdjustStartTime, nullptr, QT_TRANSLATE_NOOP("Command", "Set the start of the tracked entry to the current time\nAdjust start time"), "Ctrl+M", nullptr, nullptr, false},
    {Cmd::AdjustStopTime, nullptr, QT_TRANSLATE_NOOP("Command", "Set the end of the tracked entry to the current time\nAdjust stop time"), "Ctrl+G", nullptr, nullptr, false},
    {Cmd::Holiday, nullptr, QT_TRANSLATE_NOOP("Command", "Mark the selected day as a holiday or a working day\nHoliday"), "", nullptr, nullptr, true},
    // Day
    {Cmd::DayPrevious, QT_TRANSLATE_NOOP("Command", "&Previous"), QT_TRANSLATE_NOOP("Command", "Show the previous day\nPrevious day"), "", "go-previous", nullptr, false},
    {Cmd::DayNext, QT_TRANSLATE_NOOP("Command", "&Next"), QT_TRANSLATE_NOOP("Command", "Show the next day\nNext day"), "", "go-next", nullptr, false},
    {Cmd::DayToday, QT_TRANSLATE_NOOP("Command", "&Today"), QT_TRANSLATE_NOOP("Command", "Show today's plan\nToday"), "Ctrl+W", "go-home", nullptr, false},
    {Cmd::RescheduleTomorrow, QT_TRANSLATE_NOOP("Command", "Re&schedule tomorrow"), QT_TRANSLATE_NOOP("Command", "Move the unfinished work of the day to the next day\nReschedule tomorrow"), "Ctrl+H", nullptr, nullptr, false},
    {Cmd::RecurringTasks, QT_TRANSLATE_NOOP("Command", "&Recurring tasks"), QT_TRANSLATE_NOOP("Command", "Insert the recurring tasks into the day\nRecurring tasks"), "Ctrl+D", nullptr, nullptr, false},
    // Tools
    {Cmd::ArrangeDeadlines, QT_TRANSLATE_NOOP("Command", "&Arrange deadlines"), QT_TRANSLATE_NOOP("Command", "Set the deadlines of the listed tasks from their remaining estimates\nArrange deadlines"), "F9", nullptr, "arrange", false},
    {Cmd::PrepareReport, QT_TRANSLATE_NOOP("Command", "P&repare report"), QT_TRANSLATE_NOOP("Command", "Prepare a report of the plan\nPrepare report"), "Ctrl+R", nullptr, "report", false},
    {Cmd::AutomateReporting, QT_TRANSLATE_NOOP("Command", "A&utomate reporting..."), QT_TRANSLATE_NOOP("Command", "Define reports that are prepared and sent automatically\nAutomate reporting"), "", nullptr, nullptr, false},
    {Cmd::CustomizeReports, QT_TRANSLATE_NOOP("Command", "&Customize reports"), QT_TRANSLATE_NOOP("Command", "Add, edit and remove report templates\nCustomize reports"), "", nullptr, nullptr, false},
    {Cmd::CustomizeTemplates, QT_TRANSLATE_NOOP("Command", "Customize t&emplates"), QT_TRANSLATE_NOOP("Command", "Add, edit and remove templates of new plans\nCustomize templates"), "", nullptr, nullptr, false},
    {Cmd::CustomizeExports, QT_TRANSLATE_NOOP("Command", "Customize e&xports"), QT_TRANSLATE_NOOP("Command", "Add, edit and remove export conversions\nCustomize exports"), "", nullptr, nullptr, false},
    {Cmd::CustomizeImports, QT_TRANSLATE_NOOP("Command", "Customize &imports"), QT_TRANSLATE_NOOP("Command", "Add, edit and remove import conversions\nCustomize imports"), "", nullptr, nullptr, false},
    {Cmd::Options, QT_TRANSLATE_NOOP("Command", "&Options"), QT_TRANSLATE_NOOP("Command", "Change the program's options\nOptions"), "", "preferences-system", nullptr, false},
    // Help
    {Cmd::HelpFinder, QT_TRANSLATE_NOOP("Command", "&Help Topics"), QT_TRANSLATE_NOOP("Command", "Show the help pages\nHelp Topics"), "F1", "help-contents", nullptr, false},
    {Cmd::Help, nullptr, QT_TRANSLATE_NOOP("Command", "Show the help pages\nHelp"), "", nullptr, nullptr, false},
    {Cmd::Tutorial, QT_TRANSLATE_NOOP("Command", "T&utorial"), QT_TRANSLATE_NOOP("Command", "Walk through a first day of planning\nTutorial"), "", nullptr, nullptr, false},
    {Cmd::TipOfTheDay, QT_TRANSLATE_NOOP("Command", "T&ip of the Day"), QT_TRANSLATE_NOOP("Command", "Show a tip about the program\nTip of the Day"), "", nullptr, nullptr, false},
    {Cmd::HintsAndTips, QT_TRANSLATE_NOOP("Command", "Hi&nts and Tips"), QT_TRANSLATE_NOOP("Command", "Show hints and tips for daily use\nHints and Tips"), "", nullptr, nullptr, false},
    {Cmd::HomePage, QT_TRANSLATE_NOOP("Command", "Zentora Home Page"), QT_TRANSLATE_NOOP("Command", "Open the home page of the program in the web browser\nZentora Home Page"), "", nullptr, nullptr, false},
    {Cmd::AppAbout, QT_TRANSLATE_NOOP("Command", "&About Zentora..."), QT_TRANSLATE_NOOP("Command", "Show the program's version and contact page\nAbout"), "", "help-about", nullptr, false},
    // Tray and panes
    {Cmd::TrayRestore, QT_TRANSLATE_NOOP("Command", "&Restore"), QT_TRANSLATE_NOOP("Command", "Show the main window again\nRestore"), "", nullptr, nullptr, false},
    {Cmd::TrayExit, QT_TRANSLATE_NOOP("Command", "&Exit"), QT_TRANSLATE_NOOP("Command", "Quit the program; prompts to save the plan\nExit"), "", nullptr, nullptr, false},
    {Cmd::PaneCycle, nullptr, QT_TRANSLATE_NOOP("Command", "Move the keyboard focus to the next pane\nNext pane"), "Tab", nullptr, nullptr, false},
    {Cmd::NextPane, nullptr, QT_TRANSLATE_NOOP("Command", "Switch to the next window pane\nNext Pane"), "F6", nullptr, nullptr, false},
    {Cmd::PrevPane, nullptr, QT_TRANSLATE_NOOP("Command", "Switch back to the previous window pane\nPrevious Pane"), "Shift+F6", nullptr, nullptr, false},
    {Cmd::SummaryPane, nullptr, nullptr, "", nullptr, nullptr, false},
};
// clang-format on

const QHash<int, int> &Index()
{
    // Built by the first call and kept for the rest of the process. It stores positions in
    // kCommands, which stay right only because the list is constant. With the rows as they stand,
    // FileNew maps to 0, FileOpen to 1 and FileSave to 2.
    static const QHash<int, int> index = [] {
        QHash<int, int> h;
        // IDs have to be unique in the table. Inserting an ID a second time replaces the first
        // position, so Find() would return the later row while All() still listed both.
        for (int i = 0; i < kCommands.size(); ++i)
            h.insert(kCommands[i].id, i);
        return h;
    }();
    return index;
}

// Accepts null, so callers can pass an absent text or prompt column directly and get an empty
// string. The translation is looked up on each call and nothing is cached, so a translator
// installed later takes effect at the next call; without a match the source text comes back.
QString Tr(const char *text)
{
    return text ? QCoreApplication::translate(kContext, text) : QString();
}

} // namespace

namespace CommandTable {

// Callers get the raw rows: the strings are untranslated and some columns are null, such as the
// text of PaneCycle or both text and prompt of SummaryPane. Use Text(), StatusPrompt() and
// ToolTip() for anything shown to the user.
const QList<CommandInfo> &All()
{
    return kCommands;
}

// The pointer leads into the constant list, so it stays valid while the program runs and must not
// be deleted. For FileSave, 57603, the hash gives position 2 and the result is the third row. The
// recent-file IDs, 57616 to 57631, have no rows and give null, so their menu texts must come from
// elsewhere.
const CommandInfo *Find(int id)
{
    const auto it = Index().constFind(id);
    return it == Index().constEnd() ? nullptr : &kCommands[*it];
}

// The mnemonic ampersand stays in the result, as menus need it. An empty string means either an
// unknown ID or a row without menu text; a caller that must tell them apart has to ask Find().
QString Text(int id)
{
    const CommandInfo *info = Find(id);
    return info ? Tr(info->text) : QString();
}

QString StatusPrompt(int id)
{
    const CommandInfo *info = Find(id);
    if (!info)
        return QString();
    // The prompt is split after translation, so a translated prompt must keep the line break.
    // "Save the plan\nSave" gives "Save the plan"; a prompt without a break is returned whole, and
    // a null prompt gives an empty string.
    return Tr(info->prompt).section(QLatin1Char('\n'), 0, 0);
}

// Prefers the second part of the translated prompt and falls back to the menu text only when the
// prompt has no line break, which includes a null prompt.
QString ToolTip(int id)
{
    const CommandInfo *info = Find(id);
    if (!info)
        return QString();
    const QString prompt = Tr(info->prompt);
    const int nl = prompt.indexOf(QLatin1Char('\n'));
    // Only the first break counts. In "Save the plan\nSave" it is at index 13, so the text from
    // index 14 on, "Save", is returned. A prompt that ends with its break gives an empty tooltip,
    // without the fallback to the menu text.
    if (nl >= 0)
        return prompt.mid(nl + 1);
    // SummaryPane has neither prompt nor menu text, so it passes through the steps below as an
    // empty string and gets no tooltip.
    QString text = Tr(info->text);
    // "&&" is a literal ampersand, a single one only marks the mnemonic.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The pairs must be replaced by the placeholder before this line, or both of their ampersands
    // would be removed as well. "Cut && &Paste" first becomes "Cut \x01 &Paste", then loses the
    // mnemonic mark to become "Cut \x01 Paste", and ends as "Cut & Paste".
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Keeps the accelerators in the order of the table, so "Ctrl+X;Shift+Del" gives Ctrl+X first and
// Shift+Del second. The list is empty for an unknown ID and for a row without keys.
QList<QKeySequence> Shortcuts(int id)
{
    QList<QKeySequence> keys;
    const CommandInfo *info = Find(id);
    if (!info || !info->keys)
        return keys;
    // Rows without accelerators hold "" and not null, so they get past the check above. Skipping
    // empty parts makes them yield no entries; otherwise the split would return one empty part and
    // the command would get an empty key sequence. A semicolon separates accelerators here, so it
    // cannot be written as a key itself.
    const QStringList parts = QString::fromLatin1(info->keys).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The portable form is read the same way in every user language, so these strings are never
    // translated. A comma inside a part would make one sequence of several key strokes, not two
    // alternatives.
    for (const QString &part : parts)
        keys.append(QKeySequence::fromString(part, QKeySequence::PortableText));
    return keys;
}

// The shipped file name decides whether there is an icon at all. FileSaveAs names a theme icon but
// no file, so it gets a null icon and the theme is not asked. The icon is put together anew on
// each call.
QIcon Icon(int id)
{
    const CommandInfo *info = Find(id);
    if (!info || !info->iconFile)
        return QIcon();
    QIcon shipped;
    // These paths point into the built-in resources, which this function does not register itself;
    // the calling window has to run EnsureAppResources() first. For FileNew the base is
    // ":/zentora/icons/new", which leads to "new_16.png" and "new_32.png", so a new icon name
    // needs both files.
    const QString base = QStringLiteral(":/zentora/icons/") + QLatin1String(info->iconFile);
    shipped.addFile(base + QStringLiteral("_16.png"), QSize(16, 16));
    shipped.addFile(base + QStringLiteral("_32.png"), QSize(32, 32));
    // The shipped icon is passed as the fallback, which Qt returns when the desktop's theme has no
    // icon of that name. Rows without a theme name, such as FindNext, use the shipped icon
    // directly.
    if (info->themeIcon)
        return QIcon::fromTheme(QLatin1String(info->themeIcon), shipped);
    return shipped;
}

} // namespace CommandTable
