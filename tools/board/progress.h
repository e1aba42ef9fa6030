// progress.h -- a progress bar on standard error for long commands, only for a person watching
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// "[####    ]  50% 500/1000" in at most columns - 1 characters (the last column is left free,
// so that a terminal never wraps the line); the bar shrinks first, then the figures go.
// A note (the rate and the time left) follows the figures and is the first to go.
std::string ProgressLine(uint64_t done, uint64_t total, int columns, const std::string& note = "");
// "1234 boards/s, 0:42 left": the rate since the start and the time the rest takes at it.
std::string RateNote(uint64_t done, uint64_t total, double seconds, const std::string& unit);

// Shown after a second, redrawn at most ten times a second to the terminal's width at that
// moment, wiped by Finish; nothing at all when standard error is not a terminal.
struct ProgressBar {
    bool Enabled = false;
    int Width    = 0; // characters of the line last drawn, 0 when none is shown
    std::chrono::steady_clock::time_point Start;
    std::chrono::steady_clock::time_point Drawn;

    ProgressBar();
    void Update(uint64_t done, uint64_t total, const std::string& unit = ""); // unit: with rate
    void Finish();
};
