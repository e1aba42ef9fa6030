// trace.h -- the optional log of driver calls, keys, tones and presents (LIFE50_TRACE=FILE)
#pragma once

void TraceOpen(const char* path); // starts the log; done from LIFE50_TRACE at first use
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2))); // one line, if logging
