// stepper_bench.cpp -- the kernel and life50-board run side by side with a stepper of the bench's
// own
#include "bench/stepper_bench.h"

#include "automaton/packed.h"
#include "bench/stepper/stepper.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr uint64_t Chunk = 1000; // generations a call, as BM_KernelPath

// Every field cell alive with even odds, ring and corners too, as a file's bytes.
std::vector<uint8_t> SoupBytes(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(2704);
    for (uint8_t& byte : bytes) byte = uint8_t(random() & 1);
    return bytes;
}

StepperBoard StepperBoardOf(const std::vector<uint8_t>& bytes) {
    StepperBoard board{};
    for (int r = 0; r < 52; ++r)
        for (int c = 0; c < 52; ++c) board.Rows[r] |= uint64_t(bytes[52 * r + c] == 1) << c;
    return board;
}

PackedBoard PackedBoardOf(const std::vector<uint8_t>& bytes) {
    PackedBoard board{};
    for (int r = 0; r < 52; ++r)
        for (int c = 0; c < 52; ++c) board.Columns[c] |= uint64_t(bytes[52 * r + c] == 1) << r;
    return board;
}

// The kernel's path and the stepper's of the same width: 0 AVX2, 1 AVX-512.
KernelPath KernelOfWidth(int64_t width) {
    return width == 1 ? KernelPath::Avx512 : KernelPath::Avx2;
}
StepperWidth StepperOfWidth(int64_t width) {
    return width == 1 ? StepperWidth::Avx512 : StepperWidth::Avx2;
}

double MedianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// Medians of each side and of the pairs' ratios, with the pairs' quartiles for the spread (a
// pair that the machine's other work cut into lies outside them).
void Counters(benchmark::State& state, const std::vector<double>& ours,
              const std::vector<double>& theirs) {
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / theirs[i]);
    std::sort(ratios.begin(), ratios.end());
    state.counters["work_ns"]  = MedianOf(ours);
    state.counters["limit_ns"] = MedianOf(theirs);
    state.counters["ratio"]    = MedianOf(ratios);
    state.counters["ratio_lo"] = ratios[ratios.size() / 4];
    state.counters["ratio_hi"] = ratios[ratios.size() * 3 / 4];
}

// The kernel's path and the stepper's in alternating blocks of calls, each a thousand
// generations with the repeat check on (a watched field never met): the time a generation.
void BM_KernelAgainstStepper(benchmark::State& state) {
    const KernelPath path    = KernelOfWidth(state.range(0));
    const StepperWidth width = StepperOfWidth(state.range(0));
    if (!KernelPathRuns(path) || !StepperRuns(width)) {
        state.SkipWithError((std::string("skipped: no ") + KernelPathName(path)).c_str());
        return;
    }
    const std::vector<uint8_t> soup = SoupBytes(7);
    PackedBoard packed              = PackedBoardOf(soup), packedWatch{};
    StepperBoard rows               = StepperBoardOf(soup), rowsWatch{};
    packedWatch.Columns[20]         = 1 << 5;
    rowsWatch.Rows[5]               = 1 << 20;
    using Clock                     = std::chrono::steady_clock;
    constexpr int Block             = 20;
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < Block; ++i)
            benchmark::DoNotOptimize(PackedStepsOn(path, packed, Chunk, &packedWatch));
        const auto middle = Clock::now();
        for (int i = 0; i < Block; ++i) {
            bool met = false;
            benchmark::DoNotOptimize(StepperSteps(width, rows, Chunk, &rowsWatch, met));
        }
        const auto end = Clock::now();
        ours.push_back(std::chrono::duration<double, std::nano>(middle - start).count() /
                       (Block * Chunk));
        theirs.push_back(std::chrono::duration<double, std::nano>(end - middle).count() /
                         (Block * Chunk));
    }
    Counters(state, ours, theirs);
    state.SetLabel(KernelPathName(path));
}
BENCHMARK(BM_KernelAgainstStepper)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A program run to its end: the processor time it took, or a negative time when it failed.
double ProcessSeconds(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// life50-board run and the stepper's program on the same half-full soup, N generations,
// whole processes in turn; both must write the same bytes. Their processor time a
// generation.
void BM_RunAgainstStepper(benchmark::State& state) {
    if (!StepperRuns(StepperWidth::Avx512) || !KernelPathRuns(KernelPath::Avx512)) {
        state.SkipWithError("skipped: no avx512");
        return;
    }
    const std::string count = std::to_string(state.range(0));
    const auto folder =
        std::filesystem::temp_directory_path() / ("life50-bench-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string soup = (folder / "soup.l50").string();
    const std::string ours = (folder / "ours.l50").string();
    const std::string mine = (folder / "stepper.l50").string();
    {
        const std::vector<uint8_t> bytes = SoupBytes(50);
        std::ofstream(soup, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<double> board, stepper;
    for (auto _ : state) {
        const double a = ProcessSeconds({LIFE50_BOARD_TOOL, "run", count, soup, ours});
        const double b = ProcessSeconds({LIFE50_STEPPER_TOOL, count, soup, mine});
        if (a < 0 || b < 0 || FileBytes(ours) != FileBytes(mine)) {
            state.SkipWithError("the two runs failed or wrote different bytes");
            break;
        }
        board.push_back(a * 1e9 / double(state.range(0)));
        stepper.push_back(b * 1e9 / double(state.range(0)));
    }
    std::filesystem::remove_all(folder);
    if (!board.empty()) Counters(state, board, stepper);
}
BENCHMARK(BM_RunAgainstStepper)->Arg(10000000)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

void PrintStepperSummary(const std::map<std::string, std::vector<double>>& counters) {
    const std::pair<const char*, const char*> lines[] = {
        {"BM_KernelAgainstStepper/1",                   "kernel avx512 over the stepper's avx512"},
        {"BM_KernelAgainstStepper/0",                   "kernel avx2 over the stepper's avx2"    },
        {"BM_RunAgainstStepper/10000000/iterations:15",
         "run 10000000, whole processes, over the stepper's"                                     },
    };
    for (const auto& [name, what] : lines) {
        const auto run = counters.find(name);
        if (run == counters.end() || run->second.size() < 5) continue;
        const std::vector<double>& c = run->second; // ratio, quartiles, ours, theirs
        std::printf("%-52s %6.3f  (side by side, quartiles %.3f-%.3f: %.2f / %.2f ns a "
                    "generation)\n",
                    what, c[0], c[1], c[2], c[3], c[4]);
    }
}
