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

void PackBoard(const BoardType& board, PackedBoard& packed);   // every byte; only 1 sets a bit
void UnpackBoard(const PackedBoard& packed, BoardType& board); // all but the corners, 0 or 1
bool FieldIsBits(const BoardType& board);                      // every field byte is 0 or 1
bool SameField(const PackedBoard& a, const PackedBoard& b);    // rows and columns 2..51 alike
int PackedPopulation(const PackedBoard& packed);               // live field cells

// One pass of the main loop on the bits: the ring refreshed from the field's edges, corners
// left, then the next generation of the field. Exact when the field held only 0 and 1.
void PackedStep(PackedBoard& packed);

// NextGeneration on boards of 0s and 1s: copies Board into OldBoard and writes the next field
// into Board. Returns false, having only made the copy, when any byte is neither 0 nor 1.
bool PackedNextGeneration();

// The same two without the wide vector unit, as a machine that lacks it runs them.
bool PackedNextGenerationPlain();
void PackedStepPlain(PackedBoard& packed);
