// progress.cpp -- the progress bar: fitted to the terminal's width and wiped when done
#include "tools/board/progress.h"

#include "platform/dos/stream.h"
#include "tools/board/terminal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

constexpr int MinimumBar = 4; // narrower than this, the bar is left out

std::string ProgressLine(uint64_t done, uint64_t total, int columns, const std::string& note) {
    const int room = columns - 1;
    // More done than the total (a caller's estimate fell short) shows as a full bar.
    const double share =
        total == 0 ? 1.0 : std::min(static_cast<double>(done) / static_cast<double>(total), 1.0);
    const int percent   = static_cast<int>(100.0 * share);
    std::string figures = (percent < 100 ? percent < 10 ? "  " : " " : "") +
                          std::to_string(percent) + "% " + std::to_string(done) + "/" +
                          std::to_string(total);
    if (!note.empty() && int(figures.size() + note.size()) + 1 + 3 + MinimumBar <= room)
        figures += " " + note;
    const int bar = room - static_cast<int>(figures.size()) - 3; // "[", "] "
    if (bar < MinimumBar) return figures.substr(0, room > 0 ? static_cast<size_t>(room) : 0);
    const int full = static_cast<int>(share * bar);
    // Appended piece by piece: GCC 12 at -O3 takes the chain of + for an overlapping copy.
    std::string line = "[";
    line.append(full, '#').append(bar - full, ' ').append("] ").append(figures);
    return line;
}

ProgressBar::ProgressBar()
    : Enabled(StandardErrorIsTerminal()), Start(std::chrono::steady_clock::now()), Drawn(Start) {}

// "M:SS", or "H:MM:SS" from an hour on.
static std::string ClockText(uint64_t seconds) {
    const auto two = [](uint64_t n) { return std::to_string(100 + n).substr(1); };
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" +
               two(seconds % 60);
    return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

std::string RateNote(uint64_t done, uint64_t total, double seconds, const std::string& unit) {
    if (seconds <= 0 || done == 0) return "";
    const double rate = double(done) / seconds;
    std::string note  = std::to_string(static_cast<uint64_t>(rate)) + " " + unit + "/s";
    if (done >= total) return note;
    return note + ", " +
           ClockText(static_cast<uint64_t>(std::llround(double(total - done) / rate))) + " left";
}

void ProgressBar::Update(uint64_t done, uint64_t total, const std::string& unit) {
    using namespace std::chrono_literals;
    if (!Enabled) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - Start < 1s || now - Drawn < 100ms) return;
    Drawn             = now;
    const int columns = StandardErrorColumns();
    const std::string note =
        unit.empty()
            ? ""
            : RateNote(done, total, std::chrono::duration<double>(now - Start).count(), unit);
    const std::string line = ProgressLine(done, total, columns, note);
    // What is left of a wider line before (fewer digits, a narrower terminal) is blanked.
    const int shown = std::min(Width, columns - 1);
    const int tail  = std::max(shown - static_cast<int>(line.size()), 0);
    (void)std::fprintf(stderr, "\r%s%s", line.c_str(), std::string(tail, ' ').c_str());
    (void)std::fflush(stderr);
    Width = static_cast<int>(line.size()) + tail;
}

void ProgressBar::Finish() {
    if (Width == 0) return;
    const int shown = std::min(Width, StandardErrorColumns() - 1);
    (void)std::fprintf(stderr, "\r%s\r", std::string(std::max(shown, 0), ' ').c_str());
    (void)std::fflush(stderr);
    Width = 0;
}
