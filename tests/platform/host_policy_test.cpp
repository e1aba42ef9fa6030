// host_policy_test.cpp -- what the platform decides for every host: the mouse setting, the
// click latch and the termination signals, over a host that reports only its own device
#include "platform/dos/console.h"
#include "platform/dos/mouse.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/hosts/host.h"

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
