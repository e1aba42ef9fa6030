// patterns_fuzz.cpp -- any text through life50-board's pattern readers and back
#include "automaton/board.h"
#include "fuzz/require.h"
#include "tools/board/pattern.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Runs every input through the four format readers and holds what they accept to a chain of
// invariants. ReadWith sends an accepted pattern through shape, write-and-read-back and origin
// checks. ReadPattern must then agree with the reader that DetectFormat picks, and its result goes
// on to the crop and placement checks. The numbers that steer those come from the input's own
// bytes, so a finding replays from the input alone. A broken rule aborts through Require.
static void CheckShape(const PatternType& pattern) {
    Require(pattern.Width >= 0 && pattern.Width <= FieldSize, "width outside 0..50");
    Require(pattern.Height >= 0 && pattern.Height <= FieldSize, "height outside 0..50");
    // Both sides are known to be 0..50 by now, so neither can turn into a huge size_t and the
    // product is at most 2500.
    Require(pattern.Cells.size() == static_cast<size_t>(pattern.Width) * pattern.Height,
            "cell count is not width x height");
    for (uint8_t cell : pattern.Cells) Require(cell <= 1, "a cell other than 0/1");
}

// Rule is left out, so a caller that cares about it has to compare it separately, as the RLE round
// trip does.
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
    // The increment steps over the newline that start rests on. For "h\nab\n" start goes from 1 to
    // 2, end is 4 and the length 2; then start goes from 4 to 5, the size, and the loop ends.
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
    // again still holds the RLE result here, so this also requires ReadCells to replace earlier
    // contents rather than add to them.
    Require(ReadCells(cells, again, error), "the written plaintext is refused");
    Require(SameCells(again, AsPlaintextKeepsIt(pattern)), "the plaintext round trip changed it");
}

// Placed with its top-left at (col, row), wrapping: the ring and the cells the rectangle does
// not cover keep their bytes.
static void CheckPlacement(const PatternType& pattern, int col, int row) {
    BoardType board;
    // The values wrap at 256, but neighbouring bytes always differ, so a write that shifts cells
    // by one place shows up.
    for (int i = 0; i < BoardSize * BoardSize; ++i) board.Cells[i] = static_cast<uint8_t>(7 + i);
    const BoardType before = board;
    PlacePattern(pattern, col, row, board);
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            // The field is 2..51 inside a ring one cell wide, so pattern column col = 1 means
            // board column 2. FieldSize is added because % keeps the sign of a negative dividend.
            // With col = 50, c = 51 gives (49 - 49 + 50) % 50 = 0 and c = 2 gives (0 - 49 + 50) %
            // 50 = 1: the pattern wraps to the left edge.
            const bool field = c >= 2 && c <= 51 && r >= 2 && r <= 51;
            const int x      = field ? (c - 2 - (col - 1) + FieldSize) % FieldSize : -1;
            const int y      = field ? (r - 2 - (row - 1) + FieldSize) % FieldSize : -1;
            if (field && x < pattern.Width && y < pattern.Height)
                Require(board(c, r) == pattern.At(x, y), "a placed cell is wrong");
            else
                Require(board(c, r) == before(c, r), "placing changed a cell outside it");
        }
    // Cells outside the pattern still hold filler such as 7, so the shape check requires
    // PatternFromField to give 0 or 1 even for those.
    const PatternType field = PatternFromField(board);
    CheckShape(field);
}

// A pattern placed around its origin lands on the field without wrapping; Life 1.06 written
// from a board and read back is the same field.
static void CheckOrigin(const PatternType& pattern) {
    int col = 0, row = 0;
    DefaultCorner(pattern, col, row);
    Require(col >= 1 && row >= 1, "default corner off the field");
    if (!pattern.HasOrigin) return;
    // Both boards start zeroed, so cells that neither placement covers compare equal.
    BoardType board{};
    PlacePattern(pattern, col, row, board);
    PatternType again;
    PatternError error;
    Require(ReadLife106(WriteLife106(PatternFromField(board)), again, error),
            "the written Life 1.06 is refused");
    BoardType back{};
    // The corner is worked out afresh from the pattern read back. An origin lost or shifted in the
    // file would put the second placement elsewhere and fail the comparison.
    DefaultCorner(again, col, row);
    PlacePattern(again, col, row, back);
    Require(PatternFromField(back).Cells == PatternFromField(board).Cells,
            "the Life 1.06 round trip moved cells");
}

