// longrun.cpp -- many generations on the packed board: the cycle found on the way, the rest jumped
#include "automaton/longrun.h"

#include <algorithm>
#include <limits>

void StartCycleSearch(CycleSearch& search) {
    search = CycleSearch{};
    if (!FieldIsBits(Board)) {
        // A byte other than 0 and 1 is its own state as a centre, which the bits cannot hold.
        RefreshWrapBorder();
        NextGeneration();
        search.Done = search.First = search.Computed = 1;
    }
    PackBoard(Board, search.Now);
    search.Saved = search.Now;
}

void CycleSearchSteps(CycleSearch& search, uint64_t steps) {
    while (steps > 0 && search.Period == 0) {
        // The kernel compares each generation's field with the save, up to the next save.
        const uint64_t chunk   = std::min(steps, search.Power - search.Since);
        const StepsTaken taken = PackedStepsUntil(search.Now, chunk, search.Saved);
        steps -= taken.Generations;
        search.Done += taken.Generations;
        search.Computed += taken.Generations;
        search.Since += taken.Generations;
        // Fields alike means boards alike from here on: the ring follows the field a step
        // later and the corners never change.
        if (taken.Met) {
            search.Period = search.Since;
        } else if (search.Since == search.Power) {
            search.Saved = search.Now;
            search.Power *= 2;
            search.Since = 0;
        }
    }
}

void StartLongRun(LongRun& run, uint64_t count) {
    run        = LongRun{};
    run.Target = count;
    if (count > 0) StartCycleSearch(run.Search);
}

bool AdvanceLongRun(LongRun& run, uint64_t steps) {
    CycleSearch& search = run.Search;
    if (search.Done < run.Target && search.Period == 0) {
        const uint64_t before = search.Computed;
        CycleSearchSteps(search, std::min(steps, run.Target - search.Done));
        steps -= search.Computed - before;
        // Now lies on the cycle: whole periods on, the board is the same.
        if (search.Period != 0)
            search.Done = run.Target - (run.Target - search.Done) % search.Period;
    }
    if (search.Done < run.Target && search.Period != 0) {
        const uint64_t chunk = std::min(steps, run.Target - search.Done);
        PackedSteps(search.Now, chunk);
        search.Done += chunk;
        search.Computed += chunk;
    }
    return search.Done >= run.Target;
}

void FinishLongRun(const LongRun& run) {
    // Without a step on the bits, Board already holds the answer, bytes other than 0 and 1
    // included.
    if (run.Search.Done > run.Search.First) UnpackBoard(run.Search.Now, Board);
}

uint64_t LongRunLeft(const LongRun& run) {
    return run.Target - run.Search.Done;
}

void StartFateSearch(FateSearch& fate, uint64_t limit) {
    fate                 = FateSearch{};
    fate.Limit           = limit;
    fate.StartPopulation = FieldPopulation(Board);
    StartCycleSearch(fate.Search);
    fate.Trail = fate.Search.Now;
    fate.Lead  = fate.Trail;
}

void StartFateSearch(FateSearch& fate, uint64_t limit, const BoardType& board) {
    fate                 = FateSearch{};
    fate.Limit           = limit;
    fate.StartPopulation = FieldPopulation(board);
    PackBoard(board, fate.Search.Now);
    fate.Search.Saved = fate.Search.Now;
    fate.Trail        = fate.Search.Now;
    fate.Lead         = fate.Trail;
}

// With T + P at most m past the first packed board, the fields meet within 3m - 2 steps: the
// save at the first power of two 2^k >= max(T + 1, P) stands on the cycle, and 2^k < 2m.
static uint64_t SearchSteps(const FateSearch& fate) {
    const uint64_t first = fate.Search.First;
    const uint64_t span  = fate.Limit > first ? fate.Limit - first : 0;
    const uint64_t most  = std::numeric_limits<uint64_t>::max();
    return span > most / 3 ? most : 3 * span;
}

// Phase two of Brent's method: one board P generations ahead of the other, stepped together
// from the start until their fields meet, at T. Returns the steps taken.
static uint64_t MeasureSteps(FateSearch& fate, uint64_t steps) {
    CycleSearch& search = fate.Search;
    if (fate.LeadAhead < search.Period) {
        const uint64_t ahead = std::min(steps, search.Period - fate.LeadAhead);
        PackedSteps(fate.Lead, ahead);
        fate.LeadAhead += ahead;
        search.Computed += ahead;
        return ahead;
    }
    if (SameField(fate.Trail, fate.Lead)) {
        fate.Transient = search.First + fate.Transient;
        fate.Found = fate.Transient <= fate.Limit && search.Period <= fate.Limit - fate.Transient;
        fate.EndPopulation = PackedPopulation(fate.Trail);
        fate.Finished      = true;
        return 1;
    }
    // Met or not, the fields are compared again on the next pass.
    const StepsTaken taken = PackedStepsTogether(fate.Trail, fate.Lead, steps);
    fate.Transient += taken.Generations;
    search.Computed += 2 * taken.Generations;
    return taken.Generations;
}

bool AdvanceFateSearch(FateSearch& fate, uint64_t steps) {
    CycleSearch& search = fate.Search;
    while (!fate.Finished && steps > 0) {
        // Once the search knows P, T is measured by the start and P generations on.
        const uint64_t searched = search.Done - search.First;
        if (search.Period != 0) {
            steps -= MeasureSteps(fate, steps);
        } else if (searched >= SearchSteps(fate)) {
            fate.Finished = true; // no cycle with T + P within the limit
        } else {
            const uint64_t before = search.Computed;
            CycleSearchSteps(search, std::min(steps, SearchSteps(fate) - searched));
            steps -= search.Computed - before;
        }
    }
    return fate.Finished;
}
