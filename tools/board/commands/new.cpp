// new.cpp -- life50-board new: a board of zero bytes
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tools/board/commandline.h"

#include <filesystem>

int CommandNew(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("new", args, 1, 1, {"--force"}, {}, parsed)) return *stop;
    const std::string& file = parsed.Words[0];
    std::error_code error;
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (exists && !parsed.Flags.count("--force"))
        return Fault(file, "already exists; give --force to replace it");
    BoardType board{};
    if (uint16_t code = WriteBoardPath(file.c_str(), board)) return IoFault(file, code);
    return ExitOk;
}
