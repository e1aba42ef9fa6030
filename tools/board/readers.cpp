// readers.cpp -- Life 1.05 and 1.06 readers, the format told from the content, the rule's note
#include "platform/dos/shown.h"
#include "tools/board/pattern.h"
#include "tools/board/patterntext.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <set>

constexpr long CoordinateLimit         = 1000000000; // a larger coordinate is refused as too large
static const char* const ByteOrderMark = "\xEF\xBB\xBF";

static std::string_view WithoutMark(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(3);
    return text;
}

// A signed whole number at the front of text, blanks before it skipped; the rest is left in
// text. Gives 0, or 1 when there is no number, or 2 when it is beyond CoordinateLimit.
static int TakeNumber(std::string_view& text, long& value) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    size_t i      = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return 1;
    int64_t magnitude = 0; // ten times the limit must fit, where a long may be 32 bits
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); i++)
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), CoordinateLimit + 1);
    text.remove_prefix(i);
    value = static_cast<long>(negative ? -magnitude : magnitude);
    return magnitude > CoordinateLimit ? 2 : 0;
}

// "x y" and nothing else on the line.
static int TakePair(std::string_view line, long& x, long& y) {
    if (int result = TakeNumber(line, x)) return result;
    if (line.empty() || !IsBlank(line.front())) return 1;
    if (int result = TakeNumber(line, y)) return result;
    return Trim(line).empty() ? 0 : 1;
}

// Live cells at coordinates, and the box of every position written (dead ones too).
struct CellSet {
    std::vector<std::pair<long, long>> Live;
    long MinX = LONG_MAX, MinY = LONG_MAX, MaxX = LONG_MIN, MaxY = LONG_MIN;
    const PatternCrop* Window = nullptr; // the crop asked for, if any
    int64_t Dropped           = 0;       // live cells left out for good (a crop's, all cut)
    // A live cell; a list grown past what the field can hold loses its repeats, so a cell
    // written over and over takes no more room, and with a crop the cells that can no longer
    // fall in its window.
    void Add(long x, long y) {
        Cover(x, y);
        if (Window && (Window->BoxOnly || (Window->BoxKnown && !InKnownWindow(x, y)))) {
            Dropped++;
            return;
        }
        Live.emplace_back(x, y);
        if (Live.size() < Compacted * 2) return;
        std::sort(Live.begin(), Live.end());
        Live.erase(std::unique(Live.begin(), Live.end()), Live.end());
        if (Window) DropBeyondTheWindow();
        Compacted = std::max(Live.size(), size_t{FieldSize} * FieldSize);
    }
    // The box only grows to the left and up, so the window, its offset taken from the box's
    // top-left, only moves that way: a cell past its right or bottom edge now stays past it.
    // Such a cell is counted as cut when it is dropped, so one written again later counts twice.
    void DropBeyondTheWindow() {
        const int64_t right  = int64_t{MinX} + Window->Left + FieldSize;
        const int64_t bottom = int64_t{MinY} + Window->Top + FieldSize;
        const auto beyond    = [&](const std::pair<long, long>& cell) {
            return cell.first >= right || cell.second >= bottom;
        };
        const auto kept = std::remove_if(Live.begin(), Live.end(), beyond);
        Dropped += Live.end() - kept;
        Live.erase(kept, Live.end());
    }
    bool InKnownWindow(long x, long y) const {
        const int64_t left = Window->BoxLeft + Window->Left, top = Window->BoxTop + Window->Top;
        return x >= left && x < left + FieldSize && y >= top && y < top + FieldSize;
    }
    size_t Compacted = size_t{FieldSize} * FieldSize; // the list's length at the last compaction
    void Cover(long x, long y) {
        MinX = std::min(MinX, x);
        MinY = std::min(MinY, y);
        MaxX = std::max(MaxX, x);
        MaxY = std::max(MaxY, y);
    }
    // Past 50 x 50 already: refused then, unless a crop takes a window of it.
    bool TooLarge(const PatternCrop* crop) const {
        return !crop && (MaxX - MinX >= FieldSize || MaxY - MinY >= FieldSize);
    }
    // The rectangle, or the crop's window of it, as a pattern, its top-left relative to the
    // origin; false when over 50 x 50 without a crop.
    bool ToPattern(PatternType& pattern, int lineNo, PatternError& error, PatternCrop* crop) {
        if (MinX > MaxX) return true; // nothing written: an empty pattern
        const int64_t width = int64_t{MaxX} - MinX + 1, height = int64_t{MaxY} - MinY + 1;
        if (crop) {
            if (!StartCropped(*crop, width, height, lineNo, pattern, error)) return false;
            std::sort(Live.begin(), Live.end()); // a cell written twice is cut once
            Live.erase(std::unique(Live.begin(), Live.end()), Live.end());
            crop->LiveCut += Dropped;
            crop->BoxLeft  = MinX;
            crop->BoxTop   = MinY;
            crop->BoxFound = true;
        } else if (width > FieldSize || height > FieldSize) {
            return Fail(error, lineNo, SizeTooLarge(width, height));
        } else {
            pattern.Width  = static_cast<int>(width);
            pattern.Height = static_cast<int>(height);
            pattern.Cells.assign(static_cast<size_t>(width) * height, 0);
        }
        const int64_t left = MinX + (crop ? crop->Left : 0), top = MinY + (crop ? crop->Top : 0);
        pattern.OriginX   = static_cast<int>(left);
        pattern.OriginY   = static_cast<int>(top);
        pattern.HasOrigin = true;
        for (const auto& [x, y] : Live) {
            const int64_t col = x - left, row = y - top;
            if (col >= 0 && col < pattern.Width && row >= 0 && row < pattern.Height)
                pattern.Cells[static_cast<size_t>(row) * pattern.Width + col] = 1;
            else if (crop)
                crop->LiveCut++;
        }
        return true;
    }
};

