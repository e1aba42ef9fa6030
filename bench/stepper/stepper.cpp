// stepper.cpp -- the stepper's choice of width, and a long run with its cycle search
#include "bench/stepper/stepper.h"

#include <algorithm>

// Sends each call to the stepper of the chosen width, and runs a board for a long count by finding
// its cycle. StepperRun packs the bytes into row words, steps in stretches against a saved board,
// skips whole periods once the field comes back, and unpacks the result. StepperRuns must be true
// for a width before it is stepped.
uint64_t StepperStepsAvx2(StepperBoard&, uint64_t, const StepperBoard*, bool&);
uint64_t StepperStepsAvx512(StepperBoard&, uint64_t, const StepperBoard*, bool&);

bool StepperRuns(StepperWidth width) {
    if (width == StepperWidth::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
    return __builtin_cpu_supports("avx2");
}

const char* StepperName(StepperWidth width) {
    return width == StepperWidth::Avx512 ? "avx512" : "avx2";
}

uint64_t StepperSteps(StepperWidth width, StepperBoard& board, uint64_t count,
                      const StepperBoard* watch, bool& met) {
    return width == StepperWidth::Avx512 ? StepperStepsAvx512(board, count, watch, met)
                                         : StepperStepsAvx2(board, count, watch, met);
}

void StepperRun(StepperWidth width, uint8_t* bytes, uint64_t count) {
    StepperBoard now{};
    for (int r = 0; r < 52; ++r)
        for (int c = 0; c < 52; ++c) now.Rows[r] |= uint64_t(bytes[52 * r + c] == 1) << c;
    StepperBoard saved = now;
    uint64_t done = 0, power = 1, since = 0, period = 0;
    while (done < count && period == 0) {
        bool met = false;
        // Stops at count or at the next save, whichever is nearer. Boards are saved after 0, 1, 3,
        // 7 passes and so on, so the stretch in time outgrows the period.
        const uint64_t taken =
            StepperSteps(width, now, std::min(count - done, power - since), &saved, met);
        done += taken;
        since += taken;
        if (met) {
            period = since;
        } else if (since == power) {
            saved = now;
            power *= 2;
            since = 0;
        }
    }
    // With period 3 met at pass 6 and count 100, 94 % 3 = 1 pass is left. A remainder of 0 leaves
    // now alone, its ring still right because the pass before the meeting read a board of the
    // cycle too.
    if (period != 0 && done < count) {
        bool met = false;
        StepperSteps(width, now, (count - done) % period, nullptr, met);
    }
    if (count == 0) return;
    // The corners are the file's own bytes; every other byte is the bits'.
    for (int r = 0; r < 52; ++r)
        for (int c = 0; c < 52; ++c) {
            const bool corner = (r == 0 || r == 51) && (c == 0 || c == 51);
            if (!corner) bytes[52 * r + c] = uint8_t(now.Rows[r] >> c & 1);
        }
}
