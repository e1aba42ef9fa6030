// import.cpp -- life50-board import: a pattern file drawn onto a board
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tools/board/commandline.h"
#include "tools/board/crop.h"
#include "tools/board/pattern.h"
#include "tools/board/source.h"

#include <cstdio>
#include <string>

// "COL,ROW", each 1..50.
static bool ParseCorner(const std::string& text, int& col, int& row) {
    // The split is at the first comma, and a text without one is refused. col may already be set
    // when the row is refused, so the caller must not use either after a false return.
    const size_t comma = text.find(',');
    return comma != std::string::npos && ParseBounded(text.substr(0, comma), 1, FieldSize, col) &&
           ParseBounded(text.substr(comma + 1), 1, FieldSize, row);
}

// Loads the pattern first, then the target board, and writes only after both have been accepted.
// Cells are placed on whatever the board already holds, so an existing board is added to and not
// started afresh.
int CommandImport(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop =
            StartCommand("import", args, 2, 2, {"--force", "--crop"}, {"--at", "--crop"}, parsed))
        return *stop;
    const std::string patternFile = SourceName(parsed.Words[0]);
    const std::string& file       = parsed.Words[1];
    // Zero stands for no --at given; ParseCorner takes nothing below 1, so it cannot clash with a
    // real corner.
    int col = 0, row = 0;
    if (parsed.Values.count("--at") && !ParseCorner(parsed.Values["--at"], col, row))
        return Usage("import", "--at takes COL,ROW, each 1..50");
    // --crop alone is a flag, --crop=X,Y gives the offset.
    const bool cropped = parsed.Flags.count("--crop") || parsed.Values.count("--crop");
    PatternCrop crop;
    if (parsed.Values.count("--crop") && !ParseCropOffset(parsed.Values["--crop"], crop))
        return Usage("import", "--crop=X,Y takes two whole numbers of cells from 0 up");

    PatternType pattern;
    const char* hint = "; --crop imports the 50 x 50 part at its top-left (--crop=X,Y another)";
    // The crop is passed only when asked for; a null pointer asks for the whole pattern.
    // LoadPattern works on the same crop that CropEmpty and CropNote read below, so it has to come
    // before them.
    if (Stop stop = LoadPattern(parsed.Words[0], pattern, cropped ? &crop : nullptr, hint))
        return *stop;
    const int live = LiveCells(pattern);
    if (live == 0)
        return Fault(patternFile,
                     cropped ? CropEmpty(crop, pattern) : "no live cells; nothing written");
    if (std::string note = cropped ? CropNote(crop, pattern) : ""; !note.empty())
        (void)std::fprintf(stderr, "%s: %s: note: %s\n", ToolName, ShownName(patternFile).c_str(),
                           note.c_str());
    if (std::string note = RuleNote(pattern.Rule); !note.empty())
        (void)std::fprintf(stderr, "%s: %s: note: %s\n", ToolName, ShownName(patternFile).c_str(),
                           note.c_str());

    // Onto the board FILE holds; a file that is no board is only replaced, with --force.
    BoardType board{};
    uintmax_t size = 0;
    // With --force a file that is no board is not read at all, so the pattern lands on the zeroed
    // board. Code 2, file not found, is let through for the same result: import creates the board.
    if (NotABoard(file, size)) {
        if (!parsed.Flags.count("--force")) return RefuseNotABoard(file, size);
    } else if (uint16_t code = ReadBoardPath(file.c_str(), board); code != 0 && code != 2) {
        return IoFault(file, code);
    }
    // The default corner needs the pattern's final size, so it is worked out after loading and
    // cropping.
    if (col == 0) DefaultCorner(pattern, col, row);
    PlacePattern(pattern, col, row, board);
    if (uint16_t code = WriteBoardPath(file.c_str(), board)) return IoFault(file, code);

    std::printf("%s: %d x %d cells, %d alive, placed at column %d, row %d of %s\n",
                ShownName(patternFile).c_str(), pattern.Width, pattern.Height, live, col, row,
                ShownName(file).c_str());
    return FinishOutput();
}
