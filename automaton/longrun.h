// longrun.h -- many generations on the packed board: the cycle found on the way, the rest jumped
#pragma once

#include "automaton/packed.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Every board falls into a cycle in the end. A run keeps two packed boards: the one it has
// reached and one saved at each power of two (Brent's method), whose fields meet within
// about three times the steps before the cycle plus its period; the rest of the run is then
// the remainder of the period. Field bytes other than 0 and 1 are met by the byte rule for the
// first generation; from the second on every field byte is 0 or 1.
struct CycleSearch {
    PackedBoard Now;       // the board Done generations on
    PackedBoard Saved;     // the board at the last power of two
    uint64_t Done     = 0; // generations from the start that Now stands at
    uint64_t First    = 0; // where the bits begin: 1 when the start's field needs the byte rule
    uint64_t Power    = 1; // steps before the next save
    uint64_t Since    = 0; // steps since the save
    uint64_t Period   = 0; // the cycle's period once Now's field met Saved's, else 0
    uint64_t Computed = 0; // generations really computed, the byte generation included
};

// From the board in Board (the main loop's order: ring refreshed, then the generation).
// Takes the first generation by the byte rule into Board when the field needs it.
void StartCycleSearch(CycleSearch& search);
// Up to steps generations, ending where the cycle shows (Period set).
void CycleSearchSteps(CycleSearch& search, uint64_t steps);

// `life50-board run`: exactly the board count generations on, in chunks between which the
// caller may draw progress or stop.
struct LongRun {
    CycleSearch Search;
    uint64_t Target = 0; // generations asked for
};
void StartLongRun(LongRun& run, uint64_t count);   // from Board, as StartCycleSearch
bool AdvanceLongRun(LongRun& run, uint64_t steps); // at most steps more; true once at Target
void FinishLongRun(const LongRun& run);   // the board at Target into Board, corners as they were
uint64_t LongRunLeft(const LongRun& run); // generations still to compute

// How the field ends: it is the same at T and T + P, and not so for any smaller T or P.
//
// The search steps once through the limit, keeping a few states on the way: the marks, each
// state whose field's hash has MarkBits low zero bits, at most MarksMost of them (more bits
// and half of them dropped when they fill). A mark seen again shows the cycle at once, with P;
// so does a board saved at growing strides (1, 2, 4, ... up to StrideMost), which finds the
// short cycles no mark lies on. Past the limit without either, the board there is stepped on
// to the first mark: one never seen before, or no return of that board, shows that no cycle
// with T + P within the limit exists, since such a cycle would hold the limit's board and
// every mark on it would have been kept. T lies after the last mark before a state known on
// the cycle: from that mark and the state P generations on, stepped together, it is a few
// marks' gaps away.
struct FateMark {
    uint64_t Time = 0; // steps from the first packed board
    uint64_t Hash = 0;
    uint32_t Slot = 0; // its place in the index
    PackedBoard Board;
};

enum class FatePhase : uint8_t { Search, Verify, Lead, Together, Done };

struct FateSearch {
    uint64_t Limit      = 0; // every cycle with T + P <= Limit is found
    uint64_t First      = 0; // 1 when the start's field needs the byte rule first
    uint64_t Done       = 0; // steps Now stands from Start
    uint64_t Computed   = 0; // generations really computed, the byte generation included
    uint64_t Transient  = 0; // T once found
    uint64_t Period     = 0; // P once found
    bool Finished       = false;
    bool Found          = false;                // a cycle with T + P <= Limit
    int StartPopulation = 0, EndPopulation = 0; // live field cells at the start and at T
    FatePhase Phase  = FatePhase::Search;
    int MarkBits     = 0;
    uint64_t WatchAt = 0, Stride = 1; // Watch saved WatchAt steps on, kept Stride steps
    uint64_t Upper    = 0;            // a step known on the cycle, T at most
    uint64_t TrailAt  = 0;            // steps Trail stands on
    uint64_t LeadLeft = 0;            // steps Lead still needs to stand P ahead
    PackedBoard Start, Now, Watch, Trail, Lead;
    size_t MarksMost = 2048;     // marks kept at most (about 0.9 MB), a power of two
    std::vector<FateMark> Marks; // in the order seen
    std::vector<uint32_t> Index; // by hash: a mark's place + 1, or 0
};
void StartFateSearch(FateSearch& fate, uint64_t limit); // from Board
// From board, whose field holds only 0 and 1; touches no shared state, so threads may each
// run searches of their own. A search started again keeps its memory.
void StartFateSearch(FateSearch& fate, uint64_t limit, const BoardType& board);
bool AdvanceFateSearch(FateSearch& fate, uint64_t steps); // at most steps more; true at the end
