// commandline.cpp -- the few conventions of the command line around the board-file argument
#include "control/commandline.h"

#include <cstdio>
#include <cstring>

CommandLine ParseCommandLine(int argc, char** argv) {
    if (argc < 2) return {CommandAction::Run, nullptr};
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0)
        return {CommandAction::Help, nullptr};
    if (std::strcmp(first, "--version") == 0) return {CommandAction::Version, nullptr};
    if (std::strcmp(first, "--") == 0) return {CommandAction::Run, argc > 2 ? argv[2] : nullptr};
    return {CommandAction::Run, first};
}

void PrintUsage() {
    std::fputs("Usage: life50 [BOARD-FILE]\n"
               "       life50 -- BOARD-FILE   (a name that starts with '-')\n"
               "Paint cells with the left (alive) and right (dead) button, step generations,\n"
               "view the field as a picture, and save it to BOARD-FILE when one is named.\n"
               "Without a mouse (LIFE50_MOUSE=none) the cursor keys move the pointer; Enter,\n"
               "Space and Esc are the left, right and middle buttons.\n"
               "  -h, --help     this text\n"
               "  --version      the version\n",
               stdout);
}
