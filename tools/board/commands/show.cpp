// show.cpp -- life50-board show: the field as text, the population and the odd bytes
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "platform/dos/files.h"
#include "tools/board/commandline.h"

#include <cstdio>
#include <string>
#include <vector>

// Prints a board's field as text, then its population, then the bytes that are neither 0 nor 1.
// CommandShow reads the file into a local board and walks the inner cells; OddBytes walks the
// whole board, ring included, and PrintOddBytes shortens its list. Notes about a file of the wrong
// size go to standard error, apart from the field.
constexpr int OddBytesListed = 20;

static bool IsRing(int index) {
    return index == 1 || index == BoardSize;
}

// In file order; the position is the readout's, so the ring is column or row 0 or 51.
static std::vector<std::string> OddBytes(const BoardType& board) {
    std::vector<std::string> odd;
    for (int r = 1; r <= BoardSize; r++)
        for (int c = 1; c <= BoardSize; c++) {
            if (board(c, r) <= 1) continue;
            // Indices count from 1, while the offset and the position count from 0. With BoardSize
            // 52, c = 3 and r = 2 give offset 52 * 1 + 2 = 54, column 2, row 1.
            std::string where = "offset " + std::to_string(BoardSize * (r - 1) + (c - 1)) +
                                ", column " + std::to_string(c - 1) + ", row " +
                                std::to_string(r - 1) + ": " + std::to_string(board(c, r));
            if (IsRing(c) && IsRing(r))
                where += " (ring corner)";
            else if (IsRing(c) || IsRing(r))
                where += " (ring)";
            odd.push_back(where);
        }
    return odd;
}

static void PrintOddBytes(const std::vector<std::string>& odd) {
    if (odd.empty()) return;
    std::printf("bytes other than 0 and 1: %zu\n", odd.size());
    for (size_t i = 0; i < odd.size() && i < OddBytesListed; i++)
        std::printf("  %s\n", odd[i].c_str());
    // With 25 odd bytes, 20 are listed and this line reports 5 more.
    if (odd.size() > OddBytesListed)
        std::printf("  ... and %zu more\n", odd.size() - OddBytesListed);
}

int CommandShow(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("show", args, 1, 1, {}, {}, parsed)) return *stop;
    const std::string& file = parsed.Words[0];
    BoardType board{};
    // Another size is most likely a pattern, which a board is made of by import.
    uintmax_t size    = 0;
    // Only remembered here: the read below decides first, so a file that cannot be opened is
    // reported by its own code and not by its size.
    const bool other  = NotABoard(file, size);
    const auto import = [&] {
        return "; a pattern goes on a board with '" + std::string(ToolName) + " import " +
               ShownName(file) + " BOARD.l50'";
    };
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) {
        // A file too short for a board ends up here, and the message adds its size and the import
        // hint. A longer one reads without error and gets the note below instead.
        if (code == IoReadPastEnd && other)
            return Fault(file, std::string(IoErrorText(code)) + " (code 100, " +
                                   std::to_string(size) + " bytes)" + import());
        return IoFault(file, code);
    }
    if (other)
        (void)std::fprintf(
            stderr, "%s: %s: note: %s; shown are its first %d bytes, as life50 reads them%s\n",
            ToolName, ShownName(file).c_str(), NotABoardReason(size).c_str(), BoardFileSize,
            import().c_str());

    // Indices 2 to FieldSize + 1 are the field; the ring at 1 and BoardSize is left out. A byte
    // above 1 prints as a dot here and is named in the odd list.
    for (int r = 2; r <= FieldSize + 1; r++) {
        std::string line;
        for (int c = 2; c <= FieldSize + 1; c++) line += board(c, r) == 1 ? 'O' : '.';
        std::printf("%s\n", line.c_str());
    }
    std::printf("population: %d\n", FieldPopulation(board));
    PrintOddBytes(OddBytes(board));
    return FinishOutput();
}
