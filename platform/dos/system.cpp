// system.cpp -- the command line, standard output and the end of the process, on any system
#include "platform/dos/system.h"

#include "platform/dos/files.h"
#include "platform/dos/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static std::string Argument; // the board-file argument, whole; "" for none

void PlatformStart(const char* argument) {
    Argument = argument != nullptr ? argument : "";
    ProcessStart();
}

uint16_t ParamCount() {
    return Argument.empty() ? 0 : 1;
}

const char* ParamStr(uint16_t index) {
    if (index == 1) return Argument.c_str();
    return "";
}

uint16_t WriteStandardOutput(const char* text, const char** reason) {
    if (!StandardOutputGiven()) return 0;
    errno              = 0;
    const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
    if (written && !std::ferror(stdout)) return 0;
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(stdout);
    if (reason != nullptr) *reason = std::strerror(error);
    return IoResultFromErrno(error, FileStep::Write);
}

void ExitProgram(int status) {
    (void)std::fflush(stdout);
    std::_Exit(status);
}

void WriteStandardError(const char* text) {
    (void)std::fputs(text, stderr);
    (void)std::fflush(stderr);
}

void RunTimeError(uint16_t code, uint16_t segment, uint16_t offset, const char* hint) {
    char line[48];
    (void)std::snprintf(line, sizeof line, "Runtime error %03u at %04X:%04X.\r\n", unsigned(code),
                        unsigned(segment), unsigned(offset));
    // Standard output may be what failed, or not be there: the report still reaches the user.
    if (!StandardOutputGiven()) {
        ReportAlone((std::string(line) + hint).c_str());
        ExitProgram(code);
    }
    if (WriteStandardOutput(line) != 0) (void)std::fputs(line, stderr);
    WriteStandardError(hint);
    ExitProgram(code);
}
