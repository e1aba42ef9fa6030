// kernel_avx2.cpp -- the kernel on 256-bit registers: the board in thirteen, four columns each
#include "automaton/kernel.h"

namespace {
struct Avx2Ops : VectorOps<FourWords, 4, Avx2Ops> {};
} // namespace

const KernelCalls Avx2Kernel = {Kernel<Avx2Ops>::Run, Kernel<Avx2Ops>::RunTogether,
                                Kernel<Avx2Ops>::RunMarked};
