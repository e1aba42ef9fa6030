// packed.h -- the board as bits, a column a word, stepped many generations a call by the kernel
#pragma once

#include "automaton/board.h"

#include <cstdint>

// Bit r - 1 of Columns[c - 1] is set when the byte at [c, r] is exactly 1: the bytes the
// neighbour counts count. The ring and the four corners have their bits too.
struct PackedBoard {
    uint64_t Columns[BoardSize];
    bool operator==(const PackedBoard&) const = default;
};

constexpr uint64_t PackedFieldRows = ((uint64_t(1) << 50) - 1) << 1; // rows 2..51 of a column
constexpr uint64_t ColumnRows      = (uint64_t(1) << BoardSize) - 1; // rows 1..52, row 1 in bit 0
constexpr uint64_t CornerRows      = 1 | uint64_t(1) << (BoardSize - 1); // rows 1 and 52

void PackBoard(const BoardType& board, PackedBoard& packed);   // every byte; only 1 sets a bit
void UnpackBoard(const PackedBoard& packed, BoardType& board); // all but the corners, 0 or 1
bool FieldIsBits(const BoardType& board);                      // every field byte is 0 or 1
bool SameField(const PackedBoard& a, const PackedBoard& b);    // rows and columns 2..51 alike
int PackedPopulation(const PackedBoard& packed);               // live field cells

// count passes of the main loop on the bits in one call, the board kept in registers between
// them: each the ring refreshed from the field's edges, corners left, then the next generation
// of the field. Exact when the field held only 0 and 1.
void PackedSteps(PackedBoard& packed, uint64_t count);

// As PackedSteps, stopping after the first generation whose field is watch's field.
struct StepsTaken {
    uint64_t Generations = 0; // passes done, count unless the fields met
    bool Met             = false;
};
StepsTaken PackedStepsUntil(PackedBoard& packed, uint64_t count, const PackedBoard& watch);

// Both boards up to count passes on side by side, stopping after the first at which their
// fields are alike (Met).
StepsTaken PackedStepsTogether(PackedBoard& a, PackedBoard& b, uint64_t count);

// As PackedStepsUntil, also stopping after the first generation whose field's hash has none of
// marks' bits set: marks of k low bits stop at about one generation in 2^k, the same ones on
// every path. Hash is the last generation's FieldHash.
struct MarkedSteps {
    uint64_t Generations = 0;
    bool Met             = false;
    uint64_t Hash        = 0;
};
MarkedSteps PackedStepsMarked(PackedBoard& packed, uint64_t count, const PackedBoard& watch,
                              uint64_t marks);

// The field's hash: each of its 50 words xor-ed with a key of its own, the word's two halves
// multiplied, the products summed and mixed. Alike fields hash alike; others differ but rarely.
uint64_t FieldHash(const PackedBoard& packed);
constexpr uint64_t FieldHashKey(int word) { // zero outside the field's words
    return word >= 1 && word <= 50 ? uint64_t(word) * 0x9E3779B97F4A7C15u : 0;
}
constexpr uint64_t MixFieldHash(uint64_t sum) { // every bit of the sum moves every bit
    sum ^= sum >> 33;
    sum *= 0xFF51AFD7ED558CCDu;
    sum ^= sum >> 33;
    sum *= 0xC4CEB9FE1A85EC53u;
    return sum ^ (sum >> 33);
}

// The ways the kernel can run: the widest this processor has is taken, unless LIFE50_KERNEL
// names another that it has (portable, avx2 or avx512), for tests and benchmarks.
enum class KernelPath { Portable, Avx2, Avx512 };
constexpr KernelPath KernelPaths[] = {KernelPath::Portable, KernelPath::Avx2, KernelPath::Avx512};
bool KernelPathRuns(KernelPath path);         // built here, and this processor runs it
KernelPath ChosenKernelPath();                // the one PackedSteps takes
KernelPath KernelPathNamed(const char* name); // name's path where it runs, else the widest
const char* KernelPathName(KernelPath path);  // as LIFE50_KERNEL spells it
StepsTaken PackedStepsOn(KernelPath path, PackedBoard& packed, uint64_t count,
                         const PackedBoard* watch); // watch may be null
StepsTaken PackedStepsTogetherOn(KernelPath path, PackedBoard& a, PackedBoard& b, uint64_t count);
MarkedSteps PackedStepsMarkedOn(KernelPath path, PackedBoard& packed, uint64_t count,
                                const PackedBoard& watch, uint64_t marks);
