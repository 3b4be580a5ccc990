#include "exchange/script_arguments.h"

#include "model/data_manager.h"

ScriptArguments ExportScriptArguments(DataManager &data, int categoryId, int statusFilter, bool transparentCategories)
{
    QString projectPath;
    try {
        projectPath = data.GetAncestorPath(categoryId);
    } catch (...) {
        // Only a label for the script; a category that has gone simply has no path.
    }
    return {
        {QStringLiteral("Filter"), QString::number(statusFilter)},
        {QStringLiteral("ProjectPath"), projectPath},
        {QStringLiteral("TransparentCategories"), transparentCategories ? QStringLiteral("1") : QStringLiteral("0")},
    };
}
