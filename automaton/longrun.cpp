// longrun.cpp -- many generations on the packed board: the cycle found on the way, the rest jumped
#include "automaton/longrun.h"

#include <algorithm>
#include <bit>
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

constexpr int MarkBitsFirst   = 7; // a mark every 128 generations or so, to begin with
constexpr int StrideOverMarks = 3; // saves StrideMost = 8 marks' gaps apart at most

// A fresh search's fields, its marks' memory kept for the next board.
static void ResetFate(FateSearch& fate, uint64_t limit) {
    for (const FateMark& mark : fate.Marks) fate.Index[mark.Slot] = 0;
    fate.Marks.clear();
    fate.Index.resize(2 * fate.MarksMost);
    fate.Marks.reserve(fate.MarksMost);
    fate.Limit = limit;
    fate.First = fate.Done = fate.Computed = fate.Transient = fate.Period = 0;
    fate.Finished = fate.Found = false;
    fate.StartPopulation = fate.EndPopulation = 0;
    fate.Phase                                = FatePhase::Search;
    fate.MarkBits                             = MarkBitsFirst;
    fate.WatchAt = fate.Upper = fate.TrailAt = fate.LeadLeft = 0;
    fate.Stride                                              = 1;
}

static void BeginFate(FateSearch& fate) {
    fate.Now   = fate.Start;
    fate.Watch = fate.Start;
    // Past the limit there is nothing to find: no step of the bits can hold a cycle.
    if (fate.Limit <= fate.First) {
        fate.Phase    = FatePhase::Done;
        fate.Finished = true;
    }
}

void StartFateSearch(FateSearch& fate, uint64_t limit) {
    ResetFate(fate, limit);
    fate.StartPopulation = FieldPopulation(Board);
    if (!FieldIsBits(Board)) {
        // A byte other than 0 and 1 is its own state as a centre, which the bits cannot hold;
        // no later field has such a byte, so the start is never seen again.
        RefreshWrapBorder();
        NextGeneration();
        fate.First = fate.Computed = 1;
    }
    PackBoard(Board, fate.Start);
    BeginFate(fate);
}

void StartFateSearch(FateSearch& fate, uint64_t limit, const BoardType& board) {
    ResetFate(fate, limit);
    PackBoard(board, fate.Start);
    fate.StartPopulation = PackedPopulation(fate.Start); // a field of bits: each 1 a cell
    BeginFate(fate);
}

static uint64_t MarkMask(const FateSearch& fate) {
    return fate.MarkBits >= 64 ? ~uint64_t(0) : (uint64_t(1) << fate.MarkBits) - 1;
}

// The high bits: a mark's low ones are zero.
static size_t HomeSlot(const FateSearch& fate, uint64_t hash) {
    const int bits = std::max(1, int(std::bit_width(fate.Index.size() - 1)));
    return size_t(hash >> (64 - bits));
}

// The mark whose field is now's, if one was kept.
static const FateMark* FindMark(const FateSearch& fate, uint64_t hash, const PackedBoard& now) {
    const size_t last = fate.Index.size() - 1;
    for (size_t slot = HomeSlot(fate, hash); fate.Index[slot] != 0; slot = (slot + 1) & last) {
        const FateMark& mark = fate.Marks[fate.Index[slot] - 1];
        if (mark.Hash == hash && SameField(mark.Board, now)) return &mark;
    }
    return nullptr;
}

static void IndexMark(FateSearch& fate, size_t place) {
    size_t slot = HomeSlot(fate, fate.Marks[place].Hash);
    while (fate.Index[slot] != 0) slot = (slot + 1) & (fate.Index.size() - 1);
    fate.Index[slot]       = uint32_t(place + 1);
    fate.Marks[place].Slot = uint32_t(slot);
}

// Full: one more bit, so about half the marks stay; every mark of the new bits is still kept.
static void ThinMarks(FateSearch& fate) {
    fate.MarkBits++;
    const uint64_t mask = MarkMask(fate);
    std::erase_if(fate.Marks, [&](const FateMark& mark) { return (mark.Hash & mask) != 0; });
    std::fill(fate.Index.begin(), fate.Index.end(), 0);
    for (size_t place = 0; place < fate.Marks.size(); place++) IndexMark(fate, place);
}

static void KeepMark(FateSearch& fate, uint64_t hash) {
    while (fate.Marks.size() >= fate.MarksMost && fate.MarkBits < 64) ThinMarks(fate);
    if ((hash & MarkMask(fate)) != 0) return;
    fate.Marks.push_back({fate.Done, hash, 0, fate.Now});
    IndexMark(fate, fate.Marks.size() - 1);
}

// The latest mark before at, or at at most with includingAt; null when there is none.
static const FateMark* LatestMark(const FateSearch& fate, uint64_t at, bool includingAt) {
    const auto after =
        std::partition_point(fate.Marks.begin(), fate.Marks.end(), [&](const FateMark& mark) {
            return includingAt ? mark.Time <= at : mark.Time < at;
        });
    return after == fate.Marks.begin() ? nullptr : &*(after - 1);
}