static bool NumberFault(int result, int lineNo, const char* what, PatternError& error) {
    if (result == 2)
        return Fail(error, lineNo,
                    std::string(what) + " too large: the field holds at most 50 x 50");
    return Fail(error, lineNo, std::string("expected ") + what + " as two whole numbers 'x y'");
}

bool ReadLife106(const std::string& text, PatternType& pattern, PatternError& error,
                 PatternCrop* crop) {
    TextLines lines(text);
    return ReadLife106Lines(lines, pattern, error, crop);
}

bool ReadLife106Lines(LineSource& lines, PatternType& pattern, PatternError& error,
                      PatternCrop* crop) {
    pattern = PatternType();
    CellSet cells;
    cells.Window = crop;
    int lineNo   = 0;
    std::string_view raw;
    while (lines.Next(raw)) {
        lineNo++;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        long x = 0, y = 0;
        if (int result = TakePair(line, x, y)) return NumberFault(result, lineNo, "a cell", error);
        cells.Add(x, y);
        // Refused as soon as the box is too large, before the list grows with a huge file.
        if (cells.TooLarge(crop)) return cells.ToPattern(pattern, lineNo, error, crop);
    }
    return cells.ToPattern(pattern, lineNo, error, crop);
}

// `#R 23/3` names survival, then birth; `#N` the rule most patterns are made for.
static void ReadLife105Rule(std::string_view line, PatternType& pattern) {
    if (line.starts_with("#N")) pattern.Rule = "B3/S23";
    if (line.starts_with("#R")) pattern.Rule = std::string(Trim(line.substr(2)));
}

bool ReadLife105(const std::string& text, PatternType& pattern, PatternError& error,
                 PatternCrop* crop) {
    TextLines lines(text);
    return ReadLife105Lines(lines, pattern, error, crop);
}

bool ReadLife105Lines(LineSource& lines, PatternType& pattern, PatternError& error,
                      PatternCrop* crop) {
    pattern = PatternType();
    CellSet cells;
    cells.Window = crop;
    long blockX = 0, blockY = 0, row = 0; // where the current block's next row goes
    bool placed = false;                  // a #P line gave a position relative to the origin
    int lineNo  = 0;
    std::string_view raw;
    while (lines.Next(raw)) {
        lineNo++;
        std::string_view line = Trim(raw);
        if (!line.empty() && line.front() == '#') {
            ReadLife105Rule(line, pattern);
            if (!line.starts_with("#P")) continue;
            // A bare `#P` is a block at the origin, as other readers take it.
            const std::string_view position = Trim(line.substr(2));
            blockX = blockY = 0;
            if (int result = position.empty() ? 0 : TakePair(position, blockX, blockY))
                return NumberFault(result, lineNo, "the block position", error);
            row    = 0;
            placed = true;
            continue;
        }
        for (size_t x = 0; x < line.size(); x++) {
            const char ch = line[x];
            if (ch != '.' && ch != '*' && ch != 'O')
                return Fail(error, lineNo,
                            "unexpected character " + Quoted(ch) + " (a cell is '.' or '*')");
            if (ch != '.')
                cells.Add(blockX + static_cast<long>(x), blockY + row);
            else
                cells.Cover(blockX + static_cast<long>(x), blockY + row);
            if (cells.TooLarge(crop)) return cells.ToPattern(pattern, lineNo, error, crop);
        }
        row++;
    }
    if (!cells.ToPattern(pattern, lineNo, error, crop)) return false;
    pattern.HasOrigin = placed && pattern.Width > 0;
    return true;
}

static bool IsNumberPair(std::string_view line) {
    long x = 0, y = 0;
    return TakePair(line, x, y) != 1;
}

// Told from the first line that is not blank.
PatternFormat DetectFormat(const std::string& text) {
    const std::string_view line = FirstLine(WithoutMark(text));
    if (line.starts_with("#Life 1.05")) return PatternFormat::Life105;
    if (line.starts_with("#Life 1.06") || IsNumberPair(line)) return PatternFormat::Life106;
    return LooksLikeRle(line) ? PatternFormat::Rle : PatternFormat::Cells;
}

