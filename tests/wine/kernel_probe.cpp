// kernel_probe.cpp -- the kernel paths of the Windows build run where it runs (under wine):
// each path this processor has against the portable one, on the same boards
#include "automaton/packed.h"

#include <cstdio>
#include <random>

namespace {

constexpr int Boards      = 24;
constexpr int Generations = 1000;

PackedBoard RandomBoard(std::mt19937_64& random) {
    PackedBoard board;
    for (uint64_t& column : board.Columns) column = random() & ColumnRows;
    return board;
}

// The board and a second one run side by side on path, as long runs and fates run them.
bool SameAsPortable(KernelPath path) {
    std::mt19937_64 random(50);
    for (int i = 0; i < Boards; ++i) {
        const PackedBoard start = RandomBoard(random), other = RandomBoard(random);
        PackedBoard a = start, b = start, c = start, d = other, e = start, f = other;
        PackedStepsOn(path, a, Generations, nullptr);
        PackedStepsOn(KernelPath::Portable, b, Generations, nullptr);
        const StepsTaken wide     = PackedStepsTogetherOn(path, c, d, Generations);
        const StepsTaken portable = PackedStepsTogetherOn(KernelPath::Portable, e, f, Generations);
        if (!(a == b) || !(c == e) || !(d == f) || wide.Generations != portable.Generations ||
            wide.Met != portable.Met)
            return false;
    }
    return true;
}

} // namespace

int main() {
    int status = 0;
    for (const KernelPath path : KernelPaths) {
        if (!KernelPathRuns(path)) continue;
        const bool same = SameAsPortable(path);
        std::printf("%s: %d boards, %d generations each, %s\n", KernelPathName(path), Boards,
                    Generations,
                    same ? "as the portable path" : "DIFFERENT from the portable path");
        if (!same) status = 1;
    }
    std::printf("chosen: %s\n", KernelPathName(ChosenKernelPath()));
    return status;
}
