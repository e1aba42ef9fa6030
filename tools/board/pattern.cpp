// pattern.cpp -- RLE and plaintext pattern readers and writers, and placing a pattern on a board
#include "tools/board/pattern.h"
#include "platform/dos/shown.h"

#include "tools/board/patterntext.h"

#include <algorithm>
#include <cctype>

constexpr int RleLineLimit   = 70;       // longest body line the writer makes
constexpr long RunCountLimit = 99999999; // a longer run cannot fit any header we take
constexpr long HeaderLimit   = 99999999; // a larger x or y is refused as too large, not misread
constexpr int OriginCell     = 26;       // the readout column and row of a Life 1.06 origin

// A whole non-negative decimal number of a header, -1 when it is none, HeaderLimit + 1 when
// it is larger than that.
static long HeaderNumber(std::string_view text) {
    if (text.empty()) return -1;
    long value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
        // Clamping at each digit keeps a long number from overflowing, yet the loop still looks at
        // the remaining characters: 12345678 gives 1000000, but 12345678z gives -1.
        value = std::min(value * 10 + (ch - '0'), HeaderLimit + 1);
    }
    return value;
}

// `x = 3, y = 3, rule = B3/S23`: x and y are required, other keys are let pass.
static bool ReadRleHeader(std::string_view line, int lineNo, PatternType& pattern,
                          PatternError& error, PatternCrop* crop) {
    long width = -1, height = -1;
    while (!line.empty()) {
        size_t comma          = line.find(',');
        std::string_view item = line.substr(0, comma);
        size_t equals         = item.find('=');
        if (equals == std::string_view::npos)
            return Fail(error, lineNo,
                        "header item '" + Shown(Trim(item)) + "' is not 'key = value'");
        std::string_view key = Trim(item.substr(0, equals));
        if (key == "rule") {
            // The rule is the rest of the line, commas and all: B3/S23:T50,50
            pattern.Rule = std::string(Trim(line.substr(line.find('=') + 1)));
            break;
        }
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        std::string_view value = Trim(item.substr(equals + 1));
        if (key == "x" || key == "y") {
            long number = HeaderNumber(value);
            if (number < 0)
                return Fail(error, lineNo,
                            "header " + Shown(key) + " = '" + Shown(value) +
                                "' is not a whole number");
            if (number > HeaderLimit)
                return Fail(error, lineNo,
                            "header " + Shown(key) + " = " + Shown(value) +
                                " is too large: the field holds at most 50 x 50");
            (key == "x" ? width : height) = number;
        }
    }
    if (width < 0 || height < 0) return Fail(error, lineNo, "header lacks 'x = ..' or 'y = ..'");
    if (crop) return StartCropped(*crop, width, height, lineNo, pattern, error);
    if (width > FieldSize || height > FieldSize)
        return Fail(error, lineNo, SizeTooLarge(width, height));
    pattern.Width  = static_cast<int>(width);
    pattern.Height = static_cast<int>(height);
    pattern.Cells.assign(static_cast<size_t>(pattern.Width) * pattern.Height, 0);
    return true;
}

// Where the body reader stands: the next cell and a run count being read, in the header's
// rectangle, of which the pattern holds the window at Left, Top.
struct RleCursor {
    int X         = 0;
    int Y         = 0;
    long Count    = 0;
    bool HasCount = false;
    bool Done     = false;
    int Width = 0, Height = 0, Left = 0, Top = 0;
    PatternCrop* Crop = nullptr;
};

// Sets the run's cells that fall in the window; the others are counted as cut.
static void MarkRun(RleCursor& at, int run, PatternType& pattern) {
    const int y    = at.Y - at.Top;
    const int from = std::max(at.X, at.Left), to = std::min(at.X + run, at.Left + pattern.Width);
    int kept = 0;
    if (y >= 0 && y < pattern.Height)
        for (int x = from; x < to; x++, kept++)
            pattern.Cells[static_cast<size_t>(y) * pattern.Width + (x - at.Left)] = 1;
    if (at.Crop) at.Crop->LiveCut += run - kept;
}

