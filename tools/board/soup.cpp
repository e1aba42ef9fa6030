// soup.cpp -- random soups and the patterns of a box, the same boards on every machine
#include "tools/board/soup.h"

#include "tools/board/pattern.h"

#include <charconv>

// Turns text options into numbers and numbers into boards. The parsers check density, box and
// count before anything is made. MakeSoup and MakeAllPattern then fill a row-by-row list of cells,
// from a random sequence or from the bits of k, and both hand it to PlaceBox. No state outlives a
// call, so a board depends on its arguments alone and can be made again without those before it.
constexpr uint64_t Golden        = 0x9E3779B97F4A7C15ull; // splitmix64's step
constexpr int DensityDecimals    = 9;                     // 10^9 << 32 still fits 64 bits
constexpr uint64_t PowersOfTen[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// Each step can be undone, so different inputs never give the same output; products wrap modulo
// 2^64.
static uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t SplitMix64(uint64_t& state) {
    state += Golden;
    return Mix(state);
}

// An overflowing number fails through ec, a sign or trailing text through ec or ptr. n may already
// be changed when this returns false: "12a" leaves 12 there.
bool ParseCount(const std::string& text, uint64_t& n) {
    const char* end = text.data() + text.size();
    auto result     = std::from_chars(text.data(), end, n);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Digits only, so that "1.-5" or "0.+5" are no fractions.
static bool AllDigits(const std::string& text) {
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

bool ParseDensity(const std::string& text, uint64_t& threshold) {
    const size_t point       = text.find('.');
    const std::string whole  = text.substr(0, point);
    const std::string digits = point == std::string::npos ? "" : text.substr(point + 1);
    if ((whole.empty() && digits.empty()) || !AllDigits(whole) || !AllDigits(digits) ||
        whole.size() > 1 || digits.size() > DensityDecimals)
        return false;
    const uint64_t scale = PowersOfTen[digits.size()];
    uint64_t numerator   = whole.empty() ? 0 : uint64_t(whole[0] - '0') * scale;
    for (size_t i = 0; i < digits.size(); i++)
        numerator += uint64_t(digits[i] - '0') * PowersOfTen[digits.size() - 1 - i];
    // Must come before the shift: only a numerator of at most 10^9 is sure to fit once moved up 32
    // bits. "0.35" gives 35 of 100, hence (35 << 32) / 100 = 1503238553, rounded down.
    if (numerator > scale) return false;
    threshold = (numerator << 32) / scale;
    return true;
}

bool ParseBox(const std::string& text, BoxSize& box) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t width = 0, height = 0;
    if (!ParseCount(text.substr(0, x), width) || !ParseCount(text.substr(x + 1), height))
        return false;
    // Checked while still 64 bits wide, so the casts to int lose nothing.
    if (width < 1 || width > FieldSize || height < 1 || height > FieldSize) return false;
    box = {int(width), int(height)};
    return true;
}

uint64_t AllPatterns(const BoxSize& box) {
    return (uint64_t(1) << (box.Width * box.Height)) - 1;
}

std::string BoxText(const BoxSize& box) {
    return std::to_string(box.Width) + "x" + std::to_string(box.Height);
}

// The box's cells onto a zero board where import would centre a pattern of its size.
static void PlaceBox(const BoxSize& box, PatternType& cells, BoardType& board) {
    cells.Width  = box.Width;
    cells.Height = box.Height;
    board        = BoardType{};
    int col = 0, row = 0;
    DefaultCorner(cells, col, row);
    PlacePattern(cells, col, row, board);
}

void MakeSoup(uint64_t seed, uint64_t index, uint64_t threshold, const BoxSize& box,
              BoardType& board) {
    PatternType cells;
    cells.Cells.resize(size_t(box.Width) * size_t(box.Height));
    // Mixing the seed before adding index keeps seed 1, index 2 apart from seed 2, index 1, whose
    // plain sums are equal.
    uint64_t state = Mix(Mix(seed) + index);
    for (uint8_t& cell : cells.Cells) cell = (SplitMix64(state) >> 32) < threshold ? 1 : 0;
    PlaceBox(box, cells, board);
}

void MakeAllPattern(const BoxSize& box, uint64_t k, BoardType& board) {
    PatternType cells;
    cells.Cells.resize(size_t(box.Width) * size_t(box.Height));
    // In a 3x3 box k = 5 sets bits 0 and 2: the top row's outer cells.
    for (size_t i = 0; i < cells.Cells.size(); i++) cells.Cells[i] = (k >> i) & 1;
    PlaceBox(box, cells, board);
}
