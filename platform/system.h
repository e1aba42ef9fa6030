// system.h -- the command line and the end of the process
#pragma once

#include <cstdint>

void PlatformStart(const char* argument); // once, first: the board-file argument (nullptr or "" for
                                          // none); sets up signals
uint16_t ParamCount();                    // 1 when a board-file argument was given, else 0
const char* ParamStr(uint16_t index);     // ParamStr(1) is the argument, whole; "" otherwise
bool SignalArrived();                     // SIGINT or SIGTERM came since PlatformStart
[[noreturn]] void ExitProgram(int status); // flushes standard output and ends the process at once
// Reports "Runtime error NNN at SSSS:OOOO." CR LF on standard output and exits with the code.
[[noreturn]] void RunTimeError(uint16_t code, uint16_t segment, uint16_t offset);