// One tag of the body with its run count applied.
static bool ApplyRleTag(char tag, int lineNo, RleCursor& at, PatternType& pattern,
                        PatternError& error) {
    if (at.HasCount && at.Count == 0)
        return Fail(error, lineNo, std::string("run count 0 before '") + tag + "'");
    int run     = at.HasCount ? static_cast<int>(at.Count) : 1;
    at.Count    = 0;
    at.HasCount = false;
    switch (tag) {
    case '$':
        at.Y = at.Y + run > at.Height ? at.Height : at.Y + run; // past the end is all one
        at.X = 0;
        return true;
    case '!':
        at.Done = true;
        return true;
    default:
        break;
    }
    if (tag == 'o' && at.Y >= at.Height)
        return Fail(error, lineNo,
                    "cells below the " + std::to_string(at.Height) + " rows of the header");
    if (at.X + run > at.Width)
        return Fail(error, lineNo,
                    "row " + std::to_string(at.Y + 1) +
                        " is wider than x = " + std::to_string(at.Width));
    if (tag == 'o') MarkRun(at, run, pattern);
    at.X += run;
    return true;
}

// A letter of a rule with more states: `A` is the state 1, `B`..`X` 2..24, and a prefix `p`..`y`
// before `A`..`X` makes 25..255. Gives the state's name and number, or an empty name.
static std::string MultiStateName(std::string_view line, size_t i, int& state) {
    const char ch = line[i];
    if (ch >= 'A' && ch <= 'X') {
        state = ch - 'A' + 1;
        return std::string(1, ch);
    }
    if (ch < 'p' || ch > 'y') return std::string();
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (next < 'A' || next > 'X') {
        // A prefix with no letter after it has no state number; -1 makes RefuseState word it as a
        // bare prefix. The end of the line counts as no letter.
        state = -1;
        return std::string(1, ch);
    }
    // The 24 letters form one block for each prefix: `pA` is 1 * 24 + 1 = 25 and `qC` is 2 * 24 +
    // 3 = 51.
    state = (ch - 'p' + 1) * 24 + (next - 'A' + 1);
    return std::string{ch, next};
}

static bool RefuseState(const std::string& name, int state, int lineNo, PatternError& error) {
    std::string what = state > 0 ? "cell state " + name + " (state " + std::to_string(state) + ")"
                                 : "state prefix '" + name + "'";
    return Fail(error, lineNo, what + ": a board holds dead and alive cells only");
}

// `b` and `.` are dead, `o` and `A` alive; the other states of rules with more are refused.
static char TwoStateTag(char ch) {
    if (ch == '.') return 'b';
    if (ch == 'A') return 'o';
    return ch;
}

static bool ReadRleBodyLine(std::string_view line, int lineNo, RleCursor& at, PatternType& pattern,
                            PatternError& error) {
    for (size_t i = 0; i < line.size(); i++) {
        const char ch = TwoStateTag(line[i]);
        // A blank leaves a pending count alone, so `1 2b` is read as twelve dead cells.
        if (IsBlank(ch)) continue;
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            at.Count    = at.Count * 10 + (ch - '0');
            at.HasCount = true;
            // Tested after each digit, so the count is at most 99999 before the next one is added
            // and cannot overflow.
            if (at.Count > RunCountLimit) return Fail(error, lineNo, "run count too large");
            continue;
        }
        if (ch != 'b' && ch != 'o' && ch != '$' && ch != '!') {
            int state              = 0;
            const std::string name = MultiStateName(line, i, state);
            if (!name.empty()) return RefuseState(name, state, lineNo, error);
            return Fail(error, lineNo,
                        "unexpected character " + Quoted(ch) +
                            " (a run is a count and b, o, ., A, $ or !)");
        }
        if (!ApplyRleTag(ch, lineNo, at, pattern, error)) return false;
        // Whatever follows '!' is ignored, here on the same line and in ReadRle on later lines.
        if (at.Done) return true;
    }
    return true;
}

