#include "cli/cli_settings_override.h"

#include "cli/cli_command.h"

void ApplySettingOverride(const QString &name, const QString &value)
{
    // Wired to the options store once its override table exists.
    throw CliUsageError(QStringLiteral("--option %1=%2: settings overrides are not available yet").arg(name, value));
}
