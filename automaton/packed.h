// packed.h -- the board as bits, a column a word, and its generations by bitwise adders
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

// One pass of the main loop on the bits: the ring refreshed from the field's edges, corners
// left, then the next generation of the field. Exact when the field held only 0 and 1.
void PackedStep(PackedBoard& packed);

// count passes of PackedStep in one call, the board kept in registers between them.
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

// NextGeneration on boards of 0s and 1s: copies Board into OldBoard and writes the next field
// into Board. Returns false, having only made the copy, when any byte is neither 0 nor 1.
bool PackedNextGeneration();

// The same two without the wide vector unit, as a machine that lacks it runs them.
bool PackedNextGenerationPlain();
void PackedStepPlain(PackedBoard& packed);
