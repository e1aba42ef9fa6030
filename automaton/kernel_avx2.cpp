// kernel_avx2.cpp -- the kernel on 256-bit registers: the board in thirteen, four columns each
#include "automaton/kernel.h"

namespace {
struct Avx2Ops : VectorOps<FourWords, 4, Avx2Ops> {};
} // namespace

uint64_t PackedStepsAvx2(PackedBoard& board, uint64_t count, const PackedBoard* watch, bool& met) {
    return Kernel<Avx2Ops>::Run(board, count, watch, met);
}

uint64_t PackedStepsTogetherAvx2(PackedBoard& a, PackedBoard& b, uint64_t count, bool& met) {
    return Kernel<Avx2Ops>::RunTogether(a, b, count, met);
}
