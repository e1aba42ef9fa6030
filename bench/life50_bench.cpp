// life50_bench.cpp -- generation, redraw, picture, a resting pass and the board file, timed
//
// Run: life50-bench [--benchmark_filter=...]; after the runs a summary gives the ratios that
// matter: each piece of work over its limit case, run side by side, and a generation over a
// redraw.
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "automaton/longrun.h"
#include "automaton/packed.h"
#include "bench/kernel_bench.h"
#include "bench/stepper_bench.h"
#include "control/mainloop.h"
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"
#include "platform/surface/font.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/layout.h"
#include "screen/screen.h"
#include "tests/support/startscreen.h"
#include "tools/board/census.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every field cell alive with even odds, from a fixed seed, the ring refreshed.
void RandomHalfFullBoard(unsigned seed) {
    std::mt19937 random(seed);
    ClearBoard();
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) Board(c, r) = uint8_t(random() & 1);
    RefreshWrapBorder();
}

// The pointer where a held "Kolejne" / "pokolenie" keeps it, read as the main loop reads it.
void PointOnNextGeneration(bool mouseInstalled) {
    if (mouseInstalled) {
        HeadlessSetMouse(500, 30, 0);
        PointerPoll();
    } else {
        PointerX = 500;
        PointerY = 30;
    }
}

void BM_NextGeneration(benchmark::State& state) {
    RandomHalfFullBoard(1);
    const BoardType start = Board;
    for (auto _ : state) {
        Board = start;
        NextGeneration();
        benchmark::DoNotOptimize(Board.Cells);
    }
}
BENCHMARK(BM_NextGeneration);

// The least a generation must do: the snapshot into OldBoard and the 2500 field bytes written,
// here the right ones, copied from the answer worked out beforehand.
BoardType GenerationStart, GenerationAnswer;

void PrepareGeneration() {
    RandomHalfFullBoard(1);
    GenerationStart = Board;
    NextGeneration();
    GenerationAnswer = Board;
}

void LimitGeneration() {
    OldBoard = Board;
    for (int c = 2; c <= 51; c++)
        std::memcpy(&Board(c, 2), &GenerationAnswer.Cells[BoardSize * (c - 1) + 1], 50);
    benchmark::DoNotOptimize(Board.Cells);
    benchmark::DoNotOptimize(OldBoard.Cells);
}

void BM_GenerationLimit(benchmark::State& state) {
    PrepareGeneration();
    for (auto _ : state) {
        Board = GenerationStart;
        LimitGeneration();
    }
}
BENCHMARK(BM_GenerationLimit);

// The editing screen over a half-full board, drawn once, the pointer on "Kolejne".
void PrepareRedraw(bool mouse) {
    StartScreen(mouse, nullptr);
    RandomHalfFullBoard(2);
    PointOnNextGeneration(mouse);
    RedrawScreen();
}

// Arg 1: the mouse driver; 0: keyboard emulation, the arrow shown when each redraw starts.
void BM_RedrawScreen(benchmark::State& state) {
    const bool mouse = state.range(0) == 1;
    PrepareRedraw(mouse);
    for (auto _ : state) {
        RedrawScreen();
        benchmark::DoNotOptimize(SurfacePixels());
    }
    state.SetLabel(mouse ? "mouse" : "keyboard");
}
BENCHMARK(BM_RedrawScreen)->Arg(1)->Arg(0);

// The least a redraw must do: every pixel of the final screen written once, in one pass, here
// copied from the screen the redraw drew beforehand.
uint8_t LimitScreen[ScreenWidth * ScreenHeight];
uint8_t RedrawAnswer[ScreenWidth * ScreenHeight];

void PrepareRedrawLimit(bool mouse) {
    PrepareRedraw(mouse);
    std::memcpy(RedrawAnswer, SurfacePixels(), sizeof RedrawAnswer);
}

void LimitRedraw() {
    std::memcpy(LimitScreen, RedrawAnswer, sizeof LimitScreen);
}

