/*
 * Returns the build's ZENTORA_VERSION, a string literal, as a QString.
 */
#include "foundation/program_version.h"

#include "foundation/build_config.h"

QString ProgramVersion()
{
    return QStringLiteral(ZENTORA_VERSION);
}
