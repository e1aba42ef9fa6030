// terminal.cpp -- whether a standard stream is a terminal, and how wide it is
#include "tools/board/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

constexpr int DefaultColumns = 80;

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

int StandardErrorColumns() {
    struct winsize size {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    // A terminal that cannot say its size may still be described by the shell.
    if (const char* columns = std::getenv("COLUMNS")) {
        const long value = std::strtol(columns, nullptr, 10);
        if (value > 0 && value <= std::numeric_limits<int>::max()) return static_cast<int>(value);
    }
    return DefaultColumns;
}
