#pragma once

#include <QString>

// The day of a plan file's Date text ("%Y-%m-%d") as a date value (days since 1899-12-30);
// 0 when the text is not a date. The library keeps its own small reader, so it needs nothing of
// the program's date code.
double SearchDayFromText(const QString &text);
