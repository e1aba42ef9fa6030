// failures_test.cpp -- life50-board's reports when standard output or memory gives out
#include "tests/support/child.h"
#include "tools/board/commandline.h"
#include "tools/board/gif.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <random>
#include <utility>

namespace {

// Allocations this large or larger are refused while a test sets it.
std::atomic<size_t> RefuseFrom{SIZE_MAX};

} // namespace

// The allocation functions the library and these tests use, on malloc, so that one can fail.
// Kept out of line, new and delete alike: GCC would otherwise see free take what malloc gave
// and call it a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (size >= RefuseFrom) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return size >= RefuseFrom ? nullptr : std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// The report standard output's failure gives, standard error caught in place of output.
ChildRun FinishAfter(bool buffered, const char* device, int flags) {
    return RunInChild([=] {
        const int to = open(device, flags);
        if (to < 0 || dup2(1, 2) < 0 || dup2(to, 1) < 0) _exit(126);
        if (!buffered) setvbuf(stdout, nullptr, _IONBF, 0);
        std::fputs("a line\n", stdout);
        errno = 0; // what a later call that went well leaves behind
        _exit(FinishOutput());
    });
}

TEST(FinishOutput, ReportsTheFailedCallsOwnReason) {
    // Left in the buffer, the line fails in the flush itself.
    const ChildRun full = FinishAfter(true, "/dev/full", O_WRONLY);
    EXPECT_EQ(full.Status, ExitFault);
    EXPECT_EQ(full.Output, "life50-board: standard output: No space left on device\n");
    // Written at once, it failed before the flush, whose errno tells nothing of it.
    const ChildRun early = FinishAfter(false, "/dev/null", O_RDONLY);
    EXPECT_EQ(early.Status, ExitFault);
    EXPECT_EQ(early.Output, "life50-board: standard output: write failed\n");
}

// A reader that went away ends the process as its pipe's signal does, saying nothing.
TEST(FinishOutput, AClosedPipeEndsQuietly) {
    const ChildRun closed = RunInChild([] {
        (void)std::signal(SIGPIPE, SIG_IGN); // as the tool starts: the write fails with EPIPE
        int ends[2];
        if (pipe(ends) != 0 || dup2(1, 2) < 0 || dup2(ends[1], 1) < 0) _exit(126);
        close(ends[0]);
        std::fputs("a line\n", stdout);
        _exit(FinishOutput());
    });
    EXPECT_EQ(closed.Status, 128 + SIGPIPE);
    EXPECT_EQ(closed.Output, "");
}

// giflib is C: the encoder's output growing past memory fails the frame instead of throwing
// through it.
TEST(GifOutOfMemory, FailsTheFrame) {
    FrameType frame;
    frame.Width = frame.Height = 256; // noise: far more than 4 KiB of code
    frame.Pixels.resize(static_cast<size_t>(frame.Width) * frame.Height);
    std::mt19937 random(7);
    for (uint8_t& pixel : frame.Pixels) pixel = random() % 16;
    GifAnimation gif;
    ASSERT_TRUE(GifStart(gif, frame.Width, frame.Height, 10));
    FrameType taken  = frame; // copied before allocations are refused
    RefuseFrom       = 4096;
    const bool added = GifAddFrame(gif, std::move(taken));
    RefuseFrom       = SIZE_MAX;
    EXPECT_FALSE(added);
    GifAbandon(gif);
    // Nothing refused, the same frame goes in.
    ASSERT_TRUE(GifStart(gif, frame.Width, frame.Height, 10));
    EXPECT_TRUE(GifAddFrame(gif, frame));
    EXPECT_GT(gif.Bytes.size(), 4096u);
    EXPECT_TRUE(GifFinish(gif));
}

} // namespace
