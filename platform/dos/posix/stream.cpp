// stream.cpp -- reading as bytes come, and standard error's terminal, over POSIX
#include "platform/dos/stream.h"

#include "platform/dos/system.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int StreamOpen(StreamType& stream, const char* name) {
    StreamClose(stream);
    if (std::strcmp(name, "-") == 0) {
        stream.Handle = STDIN_FILENO;
        return 0;
    }
    // A folder opens, and its read says EISDIR.
    int handle = -1;
    do handle = open(name, O_RDONLY | O_CLOEXEC);
    while (handle < 0 && errno == EINTR && !SignalArrived());
    if (handle < 0) return errno;
    stream.Handle = handle;
    stream.Own    = true;
    return 0;
}

// A read cut short by another signal is made again; SIGINT and SIGTERM end a wait on a pipe
// that nothing writes into.
int StreamRead(StreamType& stream, char* bytes, size_t count, size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t n = read(stream.Handle, bytes, count);
        if (n >= 0) {
            got = static_cast<size_t>(n);
            return 0;
        }
        if (errno != EINTR || SignalArrived()) return errno;
    }
}

void StreamClose(StreamType& stream) {
    if (stream.Own) (void)close(stream.Handle);
    stream = StreamType{};
}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

int StandardErrorWidth() {
    struct winsize size {};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
