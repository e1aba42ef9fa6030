// sdl_quiet.cpp -- standard error silenced while a library that talks to itself starts up
#include "platform/hosts/sdl/sdl_host.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

int SdlQuietBegin() {
    (void)std::fflush(stderr);
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null  = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // If any step fails, standard error stays as it was, and -1 tells SdlQuietEnd to do nothing.
    if (saved < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (null >= 0) close(null);
        return -1;
    }
    // Descriptor 2 keeps /dev/null open by itself.
    close(null);
    return saved;
}

void SdlQuietEnd(int saved) {
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    // Each begin makes a new copy, which would leak if left open here.
    close(saved);
}
#else
// Nothing is redirected here: messages still appear.
int SdlQuietBegin() {
    return -1;
}
void SdlQuietEnd(int) {}
#endif
