// system.h -- the command line and the end of the process
#pragma once

#include <cstdint>

// The program's command line in UTF-8, at the start of main: on Windows from its wide form,
// elsewhere as it came.
void SystemArguments(int& argc, char**& argv);
void PlatformStart(const char* argument); // once, first: the board-file argument (nullptr or "" for
                                          // none); sets up signals
uint16_t ParamCount();                    // 1 when a board-file argument was given, else 0
const char* ParamStr(uint16_t index);     // ParamStr(1) is the argument, whole; "" otherwise
bool SignalArrived();                     // SIGINT or SIGTERM (Ctrl+C, a console closed) came
// Writes text to standard output and flushes it: 0, or the result code of the failed write
// (101 for a full disk; a closed pipe is a failure too, never a signal), errno's text in reason.
uint16_t WriteStandardOutput(const char* text, const char** reason = nullptr);
[[noreturn]] void ExitProgram(int status); // flushes standard output and ends the process at once
void WriteStandardError(const char* text); // a line of ours on standard error, as it goes
// Reports "Runtime error NNN at SSSS:OOOO." CR LF on standard output (on standard error when
// standard output takes it no more), then the hint on standard error, and exits with the code.
[[noreturn]] void RunTimeError(uint16_t code, uint16_t segment, uint16_t offset,
                               const char* hint = "");
