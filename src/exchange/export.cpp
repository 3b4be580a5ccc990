/*
 * Keeps the last chosen export type in the options settings, not here.
 */
#include "exchange/export.h"

#include "foundation/options_settings.h"

int Export::RecentType() const
{
    return OptionsSettings::GetRecentExportType();
}

void Export::SetRecentType(int index) const
{
    OptionsSettings::SetRecentExportType(index);
}