// The cursor over the header's whole rectangle and the window the pattern holds of it.
static void StartCursor(const PatternType& pattern, PatternCrop* crop, RleCursor& at) {
    at.Crop   = crop;
    at.Width  = crop ? static_cast<int>(crop->WholeWidth) : pattern.Width;
    at.Height = crop ? static_cast<int>(crop->WholeHeight) : pattern.Height;
    at.Left   = crop ? static_cast<int>(crop->Left) : 0;
    at.Top    = crop ? static_cast<int>(crop->Top) : 0;
}

bool ReadRle(const std::string& text, PatternType& pattern, PatternError& error,
             PatternCrop* crop) {
    TextLines lines(text);
    return ReadRleLines(lines, pattern, error, crop);
}

bool ReadRleLines(LineSource& lines, PatternType& pattern, PatternError& error, PatternCrop* crop) {
    pattern         = PatternType();
    bool headerSeen = false;
    RleCursor at;
    int lineNo = 0;
    std::string_view raw;
    while (lines.Next(raw)) {
        lineNo++;
        std::string_view line = Trim(raw);
        if (!line.empty() && line.front() == '#') continue;
        if (!headerSeen) {
            if (line.empty()) continue;
            if (line.front() != 'x')
                return Fail(error, lineNo, "expected the header 'x = .., y = ..'");
            if (!ReadRleHeader(line, lineNo, pattern, error, crop)) return false;
            StartCursor(pattern, crop, at);
            headerSeen = true;
            continue;
        }
        if (!ReadRleBodyLine(line, lineNo, at, pattern, error)) return false;
        if (at.Done) return true;
    }
    if (!headerSeen) return Fail(error, lineNo > 0 ? lineNo : 1, "no header 'x = .., y = ..'");
    return Fail(error, lineNo, "the pattern ends without '!'");
}

bool ReadCells(const std::string& text, PatternType& pattern, PatternError& error,
               PatternCrop* crop) {
    TextLines lines(text);
    return ReadCellsLines(lines, pattern, error, crop);
}

// Only the window's cells are kept as the rows come (at most 50 x 50 from the crop's corner);
// live cells outside it are counted.
struct CellsWindow {
    int64_t Left = 0, Top = 0;
    std::vector<uint8_t> Cells = std::vector<uint8_t>(size_t{FieldSize} * FieldSize, 0);
    int64_t LiveOutside        = 0;
    void Mark(int64_t x, int64_t y) {
        const int64_t col = x - Left, row = y - Top;
        if (col >= 0 && col < FieldSize && row >= 0 && row < FieldSize)
            Cells[static_cast<size_t>(row) * FieldSize + col] = 1;
        else
            LiveOutside++;
    }
};

static bool CheckCellsRow(std::string_view row, int lineNo, PatternError& error,
                          const PatternCrop* crop) {
    for (char ch : row)
        if (ch != '.' && ch != 'O' && ch != '*')
            return Fail(error, lineNo,
                        "unexpected character " + Quoted(ch) +
                            " (a cell is '.', or 'O' or '*' alive)");
    if (!crop && row.size() > FieldSize)
        return Fail(error, lineNo,
                    "row is " + std::to_string(row.size()) +
                        " cells wide; the field holds at most 50");
    return true;
}

// The pattern from the rows read: the window of a crop, or the whole of it.
static bool FinishCells(const CellsWindow& window, int64_t width, int64_t height, int lineNo,
                        PatternType& pattern, PatternError& error, PatternCrop* crop) {
    if (crop) {
        if (!StartCropped(*crop, width, height, lineNo, pattern, error)) return false;
        crop->LiveCut = window.LiveOutside;
    } else {
        pattern.Width  = static_cast<int>(width);
        pattern.Height = static_cast<int>(height);
        pattern.Cells.assign(static_cast<size_t>(pattern.Width) * pattern.Height, 0);
    }
    for (int y = 0; y < pattern.Height; y++)
        for (int x = 0; x < pattern.Width; x++)
            pattern.Cells[static_cast<size_t>(y) * pattern.Width + x] =
                window.Cells[static_cast<size_t>(y) * FieldSize + x];
    return true;
}

