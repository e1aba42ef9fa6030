// host_policy_test.cpp -- what the platform decides for every host: the mouse setting, the
// click latch and the termination signals, over a host that reports only its own device
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct MouseCase {
    const char* Name;
    const char* Setting; // LIFE50_MOUSE, nullptr for unset
    bool HostHasMouse;
    uint16_t Status; // what MouseReset answers
};

void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << c.Name;
}

const MouseCase MouseCases[] = {
    {"NoSetting",          nullptr, true,  0xFFFF},
    {"SettingNone",        "none",  true,  0     },
    {"AnyOtherSetting",    "yes",   true,  0xFFFF},
    {"HostWithoutMouse",   nullptr, false, 0     },
    {"NoneAndHostWithout", "none",  false, 0     },
};

class MouseSetting : public ::testing::TestWithParam<MouseCase> {
protected:
    void SetUp() override { HeadlessReset(); }
    void TearDown() override { unsetenv("LIFE50_MOUSE"); }
};

TEST_P(MouseSetting, DecidesTheDriverWhateverTheHostReports) {
    const MouseCase& c = GetParam();
    if (c.Setting)
        setenv("LIFE50_MOUSE", c.Setting, 1);
    else
        unsetenv("LIFE50_MOUSE");
    HeadlessSetMouseInstalled(c.HostHasMouse);
    EXPECT_EQ(MouseReset(), c.Status);
    EXPECT_EQ(HostMouseInstalled(), c.HostHasMouse) << "the host reports its device only";
}

INSTANTIATE_TEST_SUITE_P(Policy, MouseSetting, ::testing::ValuesIn(MouseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The host reports a press as it happens and its buttons down at the read; the driver's
// read gives both, so a click released before the read still counts, once.
TEST(ClickLatch, APressCountsAtTheNextReadOnlyThoughReleased) {
    HeadlessReset();
    MouseReset();
    uint16_t buttons = 0, x = 0, y = 0;
    MousePressed(1);
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 1) << "pressed and released before the read";
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 0) << "the press counts once";

    HeadlessSetMouse(5, 6, 1);
    MousePressed(2);
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 3) << "held left and a right click";
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 1) << "left still held";

    HeadlessSetMouse(5, 6, 0);
    MousePressed(4);
    MouseReset();
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 0) << "a driver reset forgets presses not yet read";
}

// The key wait's presses: a script plays the mouse during the wait (a held press), a press
// latched as it begins stands for a click already released. After the wait they report
// nothing until released; a button held since before the wait is still down.
struct KeyWaitCase {
    const char* What;
    uint16_t HeldBefore; // down as the wait begins
    uint16_t Clicked;    // latched, released again
    const char* During;  // the script's mouse line during the wait, or ""
    uint16_t Read;       // the first read after the wait
};

TEST(ClickLatch, PressesDuringTheKeyWaitAreDroppedAfterIt) {
    const KeyWaitCase cases[] = {
        {"left pressed and held",           0, 0, "mouse 5 6 1\n", 0},
        {"right pressed and held",          0, 0, "mouse 5 6 2\n", 0},
        {"a left click",                    0, 1, "",              0},
        {"a right click",                   0, 2, "",              0},
        {"left held from before",           1, 0, "",              1},
        {"left from before, right pressed", 1, 0, "mouse 5 6 3\n", 1},
        {"right from before, left clicked", 2, 1, "",              2},
    };
    uint16_t buttons = 0, x = 0, y = 0;
    std::string error;
    for (const KeyWaitCase& c : cases) {
        HeadlessReset();
        MouseReset();
        HeadlessSetMouse(5, 6, c.HeldBefore);
        MouseGetState(buttons, x, y); // the poll that saw them down
        if (c.Clicked != 0) MousePressed(c.Clicked);
        ASSERT_TRUE(ScriptParse(std::string(c.During) + "key 0x39 32\n", error)) << error;
        EXPECT_EQ(ReadKey(), ' ') << c.What;
        MouseGetState(buttons, x, y);
        EXPECT_EQ(buttons, c.Read) << c.What;
        MouseGetState(buttons, x, y);
        EXPECT_EQ(buttons, c.Read) << c.What << ", read again";
    }
    // Held through the wait: released, it counts again at its next press, whether a read saw
    // it up or it was released and pressed again between two reads.
    for (const bool betweenReads : {false, true}) {
        HeadlessReset();
        MouseReset();
        ASSERT_TRUE(ScriptParse("mouse 5 6 1\nkey 0x39 32\n", error)) << error;
        ReadKey();
        if (betweenReads) {
            MousePressed(1);
        } else {
            HeadlessSetMouse(5, 6, 0);
            MouseGetState(buttons, x, y);
            HeadlessSetMouse(5, 6, 1);
        }
        MouseGetState(buttons, x, y);
        EXPECT_EQ(buttons, 1) << "pressed anew" << (betweenReads ? " between two reads" : "");
        MouseGetState(buttons, x, y);
        EXPECT_EQ(buttons, 1) << "and held" << (betweenReads ? " between two reads" : "");
    }
}

