// censusrun.cpp -- a census's boards shared out to threads in chunks, gathered back in order
#include "tools/board/census.h"

#include "automaton/longrun.h"
#include "automaton/packed.h"
#include "platform/dos/shown.h"
#include "tools/board/commandline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

constexpr uint64_t ChunkMost      = 256;   // boards a thread takes at a time, at most
constexpr uint64_t ChunksEach     = 32;    // chunks a thread gets at least, for even shares
constexpr uint64_t ChunksAheadMax = 65536; // finished chunks waiting on a slow one, at most

void MakeCensusBoard(const CensusPlan& plan, uint64_t index, BoardType& board) {
    switch (plan.Kind) {
    case CensusKind::Soups:
        MakeSoup(plan.Seed, index, plan.Threshold, plan.Box, board);
        break;
    case CensusKind::All:
        MakeAllPattern(plan.Box, index + 1, board);
        break;
    case CensusKind::Files:
        board = plan.Boards[index];
        break;
    }
}

std::string CensusSource(const CensusPlan& plan, uint64_t index) {
    switch (plan.Kind) {
    case CensusKind::Soups:
        return "soup:" + std::to_string(plan.Seed) + ":" + std::to_string(index);
    case CensusKind::All:
        return "all:" + BoxText(plan.Box) + ":" + std::to_string(index + 1);
    case CensusKind::Files:
        break;
    }
    return Shown(plan.Names[index], 0); // a name's bytes never reach a terminal raw
}

// Bytes other than 0 and 1 take the byte rule for their first generation, on the shared
// boards; one thread at a time there. Boards of bits never come here.
static std::mutex SharedBoards;

bool FindFate(const BoardType& board, uint64_t limit, const std::atomic<bool>& stop,
              BoardFate& fate) {
    // Each thread keeps its search's marks' memory from board to board.
    thread_local FateSearch search;
    if (FieldIsBits(board)) {
        StartFateSearch(search, limit, board);
    } else {
        std::lock_guard<std::mutex> hold(SharedBoards);
        Board = board;
        StartFateSearch(search, limit);
    }
    while (!AdvanceFateSearch(search, StepsBetweenLooks))
        if (stop.load(std::memory_order_relaxed)) return false;
    fate             = BoardFate{};
    fate.Population0 = search.StartPopulation;
    if (!search.Found) return true;
    fate.Kind        = search.EndPopulation == 0 ? Outcome::Dies
                       : search.Period == 1      ? Outcome::Still
                                                 : Outcome::Period;
    fate.Transient   = search.Transient;
    fate.Period      = search.Period;
    fate.PopulationT = search.EndPopulation;
    return true;
}

namespace {

// What the threads share: the next chunk to take, and the chunks finished but not yet handed
// on. A chunk's fates may stop short when the census was stopped during it.
struct CensusWork {
    CensusWork(const CensusPlan& plan, uint64_t first, uint64_t end, uint64_t chunk)
        : Plan(plan), First(first), End(end), Chunk(chunk),
          Chunks((end - first + chunk - 1) / chunk) {}
    const CensusPlan& Plan;
    uint64_t First, End, Chunk, Chunks;
    std::mutex Lock;
    std::condition_variable Finished; // a chunk went into Ready
    std::condition_variable Room;     // the caller took chunks: threads ahead may go on
    uint64_t Next  = 0;               // chunk to take next
    uint64_t Taken = 0;               // chunks handed on in order
    std::map<uint64_t, std::vector<BoardFate>> Ready;
    std::atomic<bool> Stop{false};
    std::atomic<uint64_t> Done{0};
};

// Takes chunks until none are left or the census stops.
void Work(CensusWork& work) {
    BoardType board;
    for (;;) {
        uint64_t chunk = 0;
        {
            std::unique_lock<std::mutex> lock(work.Lock);
            work.Room.wait(lock, [&] {
                return work.Stop || work.Next >= work.Chunks ||
                       work.Next - work.Taken < ChunksAheadMax;
            });
            if (work.Stop || work.Next >= work.Chunks) return;
            chunk = work.Next++;
        }
        const uint64_t from = work.First + chunk * work.Chunk;
        const uint64_t to   = std::min(from + work.Chunk, work.End);
        std::vector<BoardFate> fates;
        fates.reserve(to - from);
        for (uint64_t index = from; index < to; index++) {
            MakeCensusBoard(work.Plan, index, board);
            BoardFate fate;
            if (!FindFate(board, work.Plan.Limit, work.Stop, fate)) break;
            fates.push_back(fate);
            work.Done.fetch_add(1, std::memory_order_relaxed);
        }
        {
            std::lock_guard<std::mutex> lock(work.Lock);
            work.Ready.emplace(chunk, std::move(fates));
        }
        work.Finished.notify_one();
    }
}

// The chunks that follow the last one handed on, out of Ready; with all, every one left.
std::vector<std::pair<uint64_t, std::vector<BoardFate>>> TakeReady(CensusWork& work, bool all) {
    std::vector<std::pair<uint64_t, std::vector<BoardFate>>> ready;
    std::lock_guard<std::mutex> lock(work.Lock);
    for (auto it = work.Ready.begin(); it != work.Ready.end();) {
        if (!all && it->first != work.Taken) break;
        work.Taken = it->first + 1;
        ready.emplace_back(it->first, std::move(it->second));
        it = work.Ready.erase(it);
    }
    return ready;
}

} // namespace

uint64_t RunCensus(const CensusPlan& plan, uint64_t first, uint64_t end, int threads,
                   const CensusTake& take, const CensusTick& tick) {
    using namespace std::chrono_literals;
    if (end <= first) return 0;
    const uint64_t boards = end - first;
    const uint64_t chunk =
        std::clamp<uint64_t>(boards / (uint64_t(threads) * ChunksEach), 1, ChunkMost);
    CensusWork work(plan, first, end, chunk);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; i++) workers.emplace_back(Work, std::ref(work));

    const auto hand = [&](bool all) {
        for (const auto& [index, fates] : TakeReady(work, all))
            take(work.First + index * work.Chunk, fates);
        work.Room.notify_all();
    };
    bool stopped = false;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(work.Lock);
            work.Finished.wait_for(lock, 100ms, [&] { return work.Ready.count(work.Taken) > 0; });
        }
        hand(false);
        if (work.Taken >= work.Chunks) break;
        if (tick(work.Done.load())) {
            stopped = true;
            break;
        }
    }
    if (stopped) {
        {
            std::lock_guard<std::mutex> lock(work.Lock);
            work.Stop = true;
        }
        work.Room.notify_all();
    }
    for (std::thread& worker : workers) worker.join();
    if (stopped) hand(true);
    return work.Done.load();
}
