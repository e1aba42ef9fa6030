// console_test.cpp -- tones, delays, the clock and the whole-key read
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the keyboard, mouse, sound and clock calls against the headless host, with input either
// pushed straight into the key queue or played from a script. Polls such as KeyboardShiftState
// take script lines up to a passes line, while ReadKey runs through the lines until a key, a close
// or the end. The host's state is shared by the whole process, so it is reset before each test.
class Console : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }

    static void Load(const std::string& text) {
        std::string error;
        // A failed assertion here leaves only Load; the test itself goes on.
        ASSERT_TRUE(ScriptParse(text, error)) << error;
    }
};

TEST_F(Console, BeepSequenceReachesTheToneGeneratorAndTheClock) {
    Sound(2000);
    Delay(10);
    Sound(4000);
    Delay(10);
    NoSound();
    // NoSound is recorded as a tone of 0.
    EXPECT_EQ(HeadlessTones(), (std::vector<uint16_t>{2000, 4000, 0}));
    EXPECT_EQ(TimerMs(), 20u);
}

TEST_F(Console, ClockMovesOnlyWithDelaysAndWaits) {
    Load("wait 250\npasses 2\nwait 0x10\n");
    EXPECT_EQ(TimerMs(), 0u);
    KeyboardShiftState(); // takes the first wait
    EXPECT_EQ(TimerMs(), 250u);
    KeyboardShiftState(); // the second pass: no lines
    EXPECT_EQ(TimerMs(), 250u);
    Delay(1000);
    EXPECT_EQ(TimerMs(), 1250u);
    KeyboardShiftState();
    // The third poll takes the last wait, whose hexadecimal 0x10 is 16: 1250 + 16 = 1266.
    EXPECT_EQ(TimerMs(), 1266u);
}

TEST_F(Console, ExtendedKeyIsOneKeyPress) {
    KeyboardPush(KeyCode{0x4B, 0}); // Left arrow: no character
    KeyboardPush(KeyCode{0x1E, 'a'});
    // Zero is the key's missing character, and the read has used up the whole key.
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), 'a') << "the arrow's scan code must not come as a second key";
    EXPECT_EQ(KeyboardCount(), 0);
}

TEST_F(Console, CloseEndsTheReadAndLeavesTheKey) {
    KeyboardPush(KeyCode{0x1C, 13});
    EXPECT_FALSE(CloseRequested());
    HeadlessRequestClose();
    EXPECT_TRUE(CloseRequested());
    // Here 0 means closed, not an extended key; the count below tells them apart, as the key is
    // still queued.
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(KeyboardCount(), 1);
}

TEST_F(Console, ReadTakesScriptLinesUpToTheFirstKey) {
    Load("mouse 5 6 1\nwait 100\npasses 4\nkey 0x1C 13\nkey 0x39 32\n");
    // The passes line does not hold up a key wait, and the wait line still moves the clock.
    EXPECT_EQ(ReadKey(), 13);
    EXPECT_EQ(TimerMs(), 100u);
    EXPECT_EQ(KeyboardCount(), 0) << "the second key line is not taken yet";
    EXPECT_EQ(ReadKey(), 32);
    EXPECT_FALSE(CloseRequested());
    EXPECT_EQ(HeadlessPolls(), 0u) << "a key wait is not a poll";
}

TEST_F(Console, ReadAtTheEndOfTheScriptEndsTheRun) {
    Load("wait 5\n");
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(CloseRequested());
    EXPECT_EQ(TimerMs(), 5u);
}

TEST_F(Console, ReadIsCutShortByACloseLine) {
    Load("close\nkey 0x1C 13\n");
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(CloseRequested());
    EXPECT_EQ(KeyboardCount(), 0) << "nothing after the close is taken";
}

TEST_F(Console, ReadWithoutScriptOrKeyReturnsAtOnce) {
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_FALSE(CloseRequested()) << "without a script the host never asks to close";
}

TEST_F(Console, KeyWaitDropsPassesStillOwed) {
    Load("passes 3\nkey 0x1C 13\nmouse 7 8\npasses 1\n");
    // Two passes are still owed after this poll.
    KeyboardShiftState(); // first of the three passes
    EXPECT_EQ(ReadKey(), 13);
    uint16_t buttons = 0, x = 0, y = 0;
    MouseGetState(buttons, x, y); // the program polls again after the wait: next lines
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_FALSE(CloseRequested());
    // The single pass went to the mouse poll, so this one finds the script at its end and the
    // close is asked for.
    KeyboardShiftState();
    EXPECT_TRUE(CloseRequested());
}

} // namespace