bool ReadCellsLines(LineSource& lines, PatternType& pattern, PatternError& error,
                    PatternCrop* crop) {
    pattern = PatternType();
    CellsWindow window;
    window.Left       = crop ? crop->Left : 0;
    window.Top        = crop ? crop->Top : 0;
    size_t width      = 0;
    int64_t height    = 0; // up to the last row that is not blank: trailing blank ones are dropped
    int64_t blankRows = 0;
    int lineNo        = 0;
    std::string_view row;
    while (lines.Next(row)) {
        lineNo++;
        if (!row.empty() && row.front() == '!') continue;
        while (!row.empty() && IsBlank(row.back())) row.remove_suffix(1);
        if (!CheckCellsRow(row, lineNo, error, crop)) return false;
        if (row.empty()) {
            blankRows++;
            continue;
        }
        const int64_t y = height + blankRows;
        height          = y + 1;
        blankRows       = 0;
        if (!crop && height > FieldSize)
            return Fail(error, lineNo,
                        "row " + std::to_string(height) +
                            " of the pattern; the field holds at most 50 rows");
        width = std::max(width, row.size());
        for (size_t x = 0; x < row.size(); x++)
            if (row[x] != '.') window.Mark(static_cast<int64_t>(x), y);
    }
    return FinishCells(window, static_cast<int64_t>(width), height, lineNo, pattern, error, crop);
}

bool LooksLikeRle(std::string_view text) {
    std::string_view line = FirstLine(text);
    // A leading '#' is enough, so the `#Life 1.06` line that WriteLife106 makes passes as well.
    // Code that tells the formats apart has to look for that line first.
    if (line.empty() || line.front() == '#') return !line.empty();
    if (line.front() != 'x') return false;
    line = Trim(line.substr(1));
    return !line.empty() && line.front() == '=';
}

PatternType PatternFromField(const BoardType& board) {
    PatternType pattern;
    pattern.Width  = FieldSize;
    pattern.Height = FieldSize;
    pattern.Cells.assign(FieldSize * FieldSize, 0);
    // The comparison turns each byte into 0 or 1, which LiveCells and the run search in WriteRle
    // rely on; a byte other than 1 becomes a dead cell.
    for (int y = 0; y < FieldSize; y++)
        for (int x = 0; x < FieldSize; x++)
            pattern.Cells[static_cast<size_t>(y) * FieldSize + x] = board(x + 2, y + 2) == 1;
    return pattern;
}

// Collects body tokens into lines no longer than the limit, breaking only between tokens.
struct RleLines {
    std::string Text;
    std::string Line;
    void Add(int run, char tag) {
        std::string token = (run > 1 ? std::to_string(run) : std::string()) + tag;
        // A token is kept whole because the count belongs to its tag. Flushing an empty line does
        // nothing, so the first token makes no blank line. The last line stays in Line until the
        // caller flushes it.
        if (Line.size() + token.size() > RleLineLimit) Flush();
        Line += token;
    }
    void Flush() {
        if (!Line.empty()) Text += Line + "\n";
        Line.clear();
    }
};

static const char* const ExportRule = "B23/S23:T50,50";
// What the header's torus does not say, for whoever runs an exported field elsewhere.
static const char* const RleEdgeNote =
    "#C The edges wrap but the corners do not: a program that joins a\n"
    "#C torus's corners runs this differently once a cell reaches one.\n";

std::string ExportRle(const BoardType& board) {
    return std::string(RleEdgeNote) + WriteRle(PatternFromField(board), ExportRule);
}

