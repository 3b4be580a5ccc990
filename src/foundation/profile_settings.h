#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// Where the main window was and how it was shown ("WindowState").
struct WindowPlacement
{
    int showMode = 1; // 1 normal; the other show states as the window layer numbers them
    int flags = 0;
    QRect normalRect = QRect(QPoint(10, 10), QPoint(699, 549)); // edges 10, 10, 700, 550
};

// Window geometry, column widths, bar visibility and the recent-file list: one group of the
// per-user settings file per section, one key per entry. The options scope lives apart from these
// (OptionsSettings). Rectangles are kept as four edges, right and bottom exclusive.
//
// Everything here works on plain values; the windows read and apply them themselves.
class ProfileSettings
{
public:
    static int GetInteger(const QString &section, const QString &entry, int defaultValue);
    static void SetInteger(const QString &section, const QString &entry, int value);
    static QString GetText(const QString &section, const QString &entry, const QString &defaultValue);
    static void SetText(const QString &section, const QString &entry, const QString &text);

    // Entry and section names.
    static QString ColumnEntry(const QString &list, int column);            // "Col%s_%d"
    static QString SizingBarSection(const QString &section, int controlId); // "%s-SCBar-%d"

    // The main window ("WindowState": ShowMode, ShowFlags, Left, Top, Right, Bottom).
    static void SaveWindowPlacement(const WindowPlacement &placement);
    static WindowPlacement RestoreWindowPlacement();

    // A dialog's last rectangle in its own section; each edge that is missing keeps the edge of
    // the rectangle the dialog has now.
    static void SaveDialogRect(const QString &section, const QRect &rect);
    static QRect RestoreDialogRect(const QString &section, const QRect &current);

    // Column widths of a list ("PaneState", ColList_i). A column that was never saved (the list
    // gained columns since) keeps its current width.
    static void SaveColumnWidths(const QString &list, const QList<int> &widths);
    static QList<int> RestoreColumnWidths(const QString &list, const QList<int> &currentWidths);

    // Visibility of the main frame's control bars ("PaneState", ColToolbar_i, 1 when visible).
    static void SaveBarVisibility(const QList<bool> &visible);
    static QList<bool> RestoreBarVisibility(const QList<bool> &currentVisible);

    // The most recently used plan files, most recent first, at most four.
    static constexpr int kRecentFileCount = 4;
    static void SaveRecentFiles(const QStringList &paths);
    static QStringList RestoreRecentFiles();
};
