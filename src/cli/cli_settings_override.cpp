/*
 * Checks a setting's name before its value: the definition that FindOption returns is needed
 * later, because its kind picks the wording when SetOverride refuses the text.
 */
#include "cli/cli_settings_override.h"

#include "cli/cli_command.h"
#include "foundation/options_settings.h"

void ApplySettingOverride(const QString &name, const QString &value)
{
    const OptionDef *def = OptionsSettings::FindOption(name);
    if (!def)
        throw CliUsageError(QStringLiteral("--option: there is no setting called \"%1\"").arg(name));
    if (!OptionsSettings::SetOverride(name, value)) {
        // Kinds other than Text and Integer get the hours wording, so a new kind needs a case of
        // its own here.
        const QString expected = def->kind == OptionKind::Text      ? QStringLiteral("text")
                                 : def->kind == OptionKind::Integer ? QStringLiteral("a whole number")
                                                                    : QStringLiteral("a number of hours such as 7.5");
        throw CliUsageError(QStringLiteral("--option %1: \"%2\" is not %3").arg(name, value, expected));
    }
}
