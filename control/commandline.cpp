// commandline.cpp -- the few conventions of the command line around the board-file argument
#include "control/commandline.h"

#include "platform/dos/shown.h"
#include "platform/dos/system.h"

#include <cstdio>
#include <cstring>

// Sorts the command line into one of four actions and answers the three that do not start the
// program. ParseCommandLine looks at the first word, and at the second only after "--"; later
// words play no part. The Argument it returns points into argv and is not a copy.
// AnswerCommandLine turns the action into text and an exit status.
constexpr int StatusOutputFailed = 1;
constexpr int StatusUsage        = 2;

static const char* const UsageText =
    "Usage: life50 [BOARD-FILE]\n"
    "       life50 -- BOARD-FILE   (a name that starts with '-')\n"
    "Paint cells with the left (alive) and right (dead) button, step generations,\n"
    "view the field as a picture, and save it to BOARD-FILE when one is named.\n"
    "Without a mouse (LIFE50_MOUSE=none) the cursor keys move the pointer; Enter,\n"
    "Space and Esc are the left, right and middle buttons.\n"
    "  --desktop [BOARD-FILE]\n"
    "                 as the menu starts it: without a file, on the board kept in the\n"
    "                 user's data folder ($XDG_DATA_HOME/life50/, by default\n"
    "                 ~/.local/share/life50/): the one used last, else board.l50\n"
    "  -h, --help     this text\n"
    "  --version      the version\n";

static const char* const VersionText = "life50 " LIFE50_VERSION "\n";

CommandLine ParseCommandLine(int argc, char** argv) {
    if (argc < 2) return {CommandAction::Run, nullptr};
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0)
        return {CommandAction::Help, nullptr};
    if (std::strcmp(first, "--version") == 0) return {CommandAction::Version, nullptr};
    if (std::strcmp(first, "--") == 0) return {CommandAction::Run, argc > 2 ? argv[2] : nullptr};
    // The menu and file managers put a file's name after it, whatever its first character.
    if (std::strcmp(first, "--desktop") == 0)
        return {CommandAction::Run, argc > 2 && argv[2][0] != '\0' ? argv[2] : nullptr, true};
    // A mistyped option must not become a board file that the exit creates.
    if (first[0] == '-' && first[1] != '\0') return {CommandAction::Refuse, first};
    return {CommandAction::Run, first};
}

// The text on standard output; a failure to write it is said on standard error.
static int Answer(const char* text) {
    const char* reason = "";
    if (WriteStandardOutput(text, &reason) == 0) return 0;
    (void)std::fprintf(stderr, "life50: standard output: %s\n", reason);
    return StatusOutputFailed;
}

int AnswerCommandLine(const CommandLine& command) {
    switch (command.Action) {
    case CommandAction::Help:
        return Answer(UsageText);
    case CommandAction::Version:
        return Answer(VersionText);
    case CommandAction::Refuse:
        (void)std::fprintf(
            stderr,
            "life50: unknown option '%s'\n"
            "Usage: life50 [BOARD-FILE], life50 -- BOARD-FILE; life50 --help tells more.\n",
            Shown(command.Argument).c_str());
        return StatusUsage;
    case CommandAction::Run:
        break;
    }
    return 0;
}
