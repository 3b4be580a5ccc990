#pragma once

#include <QString>
#include <QStringList>

// The tips of the day: one tip per line of the tips text, empty lines ignored. The built-in text is
// English; a language module replaces each tip.
namespace TipStore {

// The tips text as the program ships it (after translation).
QString TipsText();
// Splits a tips text into its tips: lines end at a carriage return or a line feed; blank lines do
// not count.
QStringList ParseTips(const QString &text);
// The tips of the running program.
QStringList LoadTips();
// The tip to show now: "TipIndex" (from 0; back to 0 once past the end), and "TipIndex" advanced by
// one. Empty, with the setting untouched, when there are no tips.
QString TakeNextTip(const QStringList &tips);

} // namespace TipStore
