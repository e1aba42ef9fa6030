// terminal.cpp -- whether a standard stream is a terminal, and how wide it is
#include "tools/board/terminal.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <limits>

constexpr int DefaultColumns = 80;

#ifdef _WIN32
// A console, not a file or a pipe (the C library's isatty says yes to any device).
bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

static int TerminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}
#else
bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

static int TerminalColumns() {
    struct winsize size {};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
#endif

int StandardErrorColumns() {
    if (const int columns = TerminalColumns(); columns > 0) return columns;
    // A terminal that cannot say its size may still be described by the shell.
    if (const char* columns = std::getenv("COLUMNS")) {
        const long value = std::strtol(columns, nullptr, 10);
        if (value > 0 && value <= std::numeric_limits<int>::max()) return static_cast<int>(value);
    }
    return DefaultColumns;
}
