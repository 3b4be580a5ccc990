#pragma once

// The program's built-in icons and pages live in a resource file of the application library. A
// static library's resources are linked in only when something refers to them, so every window that
// uses them calls this first (repeated calls are cheap).
void EnsureAppResources();
