// kernel_portable.cpp -- the kernel in two-word vectors, which every target has or emulates
#include "automaton/kernel.h"

namespace {
struct PortableOps : VectorOps<TwoWords, 2, PortableOps> {};
} // namespace

const KernelCalls PortableKernel = {Kernel<PortableOps>::Run, Kernel<PortableOps>::RunTogether,
                                    Kernel<PortableOps>::RunMarked};
