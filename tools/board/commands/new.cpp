// new.cpp -- life50-board new: a board of zero bytes, or a census's board made again
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tools/board/census.h"
#include "tools/board/commandline.h"

#include <cstdio>
#include <filesystem>

// Makes a board in memory from the census options and writes it to the named file. The options are
// settled before the file is looked at, and an existing file is replaced only with --force.
int CommandNew(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("new", args, 1, 1, {"--force"},
                                 {"--soup", "--density", "--box", "--all"}, parsed))
        return *stop;
    BoardType board{};
    if (Stop stop = MadeBoard(parsed.Values, board)) return *stop;
    const std::string& file = parsed.Words[0];
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing and needs --force.
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (exists && !parsed.Flags.count("--force"))
        return Fault(file, "already exists; give --force to replace it");
    if (uint16_t code = WriteBoardPath(file.c_str(), board)) return IoFault(file, code);
    std::printf("%s: a new board of %d x %d cells, %d alive\n", ShownName(file).c_str(), FieldSize,
                FieldSize, FieldPopulation(board));
    return FinishOutput();
}
