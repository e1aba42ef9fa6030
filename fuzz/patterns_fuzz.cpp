// patterns_fuzz.cpp -- any text through life50-board's RLE and plaintext readers and back
#include "automaton/board.h"
#include "tools/board/pattern.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "pattern invariant broken: %s\n", what);
    std::abort();
}

static void CheckShape(const PatternType& pattern) {
    Require(pattern.Width >= 0 && pattern.Width <= FieldSize, "width outside 0..50");
    Require(pattern.Height >= 0 && pattern.Height <= FieldSize, "height outside 0..50");
    Require(pattern.Cells.size() == static_cast<size_t>(pattern.Width) * pattern.Height,
            "cell count is not width x height");
    for (uint8_t cell : pattern.Cells) Require(cell <= 1, "a cell other than 0/1");
}

static bool SameCells(const PatternType& a, const PatternType& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Cells == b.Cells;
}

// Plaintext writes a row as its cells, so a pattern 0 cells wide or high comes back empty.
static PatternType AsPlaintextKeepsIt(const PatternType& pattern) {
    if (pattern.Width != 0 && pattern.Height != 0) return pattern;
    return PatternType();
}

static void CheckRleBody(const std::string& text) {
    size_t start = text.find('\n');
    Require(start != std::string::npos, "the RLE has no header line");
    while (++start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Require(end - start <= 70, "an RLE body line is longer than 70");
        start = end;
    }
}

static void CheckWritersRoundTrip(const PatternType& pattern) {
    const std::string rle = WriteRle(pattern, pattern.Rule);
    CheckRleBody(rle);
    PatternType again;
    PatternError error;
    Require(ReadRle(rle, again, error), "the written RLE is refused");
    Require(SameCells(again, pattern), "the RLE round trip changed the cells");
    Require(again.Rule == pattern.Rule, "the RLE round trip changed the rule");

    const std::string cells = WriteCells(pattern);
    Require(ReadCells(cells, again, error), "the written plaintext is refused");
    Require(SameCells(again, AsPlaintextKeepsIt(pattern)), "the plaintext round trip changed it");
}

// Placed with its top-left at (col, row), wrapping: the ring and the cells the rectangle does
// not cover keep their bytes.
static void CheckPlacement(const PatternType& pattern, int col, int row) {
    BoardType board;
    for (int i = 0; i < BoardSize * BoardSize; ++i) board.Cells[i] = static_cast<uint8_t>(7 + i);
    const BoardType before = board;
    PlacePattern(pattern, col, row, board);
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            const bool field = c >= 2 && c <= 51 && r >= 2 && r <= 51;
            const int x      = field ? (c - 2 - (col - 1) + FieldSize) % FieldSize : -1;
            const int y      = field ? (r - 2 - (row - 1) + FieldSize) % FieldSize : -1;
            if (field && x < pattern.Width && y < pattern.Height)
                Require(board(c, r) == pattern.At(x, y), "a placed cell is wrong");
            else
                Require(board(c, r) == before(c, r), "placing changed a cell outside it");
        }
    const PatternType field = PatternFromField(board);
    CheckShape(field);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PatternType pattern;
    PatternError error;

    const bool rle = ReadRle(text, pattern, error);
    if (rle) {
        CheckShape(pattern);
        CheckWritersRoundTrip(pattern);
    } else {
        Require(error.Line >= 1 && !error.Reason.empty(), "a refusal without line or reason");
    }
    const PatternType fromRle = pattern;

    const bool cells = ReadCells(text, pattern, error);
    if (cells) {
        CheckShape(pattern);
        CheckWritersRoundTrip(pattern);
    } else {
        Require(error.Line >= 1 && !error.Reason.empty(), "a refusal without line or reason");
    }
    const PatternType fromCells = pattern;

    // Either reader, chosen by the first line, as the import command does.
    const bool looksRle = LooksLikeRle(text);
    const bool any      = ReadPattern(text, pattern, error);
    Require(any == (looksRle ? rle : cells), "ReadPattern disagrees with its reader");
    if (!any) return 0;
    Require(SameCells(pattern, looksRle ? fromRle : fromCells), "ReadPattern read other cells");

    int col = 0, row = 0;
    CentredCorner(pattern, col, row);
    Require(col >= 1 && col <= FieldSize && row >= 1 && row <= FieldSize, "centre off the field");
    CheckPlacement(pattern, col, row);
    const unsigned seed = size > 0 ? data[0] + 256u * data[size - 1] : 0;
    CheckPlacement(pattern, 1 + seed % FieldSize, 1 + (seed / FieldSize) % FieldSize);
    return 0;
}
