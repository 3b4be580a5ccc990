#pragma once

#include <QString>

// `--option NAME=VALUE`: overrides one options-scope setting for this run only. Raises
// CliUsageError for an unknown name or a value of the wrong kind.
void ApplySettingOverride(const QString &name, const QString &value);
