// window_test.cpp -- what every window host decides alike: scale, placement, pointer, title,
// the wait of a poll and when it may rest
#include "platform/hosts/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

TEST(Frame, IsOneDisplayFrameInEachUnit) {
    EXPECT_EQ(FrameUs, 16667u);
    EXPECT_EQ(FrameMs, 16u);
    EXPECT_DOUBLE_EQ(FrameMsExact, 16.667);
}

// The window's inside, the whole scale the surface takes in it and its top left corner there.
TEST(Placement, LargestWholeScaleCentred) {
    const struct {
        int Width, Height;
        int Scale, X, Y;
    } cases[] = {
        {640,  480,  1, 0,   0  },
        {1024, 768,  1, 192, 144},
        {1279, 1000, 1, 319, 260},
        {1280, 959,  1, 320, 239},
        {1280, 960,  2, 0,   0  },
        {1280, 1024, 2, 0,   32 },
        {1300, 1000, 2, 10,  20 },
        {1920, 1080, 2, 320, 60 },
        {2000, 960,  2, 360, 0  },
        {2560, 1440, 3, 320, 0  },
        {3840, 2160, 4, 640, 120},
        {320,  200,  1, 0,   0  }, // smaller than the surface: scale 1 from the corner
        {0,    0,    1, 0,   0  }, // a minimised window
    };
    for (const auto& c : cases) {
        const WindowPlacement place = WindowPlace(c.Width, c.Height);
        EXPECT_EQ(place.Scale, c.Scale) << c.Width << "x" << c.Height;
        EXPECT_EQ(WindowScale(c.Width, c.Height), c.Scale) << c.Width << "x" << c.Height;
        EXPECT_EQ(place.X, c.X) << c.Width << "x" << c.Height;
        EXPECT_EQ(place.Y, c.Y) << c.Width << "x" << c.Height;
    }
}

TEST(Placement, TheSmallestWindowHoldsTheWholeSurface) {
    const WindowPlacement place = WindowPlace(WindowMinimumWidth, WindowMinimumHeight);
    EXPECT_EQ(place.Scale, 1);
    EXPECT_EQ(place.X, 0);
    EXPECT_EQ(place.Y, 0);
}

// A window pixel is the surface pixel under it; over the letterbox, or outside the window
// while a button is held, the surface's nearest edge.
TEST(Pointer, WindowPixelsMapToTheSurfacePixelUnderThemOrTheNearestEdge) {
    const WindowPlacement twice{2, 10, 20}; // 1300 x 1000
    const struct {
        int Wx, Wy;
        int16_t X, Y;
    } cases[] = {
        {10,     20,    0,   0  },
        {11,     21,    0,   0  },
        {12,     22,    1,   1  },
        {1289,   979,   639, 479},
        {1290,   980,   639, 479}, // the right and bottom letterbox
        {9,      19,    0,   0  }, // the left and top letterbox
        {0,      0,     0,   0  },
        {-1,     -1,    0,   0  }, // a drag beyond the window
        {-40000, 70000, 0,   479},
        {650,    500,   320, 240},
    };
    for (const auto& c : cases) {
        int16_t x = -1;
        int16_t y = -1;
        WindowToSurface(twice, c.Wx, c.Wy, x, y);
        EXPECT_EQ(x, c.X) << c.Wx << "," << c.Wy;
        EXPECT_EQ(y, c.Y) << c.Wx << "," << c.Wy;
    }
}

// A warp puts the pointer on the middle of the surface pixel, which maps back to that pixel.
TEST(Pointer, AWarpLandsOnThePixelItNames) {
    for (const WindowPlacement place : {
             WindowPlacement{1, 0,   0 },
             WindowPlacement{2, 10,  20},
             WindowPlacement{3, 320, 0 }
    })
        for (const auto& [x, y] : {
                 std::pair<int16_t, int16_t>{0,   0  },
                  {639, 479},
                  {320, 17 }
        }) {
            int wx = 0;
            int wy = 0;
            SurfaceToWindow(place, x, y, wx, wy);
            EXPECT_EQ(wx, place.X + x * place.Scale + place.Scale / 2);
            int16_t backX = -1;
            int16_t backY = -1;
            WindowToSurface(place, wx, wy, backX, backY);
            EXPECT_EQ(backX, x) << "scale " << place.Scale;
            EXPECT_EQ(backY, y) << "scale " << place.Scale;
        }
}