// The lines before the first one that is not blank, replayed, then that line, then the rest
// from where they came. Blank lines are counted, not kept: for every reader a line of blanks
// is an empty one. Only plaintext tells a blank line with a `\r` in it from an empty one (and
// refuses it), so the first such line is kept as it was; the blank ones after it are never
// reached by that reader.
struct PeekedLines : LineSource {
    LineSource& From;
    int64_t Blanks = 0, AfterOdd = 0;
    std::string Odd, First;
    bool HasOdd = false, HasFirst = false;
    explicit PeekedLines(LineSource& from) : From(from) {}
    bool Next(std::string_view& line) override {
        if (Blanks > 0) {
            Blanks--;
            line = {};
        } else if (HasOdd) {
            HasOdd = false;
            line   = Odd;
        } else if (AfterOdd > 0) {
            AfterOdd--;
            line = {};
        } else if (HasFirst) {
            HasFirst = false;
            line     = First;
        } else {
            return From.Next(line);
        }
        return true;
    }
};

// Reads up to the first line that is not blank, which tells the format.
static void Peek(LineSource& lines, PeekedLines& peeked) {
    std::string_view line;
    for (bool first = true; lines.Next(line); first = false) {
        if (first && line.starts_with(ByteOrderMark)) line.remove_prefix(3);
        if (!Trim(line).empty()) {
            peeked.First    = line;
            peeked.HasFirst = true;
            return;
        }
        if (peeked.HasOdd) {
            peeked.AfterOdd++;
        } else if (line.find('\r') != std::string_view::npos) {
            peeked.Odd    = line;
            peeked.HasOdd = true;
        } else {
            peeked.Blanks++;
        }
    }
}

bool ReadPatternLines(LineSource& lines, PatternType& pattern, PatternError& error,
                      PatternCrop* crop) {
    PeekedLines peeked(lines);
    Peek(lines, peeked);
    switch (DetectFormat(peeked.First)) {
    case PatternFormat::Life105:
        return ReadLife105Lines(peeked, pattern, error, crop);
    case PatternFormat::Life106:
        return ReadLife106Lines(peeked, pattern, error, crop);
    case PatternFormat::Rle:
        return ReadRleLines(peeked, pattern, error, crop);
    case PatternFormat::Cells:
        break;
    }
    return ReadCellsLines(peeked, pattern, error, crop);
}

bool ReadPattern(const std::string& text, PatternType& pattern, PatternError& error,
                 PatternCrop* crop) {
    TextLines lines(text);
    return ReadPatternLines(lines, pattern, error, crop);
}

// Birth and survival counts of B3/S23, S23/B3, B3S23 or survival/birth 23/3, any case.
struct LifeRule {
    std::set<int> Birth, Survival;
};

static bool DigitsInto(std::string_view text, std::set<int>& counts) {
    for (char ch : text) {
        if (ch < '0' || ch > '8') return false;
        counts.insert(ch - '0');
    }
    return true;
}

// Letters say which is which; the slash between the two parts may be left out.
static bool ParseLetteredRule(std::string_view view, size_t slash, LifeRule& rule) {
    size_t split           = slash != std::string_view::npos ? slash : view.find_first_of("BS", 1);
    std::string_view first = view.substr(0, split);
    std::string_view second =
        split == std::string_view::npos ? std::string_view() : view.substr(split);
    if (!second.empty() && second.front() == '/') second.remove_prefix(1);
    for (std::string_view part : {first, second}) {
        if (part.empty()) continue;
        std::set<int>& counts = part.front() == 'B' ? rule.Birth : rule.Survival;
        if ((part.front() != 'B' && part.front() != 'S') || !DigitsInto(part.substr(1), counts))
            return false;
    }
    return first.empty() || second.empty() || first.front() != second.front();
}

static bool ParseLifeRule(std::string_view text, LifeRule& rule) {
    std::string plain;
    for (char ch : text)
        if (!IsBlank(ch)) plain += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string_view view = plain;
    const size_t slash    = view.find('/');
    if (view.empty() || view.front() == 'B' || view.front() == 'S')
        return ParseLetteredRule(view, slash, rule);
    if (slash == std::string_view::npos) return false;
    return DigitsInto(view.substr(0, slash), rule.Survival) &&
           DigitsInto(view.substr(slash + 1), rule.Birth);
}

std::string RuleNote(const std::string& rule) {
    if (rule.empty()) return std::string();
    const size_t colon = rule.find(':');
    std::string grid;
    for (char ch : rule.substr(colon == std::string::npos ? rule.size() : colon + 1))
        if (!IsBlank(ch)) grid += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    LifeRule parsed;
    const bool boardRule = ParseLifeRule(std::string_view(rule).substr(0, colon), parsed) &&
                           parsed.Birth == std::set<int>{2, 3} &&
                           parsed.Survival == std::set<int>{2, 3};
    if (boardRule && (grid.empty() || grid == "T50,50")) return std::string();
    return "the pattern is for rule " + Shown(rule) +
           "; it will evolve under B23/S23 on this 50 x 50 board";
}