// Row breaks and dead runs are held back until a live run needs them. The rows `.O.`, `..O` and
// `OOO` give `bo$2bo$3o!`: the dead cell ending the first row is dropped, and each new row adds
// one '$'. An empty row in between would make it `2$`. A pattern with no live cells has the body
// `!`.
std::string WriteRle(const PatternType& pattern, const std::string& rule) {
    std::string header =
        "x = " + std::to_string(pattern.Width) + ", y = " + std::to_string(pattern.Height);
    if (!rule.empty()) header += ", rule = " + rule;
    RleLines body;
    int rowBreaks = 0; // `$` owed before the next live cell; trailing ones are never written
    for (int y = 0; y < pattern.Height; y++) {
        if (y > 0) rowBreaks++;
        int dead = 0; // dead cells owed before the next live one; a row's last ones are dropped
        for (int x = 0; x < pattern.Width;) {
            int run = 1;
            while (x + run < pattern.Width && pattern.At(x + run, y) == pattern.At(x, y)) run++;
            if (pattern.At(x, y) == 0) {
                dead = run;
            } else {
                if (rowBreaks > 0) body.Add(rowBreaks, '$');
                if (dead > 0) body.Add(dead, 'b');
                body.Add(run, 'o');
                rowBreaks = 0;
                dead      = 0;
            }
            x += run;
        }
    }
    body.Add(1, '!');
    body.Flush();
    return header + "\n" + body.Text;
}

std::string WriteCells(const PatternType& pattern) {
    std::string text;
    for (int y = 0; y < pattern.Height; y++) {
        for (int x = 0; x < pattern.Width; x++) text += pattern.At(x, y) ? 'O' : '.';
        text += '\n';
    }
    return text;
}

std::string WriteLife106(const PatternType& field) {
    std::string text = "#Life 1.06\n";
    // Column and row 26 become 0, so a full field runs from -25 to 24 on both axes, with y growing
    // downwards. DefaultCorner adds the same 26 back.
    for (int y = 0; y < field.Height; y++)
        for (int x = 0; x < field.Width; x++)
            if (field.At(x, y))
                text += std::to_string(x + 1 - OriginCell) + " " +
                        std::to_string(y + 1 - OriginCell) + "\n";
    return text;
}

int LiveCells(const PatternType& pattern) {
    int live = 0;
    // The sum is a count because a cell is 0 or 1.
    for (uint8_t cell : pattern.Cells) live += cell;
    return live;
}

void CentredCorner(const PatternType& pattern, int& col, int& row) {
    // When the free space is odd, the spare column goes to the right: width 3 gives 47 / 2 + 1 =
    // 24, leaving 23 columns before the pattern and 24 after it. Rows work the same way.
    col = (FieldSize - pattern.Width) / 2 + 1;
    row = (FieldSize - pattern.Height) / 2 + 1;
}

void DefaultCorner(const PatternType& pattern, int& col, int& row) {
    col                = OriginCell + pattern.OriginX;
    row                = OriginCell + pattern.OriginY;
    // The pattern has to fit whole, or both coordinates fall back to the centre. OriginX 23 with
    // width 3 gives column 49, and 48 + 3 = 51 is past the field.
    const bool onField = col >= 1 && row >= 1 && col - 1 + pattern.Width <= FieldSize &&
                         row - 1 + pattern.Height <= FieldSize;
    if (!pattern.HasOrigin || !onField) CentredCorner(pattern, col, row);
}

void PlacePattern(const PatternType& pattern, int col, int row, BoardType& board) {
    for (int y = 0; y < pattern.Height; y++)
        for (int x = 0; x < pattern.Width; x++) {
            // Cells past the right or lower edge wrap round: at col 49 the third column gives 50 %
            // 50 + 2 = 2, the field's first. col and row have to be at least 1, since a negative
            // remainder would land outside the field. Dead cells are written too, so the whole
            // rectangle replaces what was there.
            int c       = (col - 1 + x) % FieldSize + 2;
            int r       = (row - 1 + y) % FieldSize + 2;
            board(c, r) = pattern.At(x, y);
        }
}
