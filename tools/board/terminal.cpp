// terminal.cpp -- whether a standard stream is a terminal, and how wide it is
#include "tools/board/terminal.h"

#include "platform/dos/stream.h"

#include <cstdlib>
#include <limits>

constexpr int DefaultColumns = 80;

int StandardErrorColumns() {
    if (const int width = StandardErrorWidth(); width > 0) return width;
    // A terminal that cannot say its size may still be described by the shell.
    if (const char* columns = std::getenv("COLUMNS")) {
        const long value = std::strtol(columns, nullptr, 10);
        if (value > 0 && value <= std::numeric_limits<int>::max()) return static_cast<int>(value);
    }
    return DefaultColumns;
}
