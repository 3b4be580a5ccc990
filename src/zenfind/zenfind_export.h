#pragma once

// Symbols of libzenfind.so: its search interface and what it shares with the program (the XML
// wrapper, the transformation service, the diagnostic log and the error type).
#if defined(ZENFIND_BUILDING)
#define ZENFIND_EXPORT __attribute__((visibility("default")))
#else
#define ZENFIND_EXPORT __attribute__((visibility("default")))
#endif
