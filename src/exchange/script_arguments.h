#pragma once

#include <QList>
#include <QString>
#include <utility>

class DataManager;

// The named arguments an export conversion script receives with the branch it converts; the
// program passes its list filters, zentora-cli its options.
using ScriptArguments = QList<std::pair<QString, QString>>;

ScriptArguments ExportScriptArguments(DataManager &data, int categoryId, int statusFilter, bool transparentCategories);
