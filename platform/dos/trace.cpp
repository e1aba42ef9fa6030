// trace.cpp -- the optional log of driver calls, keys, tones and presents
#include "platform/dos/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

static FILE* TraceFile   = nullptr;
static bool TraceDecided = false; // LIFE50_TRACE is read once, unless TraceOpen came first

void TraceOpen(const char* path) {
    if (TraceFile) (void)std::fclose(TraceFile);
    TraceFile    = nullptr;
    TraceDecided = true;
    if (!path || !*path) return;
    // Binary: the same lines on every system, no CR added before each LF.
    TraceFile = std::fopen(path, "wb");
    if (!TraceFile) (void)std::fprintf(stderr, "life50: cannot write the trace to %s\n", path);
}

// Each line is flushed, so a test reads the whole log even when the program is killed.
// printf-style on purpose: the format attribute in trace.h has the compiler check each call.
void Trace(const char* format, ...) { // NOLINT(cert-dcl50-cpp)
    if (!TraceDecided) TraceOpen(std::getenv("LIFE50_TRACE"));
    if (!TraceFile) return;
    va_list args;
    va_start(args, format);
    (void)std::vfprintf(TraceFile, format, args);
    va_end(args);
    (void)std::fputc('\n', TraceFile);
    (void)std::fflush(TraceFile);
}
