// kernel_bench.cpp -- the packed kernel's paths and a whole long run, against their bound
#include "bench/kernel_bench.h"

#include "automaton/kernel.h"
#include "automaton/longrun.h"
#include "automaton/packed.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr uint64_t Chunk = 1000; // generations a call

PackedBoard HalfFull(unsigned seed) {
    std::mt19937 random(seed);
    BoardType board{};
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) board(c, r) = uint8_t(random() & 1);
    PackedBoard packed;
    PackBoard(board, packed);
    return packed;
}

// The kernel alone on one core, its repeat check on (a watched field never met), as the
// cycle search runs it: the time a generation.
void BM_KernelPath(benchmark::State& state) {
    const auto path = KernelPath(state.range(0));
    if (!KernelPathRuns(path)) {
        state.SkipWithError((std::string("skipped: no ") + KernelPathName(path)).c_str());
        return;
    }
    PackedBoard packed = HalfFull(7);
    PackedBoard watch{};
    watch.Columns[20] = 1 << 5; // one live cell: a half-full field does not come to it
    for (auto _ : state) {
        const StepsTaken taken = PackedStepsOn(path, packed, Chunk, &watch);
        benchmark::DoNotOptimize(taken);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * Chunk));
    state.SetLabel(KernelPathName(path));
}
BENCHMARK(BM_KernelPath)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// life50-board run's whole work on a field that does not repeat: a million generations, the
// cycle search and its saves included.
void BM_LongRunMillion(benchmark::State& state) {
    const PackedBoard start = HalfFull(3);
    for (auto _ : state) {
        UnpackBoard(start, Board);
        LongRun run;
        StartLongRun(run, 1000000);
        while (!AdvanceLongRun(run, 1 << 20)) {
        }
        benchmark::DoNotOptimize(run.Search.Now);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * 1000000));
}
BENCHMARK(BM_LongRunMillion)->Unit(benchmark::kMillisecond);

// The vector instructions a generation asks of a path: the kernel run on counting operations.
// A three-input operation is one instruction where the path has a ternary one (AVX-512's
// vpternlogq) and its two-input steps elsewhere; moves between registers are not counted.
uint64_t Counted = 0;
template <typename Vector, int Width, bool Ternary>
struct CountingOps : VectorOps<Vector, Width, CountingOps<Vector, Width, Ternary>> {
    using Base = VectorOps<Vector, Width, CountingOps>;
    using V    = Vector;
    static constexpr int Three(int twoInput) { return Ternary ? 1 : twoInput; }
    static V And(V a, V b) { return Counted += 1, Base::And(a, b); }
    static V Or(V a, V b) { return Counted += 1, Base::Or(a, b); }
    static V Xor(V a, V b) { return Counted += 1, Base::Xor(a, b); }
    static V Or3(V a, V b, V c) { return Counted += Three(2), Base::Or3(a, b, c); }
    static V Xor3(V a, V b, V c) { return Counted += Three(2), Base::Xor3(a, b, c); }
    static V Maj(V a, V b, V c) { return Counted += Three(4), Base::Maj(a, b, c); }
    static V OrAnd(V a, V b, V c) { return Counted += Three(2), Base::OrAnd(a, b, c); }
    static V OneTwo(V m, V o, V c) { return Counted += Three(2), Base::OneTwo(m, o, c); }
    static V ShiftLeft(V a, int n) { return Counted += 1, Base::ShiftLeft(a, n); }
    static V ShiftRight(V a, int n) { return Counted += 1, Base::ShiftRight(a, n); }
    static V RotateUp(V a) { return Counted += 1, Base::RotateUp(a); }
    static V RotateDown(V a) { return Counted += 1, Base::RotateDown(a); }
    // A lane put into another vector: one masked permute with AVX-512, a permute and a blend
    // elsewhere.
    template <int To, int From> static V Insert(V a, V b) {
        return Counted += Ternary ? 1 : 2, Base::template Insert<To, From>(a, b);
    }
    // With AVX-512 a masked ternary step; elsewhere the xor, the or and, for some lanes only,
    // an and.
    template <unsigned Lanes> static V OrXorLanes(V acc, V a, V b) {
        constexpr bool all = Lanes == (1u << Width) - 1;
        return Counted += Ternary ? 1 : all ? 2 : 3, Base::template OrXorLanes<Lanes>(acc, a, b);
    }
    static bool IsZeroUnder(V a, V mask) { return Counted += 1, Base::IsZeroUnder(a, mask); }
};

typedef uint64_t EightWords __attribute__((vector_size(64)));

// The difference of two runs a block of seven generations apart (one of them making every
// wrap again), so that the loads before and the stores after cancel; a generation's share.
template <typename Ops> double InstructionsAGeneration() {
    PackedBoard watch{};
    watch.Columns[20] = 1 << 5;
    bool met          = false;
    uint64_t runs[2];
    for (int i = 0; i < 2; ++i) {
        PackedBoard packed = HalfFull(7);
        Counted            = 0;
        Kernel<Ops>::Run(packed, uint64_t(7 * i) + 1, &watch, met);
        runs[i] = Counted;
    }
    return double(runs[1] - runs[0]) / 7;
}

double PathInstructions(KernelPath path) {
    switch (path) {
    case KernelPath::Avx512:
        return InstructionsAGeneration<CountingOps<EightWords, 8, true>>();
    case KernelPath::Avx2:
        return InstructionsAGeneration<CountingOps<FourWords, 4, false>>();
    case KernelPath::Portable:
        break;
    }
    return InstructionsAGeneration<CountingOps<TwoWords, 2, false>>();
}

// The core's cycle in nanoseconds, from a chain of dependent additions (one a cycle); 0 where
// there is no way to write one that the compiler keeps.
double CycleNs() {
#if defined(__x86_64__)
    using Clock         = std::chrono::steady_clock;
    constexpr int Steps = 100000000;
    uint64_t x          = 0;
    const auto start    = Clock::now();
    for (int i = 0; i < Steps / 10; ++i)
        asm volatile("add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
                     "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
                     : "+r"(x));
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return ns / Steps;
#else
    return 0;
#endif
}

} // namespace

void PrintKernelSummary(const std::map<std::string, double>& ns) {
    // A modern core issues about four vector instructions a cycle; a path's bound is its
    // instructions at that rate.
    constexpr double IssuedACycle = 4;
    const double cycle            = CycleNs();
    for (KernelPath path : KernelPaths) {
        const auto run = ns.find("BM_KernelPath/" + std::to_string(int(path)));
        if (run == ns.end()) continue;
        if (!KernelPathRuns(path)) {
            std::printf("kernel %-9s skipped: this processor has not got it\n",
                        KernelPathName(path));
            continue;
        }
        const double gen          = run->second / Chunk;
        const double instructions = PathInstructions(path);
        const double bound        = instructions / IssuedACycle * cycle;
        std::printf("kernel %-9s %6.1f ns a generation, one core; %.0f vector instructions, "
                    "bound %.1f ns at four a cycle: %.2f x the bound\n",
                    KernelPathName(path), gen, instructions, bound, bound > 0 ? gen / bound : 0);
    }
    if (const auto run = ns.find("BM_LongRunMillion"); run != ns.end())
        std::printf("run of a million generations, %s path   %6.1f ns a generation, one core\n",
                    KernelPathName(ChosenKernelPath()), run->second / 1e6);
    if (cycle > 0) std::printf("core clock, from dependent additions       %.2f GHz\n", 1 / cycle);
}
