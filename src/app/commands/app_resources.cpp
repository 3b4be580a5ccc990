/*
 * Registers the built-in resources once per process, on the first call.
 */
#include "app/commands/app_resources.h"

#include <QtGlobal>

void EnsureAppResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(zentora_app);
        return true;
    }();
    Q_UNUSED(done);
}
