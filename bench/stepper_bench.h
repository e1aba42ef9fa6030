// stepper_bench.h -- the kernel and life50-board run against the bench's own stepper, side by side
#pragma once

#include <map>
#include <string>
#include <vector>

// One line each from the side-by-side runs' counters (by benchmark name: the median ratio,
// its quartiles, and the two medians in nanoseconds a generation).
void PrintStepperSummary(const std::map<std::string, std::vector<double>>& counters);
