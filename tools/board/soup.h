// soup.h -- the boards a census makes: random soups and every pattern of a small box
#pragma once

#include "automaton/board.h"

#include <cstdint>
#include <string>

constexpr int AllCellsMax     = 25;         // cells of the largest box --all goes through
constexpr uint64_t DensityOne = 1ull << 32; // the threshold of density 1: every cell alive

// A box of cells on the field, centred as import centres a pattern of its size.
struct BoxSize {
    int Width  = FieldSize;
    int Height = FieldSize;
};

// The next number of splitmix64's sequence, the state moved on.
uint64_t SplitMix64(uint64_t& state);
// "0.35", "1", ".5": a fraction 0..1 with at most nine decimals, as a threshold out of 2^32.
bool ParseDensity(const std::string& text, uint64_t& threshold);
bool ParseBox(const std::string& text, BoxSize& box);  // "WxH", each 1..50
bool ParseCount(const std::string& text, uint64_t& n); // a whole number, nothing else
uint64_t AllPatterns(const BoxSize& box);              // 2^(W*H) - 1, W*H at most 25

// Soup index of seed: the box's cells, row after row, each alive when the high 32 bits of the
// next number from the state mix(mix(seed) + index) fall below threshold; the rest dead.
void MakeSoup(uint64_t seed, uint64_t index, uint64_t threshold, const BoxSize& box,
              BoardType& board);
// Pattern k (1 .. 2^(W*H) - 1) of the box: bit i is the cell at column i mod W, row i div W.
void MakeAllPattern(const BoxSize& box, uint64_t k, BoardType& board);

std::string BoxText(const BoxSize& box); // "WxH"
