// stepper.h -- a bit-parallel stepper of its own for the same rule and board, to measure against
#pragma once

#include <cstdint>

// The 52 x 52 board by rows: bit c - 1 of Rows[r - 1] is set when the cell (c, r) is exactly
// 1. A pass refreshes the ring from the field (the corners stay) and then steps the field.
struct StepperBoard {
    uint64_t Rows[52];
};

enum class StepperWidth { Avx2, Avx512 };
bool StepperRuns(StepperWidth width); // this processor has the instructions
const char* StepperName(StepperWidth width);

// Up to count passes of board, stopping after the first whose field is watch's (watch may be
// null). Afterwards board holds the new field and the ring its last pass read. Returns the
// passes done; met says whether the fields met.
uint64_t StepperSteps(StepperWidth width, StepperBoard& board, uint64_t count,
                      const StepperBoard* watch, bool& met);

// count passes of the board in a file's 2704 bytes, a cycle looked for on the way by saving
// the board at each power of two and comparing every pass with it, whole periods then
// skipped. The bytes must be 0 or 1.
void StepperRun(StepperWidth width, uint8_t* bytes, uint64_t count);
