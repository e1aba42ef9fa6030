// system_test.cpp -- the command-line argument, the termination signals and the process exit
#include "platform/dos/system.h"

#include "tests/support/child.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ArgumentCase {
    const char* Argument;
    uint16_t Count;
    std::string First;
};

// A null and an empty argument both count as none. ParamStr beyond the count must give an empty
// string, not null, which EXPECT_STREQ would tell apart.
TEST(System, ArgumentIsKeptWhole) {
    const std::string longName(300, 'x');
    const ArgumentCase cases[] = {
        {nullptr,          0, ""         },
        {"",               0, ""         },
        {"board.dat",      1, "board.dat"},
        {"-odd name",      1, "-odd name"},
        {longName.c_str(), 1, longName   },
    };
    for (const ArgumentCase& k : cases) {
        PlatformStart(k.Argument);
        EXPECT_EQ(ParamCount(), k.Count);
        EXPECT_EQ(ParamStr(1), k.First);
        EXPECT_STREQ(ParamStr(2), "");
    }
}

TEST(System, ArgumentIsACopy) {
    char buffer[] = "first";
    PlatformStart(buffer);
    buffer[0] = 'w';
    EXPECT_STREQ(ParamStr(1), "first");
}

TEST(System, TerminationSignalsSetTheFlag) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // The second pass starts with the flag set by SIGINT, so PlatformStart has to clear it for
        // the next check to hold.
        PlatformStart(nullptr);
        EXPECT_FALSE(SignalArrived());
        // raise returns only after the handler has run, so the flag can be read at once.
        std::raise(signal);
        EXPECT_TRUE(SignalArrived()) << "signal " << signal;
    }
}

TEST(System, FileSizeSignalIsIgnored) {
    PlatformStart(nullptr);
    // With a null new action, sigaction only reads the current one.
    struct sigaction current {};
    sigaction(SIGXFSZ, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

void Farewell() {
    std::printf("atexit ran");
}

TEST(System, ExitFlushesOutputAndRunsNothingElse) {
    const ChildRun run = RunInChild([] {
        std::atexit(Farewell);
        // Without a newline the text can still sit in stdio's buffer, so it reaches the parent
        // only if ExitProgram flushes; Farewell's text would show that atexit handlers ran.
        std::printf("buffered, no newline");
        ExitProgram(42);
    });
    EXPECT_EQ(run.Output, "buffered, no newline");
    EXPECT_EQ(run.Status, 42);
}

} // namespace
