// packed.cpp -- the board as bits, a column a word, and the kernel path that steps it
#include "automaton/packed.h"

#include "automaton/kernel.h"

#include <bit>
#include <cstdlib>
#include <cstring>

// A column's 52 rows are its low 52 bits, row 1 in bit 0; a neighbour above is the bit below.
void PackBoard(const BoardType& board, PackedBoard& packed) {
    for (int c = 0; c < BoardSize; ++c) {
        uint64_t column = 0;
        // Only a byte equal to 1 sets its bit: a 2 packs as 0, so callers whose field may hold
        // such bytes take one generation by the byte rule first.
        for (int r = 0; r < BoardSize; ++r)
            column |= uint64_t(board.Cells[BoardSize * c + r] == 1) << r;
        packed.Columns[c] = column;
    }
}

void UnpackBoard(const PackedBoard& packed, BoardType& board) {
    // Counted from 1 here, from 0 in the packed board: cell (2, 3) is bit 2 of Columns[1].
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            // Corners keep the bytes they had, since a corner byte other than 0 and 1 was lost in
            // packing.
            const bool corner = (c == 1 || c == BoardSize) && (r == 1 || r == BoardSize);
            if (!corner) board(c, r) = uint8_t(packed.Columns[c - 1] >> (r - 1) & 1);
        }
}

// The ring and corners are not looked at, so true promises nothing about their bytes.
bool FieldIsBits(const BoardType& board) {
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r)
            if (board(c, r) > 1) return false;
    return true;
}

bool SameField(const PackedBoard& a, const PackedBoard& b) {
    uint64_t differ = 0;
    // Columns 0 and 51 and the ring's rows are left out, so boards that differ only in the ring
    // count as the same.
    for (int c = 1; c <= 50; ++c) differ |= (a.Columns[c] ^ b.Columns[c]) & PackedFieldRows;
    return differ == 0;
}

int PackedPopulation(const PackedBoard& packed) {
    int population = 0;
    for (int c = 1; c <= 50; ++c) population += std::popcount(packed.Columns[c] & PackedFieldRows);
    return population;
}

bool KernelPathRuns(KernelPath path) {
#if defined(LIFE50_WIDE_KERNELS)
    if (path == KernelPath::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
    if (path == KernelPath::Avx2) return __builtin_cpu_supports("avx2");
#endif
    return path == KernelPath::Portable;
}

const char* KernelPathName(KernelPath path) {
    switch (path) {
    case KernelPath::Avx512:
        return "avx512";
    case KernelPath::Avx2:
        return "avx2";
    case KernelPath::Portable:
        break;
    }
    return "portable";
}

// A null or unknown name, or a path this processor cannot run, falls through to the widest that
// runs.
KernelPath KernelPathNamed(const char* named) {
    for (KernelPath path : KernelPaths)
        if (named && std::strcmp(named, KernelPathName(path)) == 0 && KernelPathRuns(path))
            return path;
    KernelPath widest = KernelPath::Portable;
    // The last path that runs wins, so KernelPaths has to go from narrowest to widest.
    for (KernelPath path : KernelPaths)
        if (KernelPathRuns(path)) widest = path;
    return widest;
}

KernelPath ChosenKernelPath() {
    // The environment is read once, at the first call; later changes to it have no effect.
    static const KernelPath chosen = KernelPathNamed(std::getenv("LIFE50_KERNEL"));
    return chosen;
}

// The processor is not checked here: a wide path must have passed KernelPathRuns first.
static const KernelCalls& CallsOf(KernelPath path) {
    switch (path) {
#if defined(LIFE50_WIDE_KERNELS)
    case KernelPath::Avx512:
        return Avx512Kernel;
    case KernelPath::Avx2:
        return Avx2Kernel;
#endif
    default:
        return PortableKernel;
    }
}

StepsTaken PackedStepsOn(KernelPath path, PackedBoard& packed, uint64_t count,
                         const PackedBoard* watch) {
    StepsTaken taken;
    taken.Generations = CallsOf(path).Steps(packed, count, watch, taken.Met);
    return taken;
}

// Generations counts the steps of one board, so the work done is twice that.
StepsTaken PackedStepsTogetherOn(KernelPath path, PackedBoard& a, PackedBoard& b, uint64_t count) {
    StepsTaken taken;
    taken.Generations = CallsOf(path).Together(a, b, count, taken.Met);
    return taken;
}

StepsTaken PackedStepsTogether(PackedBoard& a, PackedBoard& b, uint64_t count) {
    return PackedStepsTogetherOn(ChosenKernelPath(), a, b, count);
}

void PackedSteps(PackedBoard& packed, uint64_t count) {
    PackedStepsOn(ChosenKernelPath(), packed, count, nullptr);
}

StepsTaken PackedStepsUntil(PackedBoard& packed, uint64_t count, const PackedBoard& watch) {
    return PackedStepsOn(ChosenKernelPath(), packed, count, &watch);
}

// Generations may fall short of count, and a mark has no flag of its own: callers test Hash
// against marks.
MarkedSteps PackedStepsMarkedOn(KernelPath path, PackedBoard& packed, uint64_t count,
                                const PackedBoard& watch, uint64_t marks) {
    MarkedSteps taken;
    taken.Generations = CallsOf(path).Marked(packed, count, watch, marks, taken.Hash, taken.Met);
    return taken;
}

MarkedSteps PackedStepsMarked(PackedBoard& packed, uint64_t count, const PackedBoard& watch,
                              uint64_t marks) {
    return PackedStepsMarkedOn(ChosenKernelPath(), packed, count, watch, marks);
}

uint64_t FieldHash(const PackedBoard& packed) {
    uint64_t sum = 0;
    for (int c = 1; c <= 50; ++c) {
        const uint64_t keyed = (packed.Columns[c] & PackedFieldRows) ^ FieldHashKey(c);
        // Halves 3 and 5 add 15. A product of two 32-bit halves fits in 64 bits, and the sum
        // wraps, so the order of the columns' terms does not matter.
        sum += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
    }
    return MixFieldHash(sum);
}