// The cycle shown with its period, and upper a step on it: T is measured from the latest mark
// before upper. A mark there on the cycle would have been seen again P steps on, before now.
static void BeginMeasure(FateSearch& fate, uint64_t period, uint64_t upper) {
    fate.Period           = period;
    fate.Upper            = upper;
    const FateMark* trail = LatestMark(fate, upper, false);
    fate.TrailAt          = trail ? trail->Time : 0;
    fate.Trail            = trail ? trail->Board : fate.Start;
    const FateMark* lead  = LatestMark(fate, fate.TrailAt + period, true);
    if (lead && lead->Time > fate.TrailAt) {
        fate.Lead     = lead->Board;
        fate.LeadLeft = fate.TrailAt + period - lead->Time;
    } else {
        fate.Lead     = fate.Trail;
        fate.LeadLeft = period;
    }
    fate.Phase = FatePhase::Lead;
}

static void FinishFate(FateSearch& fate, bool cycle) {
    fate.Finished = true;
    fate.Phase    = FatePhase::Done;
    if (!cycle) return;
    const uint64_t span = fate.Limit - fate.First;
    fate.Found          = fate.TrailAt <= span && fate.Period <= span - fate.TrailAt;
    fate.Transient      = fate.First + fate.TrailAt;
    fate.EndPopulation  = PackedPopulation(fate.Trail);
}

// Once through the limit: each mark looked up and kept, the save compared every step.
static uint64_t SearchSteps(FateSearch& fate, uint64_t steps) {
    const uint64_t span = fate.Limit - fate.First;
    if (fate.Done >= span) {
        fate.Phase   = FatePhase::Verify;
        fate.Watch   = fate.Now;
        fate.WatchAt = fate.Done;
        return 0;
    }
    const uint64_t chunk =
        std::min({steps, span - fate.Done, fate.WatchAt + fate.Stride - fate.Done});
    const MarkedSteps taken = PackedStepsMarked(fate.Now, chunk, fate.Watch, MarkMask(fate));
    fate.Done += taken.Generations;
    fate.Computed += taken.Generations;
    if (taken.Met) {
        BeginMeasure(fate, fate.Done - fate.WatchAt, fate.WatchAt);
    } else if ((taken.Hash & MarkMask(fate)) == 0) {
        if (const FateMark* seen = FindMark(fate, taken.Hash, fate.Now))
            BeginMeasure(fate, fate.Done - seen->Time, seen->Time);
        else
            KeepMark(fate, taken.Hash);
    }
    if (fate.Phase == FatePhase::Search && fate.Done == fate.WatchAt + fate.Stride) {
        fate.Watch     = fate.Now;
        fate.WatchAt   = fate.Done;
        const int bits = std::min(fate.MarkBits + StrideOverMarks, 62);
        if (fate.Stride < uint64_t(1) << bits) fate.Stride *= 2;
    }
    return taken.Generations;
}

// Past the limit: the limit's board stepped on until it comes back or a mark shows.
static uint64_t VerifySteps(FateSearch& fate, uint64_t steps) {
    const uint64_t span     = fate.Limit - fate.First;
    const uint64_t most     = std::numeric_limits<uint64_t>::max();
    const uint64_t end      = span > most - span ? most : 2 * span; // a cycle there returns by now
    const uint64_t chunk    = std::min(steps, end - fate.Done);
    const MarkedSteps taken = PackedStepsMarked(fate.Now, chunk, fate.Watch, MarkMask(fate));
    fate.Done += taken.Generations;
    fate.Computed += taken.Generations;
    if (taken.Met) {
        BeginMeasure(fate, fate.Done - fate.WatchAt, fate.WatchAt);
    } else if (taken.Generations > 0 && (taken.Hash & MarkMask(fate)) == 0) {
        if (const FateMark* seen = FindMark(fate, taken.Hash, fate.Now))
            BeginMeasure(fate, fate.Done - seen->Time, seen->Time);
        else
            FinishFate(fate, false);
    } else if (fate.Done >= end) {
        FinishFate(fate, false);
    }
    return taken.Generations;
}

// Lead to P steps past Trail, then both stepped together until their fields meet, at T.
static uint64_t MeasureSteps(FateSearch& fate, uint64_t steps) {
    if (fate.Phase == FatePhase::Lead) {
        const uint64_t ahead = std::min(steps, fate.LeadLeft);
        PackedSteps(fate.Lead, ahead);
        fate.LeadLeft -= ahead;
        fate.Computed += ahead;
        if (fate.LeadLeft == 0) fate.Phase = FatePhase::Together;
        return ahead;
    }
    // T is at most Upper, so the fields meet by then.
    if (SameField(fate.Trail, fate.Lead) || fate.TrailAt >= fate.Upper) {
        FinishFate(fate, true);
        return 1;
    }
    const StepsTaken taken =
        PackedStepsTogether(fate.Trail, fate.Lead, std::min(steps, fate.Upper - fate.TrailAt));
    fate.TrailAt += taken.Generations;
    fate.Computed += 2 * taken.Generations;
    return taken.Generations;
}

bool AdvanceFateSearch(FateSearch& fate, uint64_t steps) {
    while (!fate.Finished && steps > 0) {
        uint64_t taken = 0;
        switch (fate.Phase) {
        case FatePhase::Search:
            taken = SearchSteps(fate, steps);
            break;
        case FatePhase::Verify:
            taken = VerifySteps(fate, steps);
            break;
        case FatePhase::Lead:
        case FatePhase::Together:
            taken = MeasureSteps(fate, steps);
            break;
        case FatePhase::Done:
            break;
        }
        steps -= std::min(steps, taken);
    }
    return fate.Finished;
}
