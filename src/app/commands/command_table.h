#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

// One row per command: its identifier, its menu text, its prompt (status-bar text, a line break, then
// the tooltip), its accelerators and its button icon. The menus, the toolbars and the accelerators
// are all built from this table, so a command looks and behaves the same wherever it appears.
// The texts are stored untranslated and translated when asked for, so a language module loaded at
// start replaces them.
struct CommandInfo
{
    int id;
    const char *text;      // menu text with its mnemonic; null for commands without a menu item
    const char *prompt;    // "status prompt\ntooltip"; null when there is none
    const char *keys;      // accelerators in portable form, separated by ';'
    const char *themeIcon; // icon name in the desktop's theme; null when no theme icon fits
    const char *iconFile;  // shipped icon (resource alias without extension); null without button
    bool checkable;
};

namespace CommandTable {
// Every command of the program, in no particular order.
const QList<CommandInfo> &All();
// The row of a command, or null when the identifier is unknown.
const CommandInfo *Find(int id);

QString Text(int id);
// The part of the prompt before the line break, shown in the status bar.
QString StatusPrompt(int id);
// The part after the line break; the menu text without its mnemonic when the prompt has none.
QString ToolTip(int id);
QList<QKeySequence> Shortcuts(int id);
// The desktop's theme icon when there is a fitting one, otherwise the shipped one; a null icon for
// commands without a button.
QIcon Icon(int id);
} // namespace CommandTable
