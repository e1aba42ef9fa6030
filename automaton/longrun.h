// longrun.h -- many generations on the packed board: the cycle found on the way, the rest jumped
#pragma once

#include "automaton/packed.h"

#include <cstdint>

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
struct FateSearch {
    CycleSearch Search;
    PackedBoard Trail, Lead; // the start and P generations on, stepped together to find T
    uint64_t LeadAhead  = 0; // generations Lead has been stepped ahead, up to P
    uint64_t Limit      = 0; // every cycle with T + P <= Limit is found
    uint64_t Transient  = 0; // T once found; while measuring, the steps taken together
    bool Finished       = false;
    bool Found          = false;                // a cycle with T + P <= Limit
    int StartPopulation = 0, EndPopulation = 0; // live field cells at the start and at T
};
void StartFateSearch(FateSearch& fate, uint64_t limit); // from Board
// From board, whose field holds only 0 and 1; touches no shared state, so threads may each
// run searches of their own.
void StartFateSearch(FateSearch& fate, uint64_t limit, const BoardType& board);
bool AdvanceFateSearch(FateSearch& fate, uint64_t steps); // at most steps more; true at the end
