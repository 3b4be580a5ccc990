#pragma once

#include <QString>

// The program's version ("2.1.7"), as the build sets it from the project's one version number: the
// about box, `--version` of the programs and the package all show this.
QString ProgramVersion();
