// census.h -- the fates of many boards on every core, handed back in census order
#pragma once

#include "automaton/board.h"
#include "tools/board/commandline.h"
#include "tools/board/soup.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class CensusKind { Soups, All, Files };

// The boards of a census, numbered 0 .. Count - 1 in census order.
struct CensusPlan {
    CensusKind Kind    = CensusKind::Soups;
    uint64_t Count     = 0;
    uint64_t Seed      = 0;         // soups
    uint64_t Threshold = 0;         // soups: alive below this, out of 2^32
    BoxSize Box;                    // soups and --all
    std::vector<std::string> Names; // files: each board's source as the census names it
    std::vector<BoardType> Boards;  // files: the boards read
    uint64_t Limit = 0;             // T + P searched up to
};

enum class Outcome : uint8_t { Dies, Still, Period, None };

// One board's fate as `fate` finds it; Transient, Period and PopulationT only when found.
struct BoardFate {
    Outcome Kind       = Outcome::None;
    uint64_t Transient = 0, Period = 0;
    int Population0 = 0, PopulationT = 0;
};

void MakeCensusBoard(const CensusPlan& plan, uint64_t index, BoardType& board); // board index
std::string CensusSource(const CensusPlan& plan, uint64_t index); // soup:S:I, all:WxH:K, a name
// The fate of board up to limit; false when stop was set before it was known. Thread-safe.
bool FindFate(const BoardType& board, uint64_t limit, const std::atomic<bool>& stop,
              BoardFate& fate);

// Gets boards first, first + 1, ... of a census in order, on the calling thread.
using CensusTake = std::function<void(uint64_t first, const std::vector<BoardFate>& fates)>;
// Called about ten times a second with the boards done so far; true stops the census.
using CensusTick = std::function<bool(uint64_t done)>;
// Boards first .. end - 1 on threads; each board's fate goes to take in census order. When
// tick stops it, the boards finished by then still go to take, in order, with gaps. Returns
// the boards done.
uint64_t RunCensus(const CensusPlan& plan, uint64_t first, uint64_t end, int threads,
                   const CensusTake& take, const CensusTick& tick);

// new's --soup and --all: that census line's board into board (left as it is without them);
// stops on a wrong command line.
Stop MadeBoard(std::map<std::string, std::string>& values, BoardType& board);
