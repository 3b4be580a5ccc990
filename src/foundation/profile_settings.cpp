/*
 * Stores window geometry, column widths, bar flags and recent files as single numbers and texts,
 * grouped by section. The typed Save and Restore pairs are built on four basic accessors, each of
 * which opens its own SettingsStore, enters the group and lets the store's destructor write; only
 * saving the recent files uses one store for the whole list. Where a number is restored, the
 * caller's current value or a default is the fallback entry by entry, so a partly filled section
 * still gives a full result. Both halves of a pair must build the same section and entry names.
 */
#include "foundation/profile_settings.h"

#include "foundation/settings_store.h"

namespace {

const QString kWindowState = QStringLiteral("WindowState");
const QString kPaneState = QStringLiteral("PaneState");
const QString kRecentFiles = QStringLiteral("Recent File List");

// Entries count from 1 while the list counts from 0: index 0 is "File1", index 3 is "File4".
QString RecentFileEntry(int i)
{
    return QStringLiteral("File") + QString::number(i + 1);
}

void SaveEdges(const QString &section, const QRect &rect)
{
    ProfileSettings::SetInteger(section, QStringLiteral("Left"), rect.left());
    ProfileSettings::SetInteger(section, QStringLiteral("Top"), rect.top());
    // QRect::right() is one less than left + width, so the exclusive edge comes from the width:
    // left 10 and width 690 give 700, not 699.
    ProfileSettings::SetInteger(section, QStringLiteral("Right"), rect.left() + rect.width());
    ProfileSettings::SetInteger(section, QStringLiteral("Bottom"), rect.top() + rect.height());
}

// Each edge falls back on its own, so stored and current edges can mix: with only Left stored as
// 100 and a current rectangle from 10 to 700, the result is 600 wide.
QRect RestoreEdges(const QString &section, const QRect &current)
{
    const int left = ProfileSettings::GetInteger(section, QStringLiteral("Left"), current.left());
    const int top = ProfileSettings::GetInteger(section, QStringLiteral("Top"), current.top());
    const int right = ProfileSettings::GetInteger(section, QStringLiteral("Right"), current.left() + current.width());
    const int bottom = ProfileSettings::GetInteger(section, QStringLiteral("Bottom"), current.top() + current.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

int ProfileSettings::GetInteger(const QString &section, const QString &entry, int defaultValue)
{
    SettingsStore store;
    store.beginGroup(section);
    const QVariant v = store.value(entry);
    // ToInt32 writes the result only when it succeeds, so a missing entry and an unreadable one
    // both end as the default. A stored 4294967295 is readable and comes back as -1.
    qint32 result = defaultValue;
    if (v.isValid())
        SettingsStore::ToInt32(v, &result);
    return result;
}

void ProfileSettings::SetInteger(const QString &section, const QString &entry, int value)
{
    SettingsStore store;
    store.beginGroup(section);
    store.setValue(entry, value);
}

QString ProfileSettings::GetText(const QString &section, const QString &entry, const QString &defaultValue)
{
    SettingsStore store;
    store.beginGroup(section);
    const QVariant v = store.value(entry);
    // A missing entry gives an invalid variant and so the default. So does a value QSettings reads
    // as a string list, such as INI text with unquoted commas.
    return v.typeId() == QMetaType::QString ? v.toString() : defaultValue;
}

void ProfileSettings::SetText(const QString &section, const QString &entry, const QString &text)
{
    SettingsStore store;
    store.beginGroup(section);
    store.setValue(entry, text);
}

// List "Toolbar" and column 0 give "ColToolbar_0". Bar visibility uses this name too, so a column
// list called "Toolbar" would share its entries.
QString ProfileSettings::ColumnEntry(const QString &list, int column)
{
    return QStringLiteral("Col%1_%2").arg(list).arg(column);
}

QString ProfileSettings::SizingBarSection(const QString &section, int controlId)
{
    return QStringLiteral("%1-SCBar-%2").arg(section).arg(controlId);
}

void ProfileSettings::SaveWindowPlacement(const WindowPlacement &placement)
{
    SetInteger(kWindowState, QStringLiteral("ShowMode"), placement.showMode);
    SetInteger(kWindowState, QStringLiteral("ShowFlags"), placement.flags);
    SaveEdges(kWindowState, placement.normalRect);
}

WindowPlacement ProfileSettings::RestoreWindowPlacement()
{
    const WindowPlacement defaults;
    WindowPlacement placement;
    placement.showMode = GetInteger(kWindowState, QStringLiteral("ShowMode"), defaults.showMode);
    placement.flags = GetInteger(kWindowState, QStringLiteral("ShowFlags"), defaults.flags);
    placement.normalRect = RestoreEdges(kWindowState, defaults.normalRect);
    return placement;
}

void ProfileSettings::SaveDialogRect(const QString &section, const QRect &rect)
{
    SaveEdges(section, rect);
}

QRect ProfileSettings::RestoreDialogRect(const QString &section, const QRect &current)
{
    return RestoreEdges(section, current);
}

// Writes only the columns given: entries of higher columns from an earlier, longer save stay in
// the store.
void ProfileSettings::SaveColumnWidths(const QString &list, const QList<int> &widths)
{
    for (int i = 0; i < widths.size(); ++i)
        SetInteger(kPaneState, ColumnEntry(list, i), widths.at(i));
}

// The result has as many widths as currentWidths, whatever is stored; entries beyond that are not
// read.
QList<int> ProfileSettings::RestoreColumnWidths(const QString &list, const QList<int> &currentWidths)
{
    QList<int> widths;
    widths.reserve(currentWidths.size());
    for (int i = 0; i < currentWidths.size(); ++i)
        widths.append(GetInteger(kPaneState, ColumnEntry(list, i), currentWidths.at(i)));
    return widths;
}

void ProfileSettings::SaveBarVisibility(const QList<bool> &visible)
{
    for (int i = 0; i < visible.size(); ++i)
        SetInteger(kPaneState, ColumnEntry(QStringLiteral("Toolbar"), i), visible.at(i) ? 1 : 0);
}

QList<bool> ProfileSettings::RestoreBarVisibility(const QList<bool> &currentVisible)
{
    QList<bool> visible;
    visible.reserve(currentVisible.size());
    for (int i = 0; i < currentVisible.size(); ++i) {
        const int v = GetInteger(kPaneState, ColumnEntry(QStringLiteral("Toolbar"), i), currentVisible.at(i) ? 1 : 0);
        // Any stored number but 0 counts as visible, though saving writes only 1 or 0.
        visible.append(v != 0);
    }
    return visible;
}

void ProfileSettings::SaveRecentFiles(const QStringList &paths)
{
    SettingsStore store;
    store.beginGroup(kRecentFiles);
    // Goes through every slot rather than just the paths given, so a shorter list leaves no old
    // entries behind: two paths set File1 and File2 and remove File3 and File4.
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < paths.size() && !paths.at(i).isEmpty())
            store.setValue(RecentFileEntry(i), paths.at(i));
        else
            store.remove(RecentFileEntry(i));
    }
}

QStringList ProfileSettings::RestoreRecentFiles()
{
    QStringList paths;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = GetText(kRecentFiles, RecentFileEntry(i), QString());
        // Gaps are closed up and the order kept: with only File1 and File3 stored, the list has
        // two paths.
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}
