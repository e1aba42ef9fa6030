// fate.cpp -- life50-board fate: how a board's field ends, searched on the packed board
#include "automaton/boardformat.h"
#include "automaton/longrun.h"
#include "platform/dos/system.h"
#include "tools/board/commandline.h"

#include <cstdio>

// Searches one board for the cycle its field falls into and prints the outcome. CommandFate reads
// the file into the shared Board before StartFateSearch, which is handed only the search and the
// limit, then advances the search in slices. PrintFate runs once the search has ended, found or
// not.
constexpr uint64_t FateLimit = 1000000; // T + P searched up to, unless --max says

static std::string Generations(uint64_t count) {
    return std::to_string(count) + (count == 1 ? " generation" : " generations");
}

static void PrintFate(const FateSearch& fate) {
    const std::string after = Generations(fate.Transient);
    // Found is tested first, since a search that hit its limit has no ending to name. An empty
    // field repeats with period 1 too, so a zero population must be caught before the still life.
    if (!fate.Found)
        std::printf("no cycle within %s\n", Generations(fate.Limit).c_str());
    else if (fate.EndPopulation == 0)
        std::printf("dies out after %s\n", after.c_str());
    else if (fate.Period == 1)
        std::printf("still life after %s\n", after.c_str());
    else
        std::printf("period %llu after %s\n", static_cast<unsigned long long>(fate.Period),
                    after.c_str());
    if (fate.Found)
        std::printf("population %d at the start, %d after %s\n", fate.StartPopulation,
                    fate.EndPopulation, after.c_str());
    else
        std::printf("population %d at the start\n", fate.StartPopulation);
}

int CommandFate(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("fate", args, 1, 1, {}, {"--max"}, parsed)) return *stop;
    uint64_t limit = FateLimit;
    if (parsed.Values.count("--max") && !ParseGenerations(parsed.Values["--max"], limit))
        return Usage("fate", GenerationsRefusal("--max", parsed.Values["--max"]));
    const std::string& file = parsed.Words[0];
    if (uint16_t code = ReadBoardPath(file.c_str(), Board)) return IoFault(file, code);

    FateSearch fate;
    StartFateSearch(fate, limit);
    // The signal is looked at only between unfinished slices, so a search that ends in its last
    // slice still prints its result.
    while (!AdvanceFateSearch(fate, StepsBetweenLooks))
        if (SignalArrived())
            return Fault(file,
                         "interrupted after " + std::to_string(fate.Computed) + " generations");
    PrintFate(fate);
    return FinishOutput();
}
