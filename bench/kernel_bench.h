// kernel_bench.h -- the kernel's benchmarks, registered on their own, and their summary lines
#pragma once

#include <map>
#include <string>

// Each kernel path's time a generation against its instruction bound, from the runs' times
// (nanoseconds an iteration, by benchmark name).
void PrintKernelSummary(const std::map<std::string, double>& ns);
