// terminal.cpp -- whether a standard stream is a terminal
#include "platform/terminal.h"

#include <unistd.h>

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}