// When a poll may sleep until the next event: nothing down, nothing latched, and without the
// driver nothing the keyboard's pointer would act on at its next poll.
struct RestCase {
    const char* What;
    bool Driver;      // the mouse is the pointer, else the keyboard is
    uint16_t Held;    // host buttons down
    uint16_t Pressed; // a press not yet read
    bool KeyWaiting;
    uint8_t Shift;
    bool AtRest;
};

TEST(InputAtRest, OnlyWhenNothingWaitsOrHolds) {
    const RestCase cases[] = {
        {"driver, nothing",               true,  0, 0, false, 0,              true },
        {"driver, left down",             true,  1, 0, false, 0,              false},
        {"driver, a click not yet read",  true,  0, 2, false, 0,              false},
        {"driver, a key it never reads",  true,  0, 0, true,  0,              true },
        {"driver, Caps Lock holds none",  true,  0, 0, false, CapsLockOn,     true },
        {"keyboard, nothing",             false, 0, 0, false, 0,              true },
        {"keyboard, a key waiting",       false, 0, 0, true,  0,              false},
        {"keyboard, Caps Lock holds",     false, 0, 0, false, CapsLockOn,     false},
        {"keyboard, left Shift holds",    false, 0, 0, false, ShiftLeftHeld,  false},
        {"keyboard, right Shift holds",   false, 0, 0, false, ShiftRightHeld, false},
        {"keyboard, Scroll Lock freezes", false, 0, 0, false, ScrollLockOn,   false},
        {"keyboard, Num Lock is nothing", false, 0, 0, false, 0x20,           true },
    };
    for (const RestCase& c : cases) {
        HeadlessReset();
        if (c.Driver)
            unsetenv("LIFE50_MOUSE");
        else
            setenv("LIFE50_MOUSE", "none", 1);
        MouseReset();
        KeyboardClear();
        HeadlessSetMouse(100, 100, c.Held);
        if (c.Pressed != 0) MousePressed(c.Pressed);
        if (c.KeyWaiting) KeyboardPush({0x1E, 'a'});
        HeadlessSetShift(c.Shift);
        EXPECT_EQ(InputAtRest(), c.AtRest) << c.What;
    }
    // A click read down is read up at once after, though nothing came since.
    unsetenv("LIFE50_MOUSE");
    HeadlessReset();
    MouseReset();
    uint16_t buttons = 0, x = 0, y = 0;
    MousePressed(MouseLeftButton);
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, MouseLeftButton);
    EXPECT_FALSE(InputAtRest()) << "the read after a click";
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 0);
    EXPECT_TRUE(InputAtRest()) << "once the click was read up";
    unsetenv("LIFE50_MOUSE");
    KeyboardClear();
}

class Signals : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        PlatformStart(nullptr);
    }
    void TearDown() override { PlatformStart(nullptr); } // the signal forgotten again
};

TEST_F(Signals, TerminationSignalIsACloseRequestThoughTheHostSawNone) {
    for (const int signal : {SIGTERM, SIGINT}) {
        PlatformStart(nullptr);
        EXPECT_FALSE(CloseRequested());
        std::raise(signal);
        EXPECT_TRUE(CloseRequested()) << "signal " << signal;
        EXPECT_FALSE(HostCloseRequested()) << "signal " << signal;
    }
}

// A script's key wait ends at the signal, as the window's does, instead of playing on.
TEST_F(Signals, EndTheScriptsKeyWaitWithoutPlayingOn) {
    std::string error;
    ASSERT_TRUE(ScriptParse("mouse 5 6\n", error)) << error;
    std::raise(SIGTERM);
    HostWaitKey();
    uint16_t buttons = 0;
    int16_t x = 0, y = 0;
    HostMouseState(buttons, x, y);
    EXPECT_EQ(x, 0) << "the script's mouse line was played after the signal";
}

} // namespace