// The title names the board by its last part after the system's separators; whatever bytes
// the name holds, it is UTF-8.
struct TitleCase {
    const char* Board;
    const char* Separators;
    const char* Title;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << "board " << (c.Board ? c.Board : "none") << " split at " << c.Separators;
}

class Title : public testing::TestWithParam<TitleCase> {};

TEST_P(Title, NamesTheBoardFile) {
    EXPECT_EQ(WindowTitle(GetParam().Board, GetParam().Separators), GetParam().Title);
}

constexpr const char* Posix   = "/";
constexpr const char* Windows = "/\\:";

INSTANTIATE_TEST_SUITE_P(
    Names, Title,
    testing::Values(
        TitleCase{nullptr, Posix, "life50"}, TitleCase{"", Posix, "life50"},
        TitleCase{nullptr, Windows, "life50"}, TitleCase{"", Windows, "life50"},
        TitleCase{"glider.l50", Posix, "life50 - glider.l50"},
        TitleCase{"boards/old/glider.l50", Posix, "life50 - glider.l50"},
        TitleCase{"/tmp/-odd.l50", Posix, "life50 - -odd.l50"},
        TitleCase{"boards/", Posix, "life50 - boards"}, TitleCase{"/", Posix, "life50 - /"},
        TitleCase{"a\\b:c.l50", Posix, "life50 - a\\b:c.l50"}, // one name on POSIX
        TitleCase{"C:\\boards\\g.l50", Windows, "life50 - g.l50"},
        TitleCase{"boards/g.l50", Windows, "life50 - g.l50"},
        TitleCase{"D:g.l50", Windows, "life50 - g.l50"},
        TitleCase{"boards\\", Windows, "life50 - boards"},
        TitleCase{"\\\\", Windows, "life50 - \\"},
        TitleCase{"\xC5\xBC\xC3\xB3\xC5\x82w.l50", Posix, "life50 - \xC5\xBC\xC3\xB3\xC5\x82w.l50"},
        TitleCase{"x\\\xC5\xBC.l50", Windows, "life50 - \xC5\xBC.l50"},
        TitleCase{"a\xFF.l50", Posix, "life50 - a\xEF\xBF\xBD.l50"},
        TitleCase{"a\xFF.l50", Windows, "life50 - a\xEF\xBF\xBD.l50"},
        TitleCase{"\xC0\xAF.l50", Posix, "life50 - \xEF\xBF\xBD\xEF\xBF\xBD.l50"},
        TitleCase{"\xED\xA0\x80x", Posix, "life50 - \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},
        TitleCase{"end\xE2\x82", Posix, "life50 - end\xEF\xBF\xBD\xEF\xBF\xBD"}));

// A poll rests (sleeps until the next event) only when nothing but an event can change
// anything; any one reason against it keeps it to a frame.
TEST(Rest, OnlyWhenNothingButTheNextEventCanChangeAnything) {
    const PollState atRest{false, false, false, false, true};
    EXPECT_TRUE(PollMayRest(atRest));
    const struct {
        const char* Why;
        PollState Poll;
    } awake[] = {
        {"drawing waits to be shown",                {true, false, false, false, true}  },
        {"this poll presented",                      {false, true, false, false, true}  },
        {"the last poll took events",                {false, false, true, false, true}  },
        {"the run is to end",                        {false, false, false, true, true}  },
        {"a button is held, or a pointer key moves", {false, false, false, false, false}},
    };
    for (const auto& c : awake) EXPECT_FALSE(PollMayRest(c.Poll)) << c.Why;
}

// Pending drawing waits only until its present is due (rounded up); nothing to show waits
// until the frame after the last present ends (rounded down, never 0 while it is ahead), or a
// whole frame once it has passed.
TEST(Rest, AWakePollWaitsForTheFramesEnd) {
    const uint64_t last = 1000000;
    const struct {
        bool Pending;
        uint64_t SinceUs;
        int WaitMs;
    } cases[] = {
        {true,  10000,   7 },
        {true,  16000,   1 },
        {true,  FrameUs, 0 },
        {true,  8000000, 0 },
        {false, 0,       16},
        {false, 1000,    15},
        {false, 10000,   6 },
        {false, 16500,   1 },
        {false, FrameUs, 16},
        {false, 8000000, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PollWaitMs(c.Pending, last + c.SinceUs, last), c.WaitMs)
            << (c.Pending ? "pending, " : "idle, ") << c.SinceUs << " us after the present";
}

} // namespace
