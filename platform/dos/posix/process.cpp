// process.cpp -- POSIX's side of the process: the termination signals, broken pipes, size limits
#include "platform/dos/process.h"
#include "platform/dos/system.h"

#include <signal.h>

#include <csignal>
#include <cstdio>

static volatile sig_atomic_t SignalFlag = 0; // set by the handler, read by SignalArrived

static void OnTerminationSignal(int) {
    SignalFlag = 1;
}

void ProcessStart() {
    SignalFlag = 0;

    // With a file-size limit the write must fail with EFBIG and be reported as a full disk,
    // not kill the process.
    (void)signal(SIGXFSZ, SIG_IGN);
    // A reader that went away fails the write to standard output (EPIPE), which is reported.
    (void)signal(SIGPIPE, SIG_IGN);

    // No SA_RESTART: a call that waits (a pipe with no other end) must come back, so that the
    // signal ends it; the file layer makes again the calls that may not end this way.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool SignalArrived() {
    return SignalFlag != 0;
}

// Standard output is a descriptor every process has; one closed is a failed write.
bool StandardOutputGiven() {
    return true;
}

void ReportAlone(const char* line) {
    (void)std::fputs(line, stderr);
}

// The command line's bytes are the names as they are.
void SystemArguments(int&, char**&) {}
