#pragma once

// `zentora --self-test [--screenshot file.png]`: starts the whole program without a display on a
// plan in a temporary folder (with its own settings and documents folders), walks its main paths
// (open, change, auto-save, start again after a crash, save, close, the running-instance hand-over,
// routing of a command) and returns 0 when every step did what it should. Prints one line per step.
int RunSelfTest(int argc, char *argv[]);