// On a refusal the pattern returned is whatever the reader left in it, so look at accepted before
// using it.
static PatternType ReadWith(bool (*reader)(const std::string&, PatternType&, PatternError&,
                                           PatternCrop*),
                            const std::string& text, bool& accepted) {
    PatternType pattern;
    PatternError error;
    accepted = reader(text, pattern, error, nullptr);
    if (accepted) {
        CheckShape(pattern);
        CheckWritersRoundTrip(pattern);
        CheckOrigin(pattern);
    } else {
        Require(error.Line >= 1 && !error.Reason.empty(), "a refusal without line or reason");
    }
    return pattern;
}

// A crop inside a pattern that fits holds the pattern's own cells from there on, the rest cut.
static void CheckCrop(const std::string& text, const PatternType& whole, unsigned seed) {
    PatternCrop crop;
    // The width test avoids a modulo by zero on an empty pattern; otherwise at least one column
    // and one row remain. Seed 200 on a 30 x 20 pattern gives Left 200 % 30 = 20 and Top 200 / 64
    // % 20 = 3, so a 10 x 17 window.
    crop.Left = whole.Width > 0 ? seed % whole.Width : 0;
    crop.Top  = whole.Height > 0 ? seed / 64 % whole.Height : 0;
    PatternType window;
    PatternError error;
    Require(ReadPattern(text, window, error, &crop), "a crop inside the pattern is refused");
    CheckShape(window);
    Require(window.Width == whole.Width - crop.Left && window.Height == whole.Height - crop.Top,
            "the window is not the rest of the pattern");
    for (int y = 0; y < window.Height; y++)
        for (int x = 0; x < window.Width; x++)
            Require(window.At(x, y) ==
                        whole.At(x + static_cast<int>(crop.Left), y + static_cast<int>(crop.Top)),
                    "the window holds other cells");
    Require(LiveCells(window) + crop.LiveCut == LiveCells(whole), "the cut cells miscounted");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool rle = false, cells = false, life105 = false, life106 = false;
    const PatternType fromRle     = ReadWith(ReadRle, text, rle);
    const PatternType fromCells   = ReadWith(ReadCells, text, cells);
    const PatternType fromLife105 = ReadWith(ReadLife105, text, life105);
    const PatternType fromLife106 = ReadWith(ReadLife106, text, life106);

    // Any reader, chosen by the content, as the import command does; a byte-order mark aside.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return 0;
    PatternType pattern;
    PatternError error;
    const bool any              = ReadPattern(text, pattern, error);
    const PatternFormat format  = DetectFormat(text);
    // This choice and the one for expected must map formats alike, or a verdict would be paired
    // with another reader's cells.
    const bool chosen           = format == PatternFormat::Rle       ? rle
                                  : format == PatternFormat::Cells   ? cells
                                  : format == PatternFormat::Life105 ? life105
                                                                     : life106;
    const PatternType& expected = format == PatternFormat::Rle       ? fromRle
                                  : format == PatternFormat::Cells   ? fromCells
                                  : format == PatternFormat::Life105 ? fromLife105
                                                                     : fromLife106;
    Require(any == chosen, "ReadPattern disagrees with its reader");
    // The size test guards both reads. The seed lies in 0..65535.
    const unsigned seed = size > 0 ? data[0] + 256u * data[size - 1] : 0;
    if (!any) { // too large, perhaps: a crop's window of it is a pattern like any other
        PatternCrop crop;
        if (ReadPattern(text, pattern, error, &crop)) CheckShape(pattern);
        return 0;
    }
    Require(SameCells(pattern, expected), "ReadPattern read other cells");
    CheckCrop(text, pattern, seed);

    int col = 0, row = 0;
    CentredCorner(pattern, col, row);
    Require(col >= 1 && col <= FieldSize && row >= 1 && row <= FieldSize, "centre off the field");
    CheckPlacement(pattern, col, row);
    // Corners anywhere in 1..50 make patterns wrap over the edges. A single byte 10 gives seed 10
    // + 2560 = 2570, so column 1 + 20 = 21 and row 1 + 51 % 50 = 2.
    CheckPlacement(pattern, 1 + seed % FieldSize, 1 + (seed / FieldSize) % FieldSize);
    return 0;
}