void BM_RedrawLimit(benchmark::State& state) {
    PrepareRedrawLimit(true);
    for (auto _ : state) {
        LimitRedraw();
        benchmark::DoNotOptimize(LimitScreen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RedrawLimit);

// The two side by side, in alternating blocks, so that a load on the machine that comes and
// goes weighs on both alike; the counters give the median time of one of each, and the ratio.
double MedianNs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// One pass of the main loop on the bits a call, on a half-full field: the kernel's start and
// end each time, where BM_KernelPath gives it a thousand generations a call.
void BM_PackedStep(benchmark::State& state) {
    RandomHalfFullBoard(7);
    PackedBoard packed;
    PackBoard(Board, packed);
    for (auto _ : state) {
        PackedSteps(packed, 1);
        benchmark::DoNotOptimize(packed.Columns);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PackedStep);

// Block runs of work, then of its limit case, taken in turn while the state runs.
template <typename Work, typename Limit>
void SideBySide(benchmark::State& state, int block, Work work, Limit limit) {
    std::vector<double> works, limits;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < block; i++) work();
        const auto middle = Clock::now();
        for (int i = 0; i < block; i++) limit();
        const auto end = Clock::now();
        works.push_back(std::chrono::duration<double, std::nano>(middle - start).count() / block);
        limits.push_back(std::chrono::duration<double, std::nano>(end - middle).count() / block);
    }
    const double workNs        = MedianNs(works);
    const double limitNs       = MedianNs(limits);
    state.counters["work_ns"]  = workNs;
    state.counters["limit_ns"] = limitNs;
    state.counters["ratio"]    = limitNs > 0 ? workNs / limitNs : 0;
}

// Arg as for BM_RedrawScreen.
void BM_RedrawAgainstLimit(benchmark::State& state) {
    PrepareRedrawLimit(state.range(0) == 1);
    SideBySide(
        state, 16, [] { RedrawScreen(); },
        [] {
            LimitRedraw();
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_RedrawAgainstLimit)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Each generation from the same start, as in BM_NextGeneration.
void BM_GenerationAgainstLimit(benchmark::State& state) {
    PrepareGeneration();
    SideBySide(
        state, 256,
        [] {
            Board = GenerationStart;
            NextGeneration();
            benchmark::DoNotOptimize(Board.Cells);
        },
        [] {
            Board = GenerationStart;
            LimitGeneration();
        });
}
BENCHMARK(BM_GenerationAgainstLimit)->Unit(benchmark::kMicrosecond);

// Drawing only: the key is there before the view waits for one.
void ShowPictureOnce() {
    KeyboardPush({0x1C, 13});
    ShowPicture();
    benchmark::DoNotOptimize(SurfacePixels());
}

void BM_ShowPicture(benchmark::State& state) {
    StartScreen(true, nullptr);
    RandomHalfFullBoard(3);
    for (auto _ : state) ShowPictureOnce();
}
BENCHMARK(BM_ShowPicture);

// The picture's limit: every pixel of it written once, in one pass, copied from the picture
// drawn beforehand.
uint8_t PictureAnswer[ScreenWidth * ScreenHeight];

void PreparePicture() {
    StartScreen(true, nullptr);
    RandomHalfFullBoard(3);
    ShowPictureOnce();
    std::memcpy(PictureAnswer, SurfacePixels(), sizeof PictureAnswer);
}

void LimitPicture() {
    std::memcpy(LimitScreen, PictureAnswer, sizeof LimitScreen);
    benchmark::DoNotOptimize(LimitScreen);
    benchmark::ClobberMemory();
}

void BM_PictureLimit(benchmark::State& state) {
    PreparePicture();
    for (auto _ : state) LimitPicture();
}
BENCHMARK(BM_PictureLimit);

void BM_PictureAgainstLimit(benchmark::State& state) {
    PreparePicture();
    SideBySide(state, 16, ShowPictureOnce, LimitPicture);
}
BENCHMARK(BM_PictureAgainstLimit)->Unit(benchmark::kMicrosecond);

// One pass of the inner loop with nothing changing, as the program spends its rest: the
// pointer polled over the field, the readout unchanged, every test missing.
void BM_RestingPass(benchmark::State& state) {
    const bool mouse = state.range(0) == 1;
    StartScreen(mouse, nullptr);
    RandomHalfFullBoard(4);
    if (mouse) HeadlessSetMouse(200, 200, 0);
    PointerX = PointerY = 200;
    RedrawScreen();
    for (auto _ : state) {
        PointerPoll();
        ShowPosition();
        PassButtons = uint8_t(PointerButtons);
        benchmark::DoNotOptimize(HitPicture());
        benchmark::DoNotOptimize(HitSave());
        ProbeColour = uint8_t(GetPixel(int16_t(PointerX - 1), int16_t(PointerY - 1)));
        RefreshWrapBorder();
        benchmark::DoNotOptimize(HitNextGeneration());
        benchmark::DoNotOptimize(HitExit() || CloseRequested());
        benchmark::DoNotOptimize(HitNewSeries());
    }
    state.SetLabel(mouse ? "mouse" : "keyboard");
}
BENCHMARK(BM_RestingPass)->Arg(1)->Arg(0);

std::string TempBoardPath() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::filesystem::temp_directory_path() / ("life50-bench-" + std::to_string(stamp)))
        .string();
}

// A save replaces the file atomically and flushes it to disk; the disk sets this figure.
void BM_WriteBoardFile(benchmark::State& state) {
    RandomHalfFullBoard(5);
    const std::string path = TempBoardPath();
    for (auto _ : state)
        if (WriteBoardPath(path.c_str(), Board) != 0) state.SkipWithError("cannot write");
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteBoardFile)->Unit(benchmark::kMicrosecond);

void BM_ReadBoardFile(benchmark::State& state) {
    RandomHalfFullBoard(6);
    const std::string path = TempBoardPath();
    if (WriteBoardPath(path.c_str(), Board) != 0) state.SkipWithError("cannot write");
    BoardType read{};
    for (auto _ : state) {
        if (ReadBoardPath(path.c_str(), read) != 0) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(read.Cells);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadBoardFile)->Unit(benchmark::kMicrosecond);

// A census of full-field soups at density 0.35 that rarely settle within --max 2000, so that each
// board costs about the same; arg: threads, each with 480 boards. Boards a second in the
// counter, on the wall clock.
constexpr uint64_t CensusBoardsEach = 480;

void BM_Census(benchmark::State& state) {
    CensusPlan plan;
    plan.Count = CensusBoardsEach * uint64_t(state.range(0));
    plan.Seed  = 1;
    ParseDensity("0.35", plan.Threshold);
    plan.Limit      = 2000;
    uint64_t boards = 0;
    for (auto _ : state)
        boards += RunCensus(
            plan, 0, plan.Count, int(state.range(0)),
            [](uint64_t, const std::vector<BoardFate>& fates) { benchmark::DoNotOptimize(fates); },
            [](uint64_t) { return false; });
    state.counters["boards_per_s"] =
        benchmark::Counter(double(boards), benchmark::Counter::kIsRate);
}
// One thread, then powers of two and every core.
std::vector<int> CensusThreadCounts() {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> counts;
    for (int threads = 1; threads < cores; threads *= 2) counts.push_back(threads);
    counts.push_back(cores);
    return counts;
}

void CensusThreads(benchmark::internal::Benchmark* census) {
    for (int threads : CensusThreadCounts()) census->Arg(threads);
}
BENCHMARK(BM_Census)->Apply(CensusThreads)->UseRealTime()->Unit(benchmark::kMillisecond);

// The census's fates on one thread against two other ways to the same fates, board by board:
// an independent census that hashes every generation's field into a table, and the search the
// census had before its marks (Brent's: a board saved at each power of two, then the start and
// P generations on stepped together); and the floor under any way that looks at every field,
// the limit's generations stepped in one call and nothing else. Arg: 0 the census, 1 the
// independent way, 2 Brent's, 3 the floor.
constexpr uint64_t MethodBoards = 480, MethodLimit = 2000;

// The independent way: a table of every field's hash and generation. The first hash seen again,
// at t after j, is checked by stepping the start to j and j + P; hashes alike on fields that
// differ (never met here) would go on. Each field's hash is its own: words rotated apart.
class HashEveryField {
public:
    explicit HashEveryField(uint64_t limit)
        : Slots(std::bit_ceil(2 * limit + 2)), Hashes(Slots), Times(Slots) {}

    BoardFate Fate(const BoardType& board, uint64_t limit) {
        std::fill(Hashes.begin(), Hashes.end(), 0);
        BoardFate fate;
        fate.Population0 = FieldPopulation(board);
        PackedBoard start, now;
        PackBoard(board, start);
        now = start;
        for (uint64_t t = 0; t <= limit; t++) {
            if (t > 0) PackedSteps(now, 1);
            const uint64_t hash = Hash(now) | 1; // 0 marks a free slot
            size_t slot         = size_t(hash >> 20) & (Slots - 1);
            for (; Hashes[slot] != 0; slot = (slot + 1) & (Slots - 1)) {
                if (Hashes[slot] != hash) continue;
                if (Confirmed(start, now, Times[slot], t, fate)) return fate;
            }
            Hashes[slot] = hash;
            Times[slot]  = t;
        }
        return fate;
    }

private:
    size_t Slots;
    std::vector<uint64_t> Hashes, Times;

    static uint64_t Hash(const PackedBoard& board) {
        uint64_t h = 0;
        for (int c = 1; c <= 50; c++) h ^= std::rotl(board.Columns[c] & PackedFieldRows, c);
        h *= 0x9E3779B97F4A7C15u;
        return h ^ h >> 29;
    }

    // The field at j is the field now, at t, and the one before j is not the one before t.
    static bool Confirmed(const PackedBoard& start, const PackedBoard& now, uint64_t j, uint64_t t,
                          BoardFate& fate) {
        PackedBoard before = start, at = start;
        if (j > 0) PackedSteps(before, j - 1);
        PackedSteps(at, j);
        if (!SameField(at, now)) return false;
        if (j > 0) {
            PackedBoard beforeT = before;
            PackedSteps(beforeT, t - j);
            if (SameField(before, beforeT)) return false;
        }
        fate.Transient   = j;
        fate.Period      = t - j;
        fate.PopulationT = PackedPopulation(at);
        fate.Kind        = fate.PopulationT == 0 ? Outcome::Dies
                           : fate.Period == 1    ? Outcome::Still
                                                 : Outcome::Period;
        return true;
    }
};

// The search before marks: Brent's, which needs up to 3 x limit generations to show no cycle.
BoardFate BrentFate(const BoardType& board, uint64_t limit) {
    BoardFate fate;
    fate.Population0 = FieldPopulation(board);
    CycleSearch search;
    PackBoard(board, search.Now);
    search.Saved = search.Now;
    CycleSearchSteps(search, 3 * limit);
    if (search.Period == 0) return fate;
    PackedBoard trail = search.Saved, lead;
    PackBoard(board, trail);
    lead = trail;
    PackedSteps(lead, search.Period);
    uint64_t t = 0;
    while (!SameField(trail, lead)) t += PackedStepsTogether(trail, lead, limit).Generations;
    if (t + search.Period > limit) return fate;
    fate.Transient   = t;
    fate.Period      = search.Period;
    fate.PopulationT = PackedPopulation(trail);
    fate.Kind        = fate.PopulationT == 0 ? Outcome::Dies
                       : fate.Period == 1    ? Outcome::Still
                                             : Outcome::Period;
    return fate;
}

bool SameFate(const BoardFate& a, const BoardFate& b) {
    return a.Kind == b.Kind && a.Transient == b.Transient && a.Period == b.Period &&
           a.Population0 == b.Population0 && a.PopulationT == b.PopulationT;
}

void BM_CensusMethods(benchmark::State& state) {
    CensusPlan plan;
    plan.Count = MethodBoards;
    plan.Seed  = 1;
    ParseDensity("0.35", plan.Threshold);
    plan.Limit = MethodLimit;
    std::vector<BoardType> boards(MethodBoards);
    for (uint64_t i = 0; i < MethodBoards; i++) MakeCensusBoard(plan, i, boards[i]);
    std::vector<BoardFate> census(MethodBoards);
    const std::atomic<bool> stop{false};
    for (uint64_t i = 0; i < MethodBoards; i++) FindFate(boards[i], plan.Limit, stop, census[i]);
    HashEveryField independent(plan.Limit);
    for (uint64_t i = 0; i < MethodBoards; i++)
        if (!SameFate(census[i], independent.Fate(boards[i], plan.Limit)) ||
            !SameFate(census[i], BrentFate(boards[i], plan.Limit)))
            state.SkipWithError(("the ways differ on board " + std::to_string(i)).c_str());
    for (auto _ : state)
        for (const BoardType& board : boards) {
            BoardFate fate;
            if (state.range(0) == 0) FindFate(board, plan.Limit, stop, fate);
            if (state.range(0) == 1) fate = independent.Fate(board, plan.Limit);
            if (state.range(0) == 2) fate = BrentFate(board, plan.Limit);
            if (state.range(0) == 3) {
                PackedBoard packed;
                PackBoard(board, packed);
                PackedSteps(packed, plan.Limit);
                fate.Population0 = PackedPopulation(packed);
            }
            benchmark::DoNotOptimize(fate);
        }
    state.counters["us_a_board"] =
        benchmark::Counter(double(MethodBoards) * double(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CensusMethods)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The console output as usual, and each benchmark's time per iteration kept for the summary:
// with repetitions its median, else its one run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    struct SideBySideRun {
        double Ratio, WorkNs, LimitNs;
    };
    std::map<std::string, double> Ns;
    std::map<std::string, SideBySideRun> SideBySide;   // by benchmark name
    std::map<std::string, std::vector<double>> Spread; // ratio, its quartiles, the two times

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const double ns        = run.GetAdjustedRealTime() * ToNs(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                Medians[name] = ns;
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                     Medians.count(name) == 0)
                Ns[name] = ns;
        }
        for (const auto& [name, ns] : Medians) Ns[name] = ns;
        for (const Run& run : runs) {
            const auto ratio  = run.counters.find("ratio");
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (ratio == run.counters.end() || (run.run_type != Run::RT_Iteration && !median))
                continue;
            SideBySide[run.run_name.str()] = {ratio->second, run.counters.at("work_ns"),
                                              run.counters.at("limit_ns")};
            if (run.counters.count("ratio_lo"))
                Spread[run.run_name.str()] = {
                    ratio->second, run.counters.at("ratio_lo"), run.counters.at("ratio_hi"),
                    run.counters.at("work_ns"), run.counters.at("limit_ns")};
        }
    }

private:
    std::map<std::string, double> Medians;

    static double ToNs(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
};

// The side-by-side runs, each with what its summary line calls it.
const std::pair<const char*, const char*> SideBySideNames[] = {
    {"BM_GenerationAgainstLimit", "NextGeneration"         },
    {"BM_RedrawAgainstLimit/1",   "RedrawScreen (mouse)"   },
    {"BM_RedrawAgainstLimit/0",   "RedrawScreen (keyboard)"},
    {"BM_PictureAgainstLimit",    "ShowPicture's drawing"  },
};

void PrintRatio(const SummaryReporter& r, const char* what, const char* a, const char* b) {
    const auto x = r.Ns.find(a);
    const auto y = r.Ns.find(b);
    if (x == r.Ns.end() || y == r.Ns.end() || y->second <= 0) return;
    std::printf("%-44s %8.3f  (%s %.0f ns / %s %.0f ns)\n", what, x->second / y->second, a,
                x->second, b, y->second);
}

// The census on each thread count against one thread: N threads should give at least 0.8 x N.
void PrintCensusScaling(const SummaryReporter& r) {
    const auto one = r.Ns.find("BM_Census/1/real_time");
    if (one == r.Ns.end()) return;
    for (int threads : CensusThreadCounts()) {
        if (threads == 1) continue;
        const auto run = r.Ns.find("BM_Census/" + std::to_string(threads) + "/real_time");
        if (run == r.Ns.end() || run->second <= 0) continue;
        // Each thread has the boards one thread has alone: the same time is a speed-up of N.
        const double speedup = threads * one->second / run->second;
        std::printf("%-44s %8.3f  (%.1fx: %.0f / %.0f boards a second)\n",
                    ("census on " + std::to_string(threads) + " threads over N x one").c_str(),
                    speedup / threads, speedup,
                    1e9 * double(CensusBoardsEach * threads) / run->second,
                    1e9 * double(CensusBoardsEach) / one->second);
    }
}

// The census's board against the other ways on one thread, at the same limit.
void PrintCensusMethods(const SummaryReporter& r) {
    const auto census = r.Ns.find("BM_CensusMethods/0");
    const auto plain  = r.Ns.find("BM_CensusMethods/1");
    const auto brent  = r.Ns.find("BM_CensusMethods/2");
    if (census == r.Ns.end() || plain == r.Ns.end() || brent == r.Ns.end()) return;
    const double board = 1e-3 / double(MethodBoards); // ns a run to us a board
    std::printf("%-44s %8.3f  (%.1f us / %.1f us a board, --max %llu)\n",
                "census board over hashing every field", census->second / plain->second,
                census->second * board, plain->second * board,
                static_cast<unsigned long long>(MethodLimit));
    std::printf("%-44s %8.3f  (%.1f us a board)\n", "Brent's search over hashing every field",
                brent->second / plain->second, brent->second * board);
    if (const auto floor = r.Ns.find("BM_CensusMethods/3"); floor != r.Ns.end())
        std::printf("%-44s %8.3f  (%.1f us a board)\n", "census board over the limit's steps alone",
                    census->second / floor->second, floor->second * board);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::puts("");
    PrintRatio(reporter, "generation over a redraw (mouse)", "BM_NextGeneration",
               "BM_RedrawScreen/1");
    if (const auto step = reporter.Ns.find("BM_PackedStep"); step != reporter.Ns.end())
        std::printf("%-44s %8.1f  (%.0f ns a generation)\n",
                    "packed generations a second, one a call, M", 1e3 / step->second, step->second);
    PrintKernelSummary(reporter.Ns);
#if defined(LIFE50_STEPPER_BENCH)
    PrintStepperSummary(reporter.Spread);
#endif
    for (const auto& [name, what] : SideBySideNames) {
        const auto run = reporter.SideBySide.find(name);
        if (run == reporter.SideBySide.end()) continue;
        std::printf("%-44s %8.3f  (side by side: %.0f ns / %.0f ns)\n",
                    (std::string(what) + " over its limit case").c_str(), run->second.Ratio,
                    run->second.WorkNs, run->second.LimitNs);
    }
    PrintCensusScaling(reporter);
    PrintCensusMethods(reporter);
    return 0;
}
