// process.h -- what each system's process layer gives the portable system services
#pragma once

void ProcessStart(); // at PlatformStart: the end-of-run signals caught, failed writes as errors
// Whether the process was given a standard output: only a windowed program started from a
// desktop is not, and it writes no farewell where nobody would read it.
bool StandardOutputGiven();
void ReportAlone(const char* line); // a run-time error's report where standard output is not
