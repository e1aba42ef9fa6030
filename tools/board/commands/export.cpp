// export.cpp -- life50-board export: the field as RLE, plaintext or Life 1.06 text
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "platform/dos/shown.h"
#include "tools/board/commandline.h"
#include "tools/board/pattern.h"

#include <cstdio>
#include <string>

// Reads one board file and prints its field to stdout in the chosen text format, rle by default.
// The format name is checked before the file is read, so a bad name gives a usage error whatever
// the file holds. Warnings go to stderr, which keeps them out of redirected output, and do not
// stop the export.
int CommandExport(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("export", args, 1, 1, {}, {"--format"}, parsed)) return *stop;
    const std::string& file = parsed.Words[0];
    std::string format      = parsed.Values.count("--format") ? parsed.Values["--format"] : "rle";
    if (format != "rle" && format != "cells" && format != "life106")
        return Usage("export", "--format is rle, cells or life106, not '" + Shown(format) + "'");
    BoardType board{};
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) return IoFault(file, code);

    // Counts bytes above 1, not odd numbers: 0 and 1 add nothing, 2 and 3 add one each. Indices
    // start at 2 because index 1 belongs to the ring.
    int odd = 0;
    for (int r = 2; r <= FieldSize + 1; r++)
        for (int c = 2; c <= FieldSize + 1; c++) odd += board(c, r) > 1;
    if (odd > 0)
        (void)std::fprintf(stderr,
                           "%s: %s: warning: %d field bytes other than 0 and 1 written as dead\n",
                           ToolName, ShownName(file).c_str(), odd);
    if (board(1, 1) || board(1, BoardSize) || board(BoardSize, 1) || board(BoardSize, BoardSize))
        (void)std::fprintf(stderr, "%s: %s: warning: the non-zero ring corners are not written\n",
                           ToolName, ShownName(file).c_str());

    PatternType field = PatternFromField(board);
    // ExportRle takes the whole board; the other two writers take the extracted pattern.
    std::string text  = format == "rle"     ? ExportRle(board)
                        : format == "cells" ? WriteCells(field)
                                            : WriteLife106(field);
    (void)std::fwrite(text.data(), 1, text.size(), stdout); // FinishOutput sees a failure
    return FinishOutput();
}
