/*
 * Keeps the last chosen import type in the options settings, not here.
 */
#include "exchange/import.h"

#include "foundation/options_settings.h"

int Import::RecentType() const
{
    return OptionsSettings::GetRecentImportType();
}

void Import::SetRecentType(int index) const
{
    OptionsSettings::SetRecentImportType(index);
}
