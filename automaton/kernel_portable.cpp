// kernel_portable.cpp -- the kernel in two-word vectors, which every target has or emulates
#include "automaton/kernel.h"

namespace {
struct PortableOps : VectorOps<TwoWords, 2, PortableOps> {};
} // namespace

uint64_t PackedStepsPortable(PackedBoard& board, uint64_t count, const PackedBoard* watch,
                             bool& met) {
    return Kernel<PortableOps>::Run(board, count, watch, met);
}

uint64_t PackedStepsTogetherPortable(PackedBoard& a, PackedBoard& b, uint64_t count, bool& met) {
    return Kernel<PortableOps>::RunTogether(a, b, count, met);
}
