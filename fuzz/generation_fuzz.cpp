// generation_fuzz.cpp -- any bits as a board: byte, packed and long-run generations agree
#include "automaton/board.h"
#include "automaton/longrun.h"
#include "automaton/packed.h"
#include "fuzz/require.h"
#include "tests/support/plainboard.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static BoardType ReferencePasses(BoardType board, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) board = PlainBoardPass(board);
    return board;
}

static bool SameField(const BoardType& a, const BoardType& b) {
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r)
            if (a(c, r) != b(c, r)) return false;
    return true;
}

static bool Same(const BoardType& a, const BoardType& b) {
    return std::memcmp(a.Cells, b.Cells, sizeof a.Cells) == 0;
}

// The first 338 bytes are the board's 2704 cells as bits; then pairs of (offset, value) bytes
// put other bytes in; a last odd byte alone is how many passes to check.
static void ReadBoard(const uint8_t* data, size_t size, BoardType& board, int& passes) {
    std::memset(board.Cells, 0, sizeof board.Cells);
    const size_t bits = size < 338 ? size : 338;
    for (size_t i = 0; i < bits * 8; ++i) board.Cells[i] = data[i / 8] >> (i % 8) & 1;
    size_t at = bits;
    for (; at + 1 < size; at += 2)
        board.Cells[(data[at] * 11 + at) % sizeof board.Cells] = data[at + 1];
    passes = at < size ? 1 + data[at] % 8 : 3;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BoardType start;
    int passes;
    ReadBoard(data, size, start, passes);

    // NextGeneration on the board as it stands, ring and all.
    Board = start;
    std::memset(OldBoard.Cells, 0x5A, sizeof OldBoard.Cells);
    NextGeneration();
    Require(Same(Board, PlainBoardGeneration(start)), "NextGeneration differs from the rule");
    Require(Same(OldBoard, start), "the snapshot differs");

    // Passes of the main loop: bytes, and bits the chosen and the portable way once the field
    // holds only 0 and 1.
    BoardType reference = start;
    Board               = start;
    PackedBoard wide, plain, first;
    for (int pass = 1; pass <= passes; ++pass) {
        reference = PlainBoardPass(reference);
        RefreshWrapBorder();
        NextGeneration();
        Require(Same(Board, reference), "a pass differs from the reference");
        if (pass == 1) {
            PackBoard(Board, wide);
            plain = first = wide;
            continue;
        }
        PackedSteps(wide, 1);
        PackedStepsOn(KernelPath::Portable, plain, 1, nullptr);
        Require(wide == plain, "the two packed steps differ");
        BoardType unpacked = Board;
        UnpackBoard(wide, unpacked);
        Require(Same(unpacked, reference), "a packed pass differs from the reference");
    }

    // The same passes after the first in one call of each kernel path the processor has.
    for (KernelPath path : KernelPaths) {
        if (passes < 2 || !KernelPathRuns(path)) continue;
        PackedBoard packed = first;
        PackedStepsOn(path, packed, uint64_t(passes - 1), nullptr);
        BoardType unpacked = reference;
        UnpackBoard(packed, unpacked);
        Require(Same(unpacked, reference), "a kernel path's passes differ from the reference");
    }

    // A long run of those passes, and the fate: what it claims holds when stepped, and a run
    // far past the cycle is the board a whole number of periods nearer.
    Board = start;
    LongRun run;
    StartLongRun(run, uint64_t(passes));
    while (!AdvanceLongRun(run, 3)) {
    }
    FinishLongRun(run);
    Require(Same(Board, reference), "a long run differs from the passes");

    constexpr uint64_t Limit = 24;
    Board                    = start;
    FateSearch fate;
    StartFateSearch(fate, Limit);
    while (!AdvanceFateSearch(fate, 5)) {
    }
    if (!fate.Found) return 0;
    const uint64_t t = fate.Transient, p = fate.Period;
    Require(t + p <= Limit, "a fate past the limit");
    Require(SameField(ReferencePasses(start, t), ReferencePasses(start, t + p)),
            "the field at T is not the field at T + P");
    Require(t == 0 || !SameField(ReferencePasses(start, t - 1), ReferencePasses(start, t - 1 + p)),
            "the field at T - 1 repeats too");
    for (uint64_t shorter = 1; shorter < p; ++shorter)
        Require(!SameField(ReferencePasses(start, t), ReferencePasses(start, t + shorter)),
                "a shorter period");
    const uint64_t far = (uint64_t(1) << 63) - 1 - uint64_t(passes);
    Board              = start;
    StartLongRun(run, far);
    while (!AdvanceLongRun(run, 1000)) {
    }
    FinishLongRun(run);
    Require(Same(Board, ReferencePasses(start, t + 1 + (far - t - 1) % p)),
            "a run past the cycle differs");
    return 0;
}
