#pragma once

// Symbols of libzenfind.so: its search interface and what it shares with the program (the XML
// wrapper, the transformation service, the diagnostic log and the error type). The library is built
// with hidden visibility, so only what carries this macro is exported; a program that includes the
// installed headers sees the same declarations with default visibility, which is what it needs to
// link against them and to share their type information (the error type crosses as an exception).
#define ZENFIND_EXPORT __attribute__((visibility("default")))
