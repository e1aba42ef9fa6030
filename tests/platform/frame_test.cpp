// frame_test.cpp -- a host's pixels from the surface: whole, or only where it changed
#include "platform/hosts/frame.h"
#include "platform/interface/types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Its top byte is set while the colours below have a zero top byte, so a picture pixel written
// into the letterbox can't pass for an untouched one.
constexpr uint32_t Margin = 0xdeadbeef; // the letterbox around the picture, never written

const uint32_t Colours[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa,
                              0xaa5500, 0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff,
                              0xff5555, 0xff55ff, 0xffff55, 0xffffff};

// A window of the picture at a scale, with a letterbox of Left / Top pixels and some more.
struct Window {
    // The sizes below are computed from these members, so the declaration order matters: Window{1,
    // 100, 50} gets Width 3 + 100 + 5 = 108 and Height 2 + 50 + 4 = 56.
    int Scale, Columns, Rows, Left = 3, Top = 2;
    int Width                    = Left + Columns * Scale + 5;
    int Height                   = Top + Rows * Scale + 4;
    std::vector<uint32_t> Pixels = std::vector<uint32_t>(size_t(Width) * Height, Margin);

    FrameTarget Target() {
        // The target starts at the picture's top left pixel, but its stride is a whole window row
        // in bytes, so stepping down a row skips the letterbox. It points into Pixels and is valid
        // as long as that vector keeps its storage.
        return {reinterpret_cast<uint8_t*>(&Pixels[size_t(Top) * Width + Left]),
                int(Width * sizeof(uint32_t)), Scale, Columns, Rows};
    }
    uint32_t& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
};

// What the window shows of a surface, pixel by pixel.
void ExpectShows(Window& w, const std::vector<uint8_t>& surface, const char* when) {
    int wrong = 0;
    for (int y = 0; y < w.Height; y++)
        for (int x = 0; x < w.Width; x++) {
            // Division rounds towards zero, so at scale 3 a letterbox x of 1 gives (1 - 3) / 3 =
            // 0, a valid column. That is why inside tests x and y against Left and Top as well.
            const int sx = (x - w.Left) / w.Scale, sy = (y - w.Top) / w.Scale;
            const bool inside = x >= w.Left && y >= w.Top && sx < w.Columns && sy < w.Rows;
            const uint32_t want =
                inside ? Colours[surface[size_t(sy) * ScreenWidth + sx] & 15] : Margin;
            // The count goes up just for wrong pixels, and the first three are reported, so a
            // broken conversion doesn't flood the log.
            if (w.At(x, y) != want && wrong++ < 3)
                ADD_FAILURE() << when << ": window pixel " << x << ", " << y;
        }
}

std::vector<uint8_t> RandomSurface(std::mt19937& random) {
    std::vector<uint8_t> surface(ScreenWidth * ScreenHeight);
    for (uint8_t& p : surface) p = uint8_t(random() & 0xff); // the high bits are no colour
    return surface;
}

// A few pixels of the surface changed, or a block of them, or none.
void Change(std::vector<uint8_t>& surface, std::mt19937& random, int step) {
    // Steps go round in threes: no change, then 1 to 40 single pixels, then a block. The XOR value
    // is 1 to 15, so a hit alters the low four bits, which are the colour.
    if (step % 3 == 0) return;
    const int count = step % 3 == 1 ? 1 + int(random() % 40) : 0;
    for (int i = 0; i < count; i++)
        surface[random() % surface.size()] ^= uint8_t(1 + random() % 15);
    if (count != 0) return;
    // The ranges keep the block on the surface: the last column is at most 599 + 39 = 638, and the
    // rows stay below 439 + 39 = 478.
    const int x = int(random() % 600), y = int(random() % 440), w = 1 + int(random() % 40);
    for (int r = y; r < y + int(random() % 40); r++)
        for (int c = x; c < x + w; c++)
            surface[size_t(r) * ScreenWidth + c] = uint8_t(random() % 16);
}

struct Size {
    int Scale, Columns, Rows;
};

// Scales 1 to 3, and at scale 1 a window smaller than the surface showing its top left.
const Size Sizes[] = {
    {1, ScreenWidth, ScreenHeight},
    {2, ScreenWidth, ScreenHeight},
    {3, ScreenWidth, ScreenHeight},
    {1, 413,         301         },
    {1, 3,           ScreenHeight}
};

TEST(FrameConversion, ChangesAloneGiveTheWholeConversionAndTheBoxHoldsThem) {
    for (const Size& size : Sizes) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << size.Scale << ", " << size.Columns << " x " << size.Rows);
        // A fixed seed for the size makes a failing step come back on the next run.
        std::mt19937 random(size.Columns * 7 + size.Scale);
        Window w{size.Scale, size.Columns, size.Rows};
        std::vector<uint8_t> surface = RandomSurface(random);
        // The filler value shows whether FrameConvertAll writes the whole record: a byte it left
        // out would almost surely differ from the random surface.
        std::vector<uint8_t> shown(surface.size(), 0x5a);
        FrameConvertAll(surface.data(), shown.data(), w.Target(), Colours);
        ASSERT_EQ(shown, surface);
        ExpectShows(w, surface, "whole");
        for (int step = 0; step < 30; step++) {
            Change(surface, random, step);
            // The window is copied before the conversion so that the loop below can find the
            // pixels it altered.
            const std::vector<uint32_t> before = w.Pixels;
            const FrameBox box =
                FrameConvertChanged(surface.data(), shown.data(), w.Target(), Colours);
            ASSERT_EQ(shown, surface) << "step " << step;
            ExpectShows(w, surface, "changes");
            // The right and bottom edges of the box are exclusive, so X1 == X2 means empty, and
            // the box must not reach beyond the part of the surface the window shows.
            ASSERT_TRUE(box.X1 <= box.X2 && box.Y1 <= box.Y2 && box.X2 <= size.Columns &&
                        box.Y2 <= size.Rows);
            for (int y = 0; y < w.Height; y++)
                for (int x = 0; x < w.Width; x++) {
                    if (w.At(x, y) == before[size_t(y) * w.Width + x]) continue;
                    // A window pixel is taken back to its surface pixel, because the box is in
                    // surface pixels whatever the scale.
                    const int sx = (x - w.Left) / size.Scale, sy = (y - w.Top) / size.Scale;
                    ASSERT_TRUE(sx >= box.X1 && sx < box.X2 && sy >= box.Y1 && sy < box.Y2)
                        << "step " << step << ": window pixel " << x << ", " << y
                        << " changed outside the box";
                }
        }
    }
}

TEST(FrameConversion, TheBoxIsTheChangedEightPixelGroupsAndEmptyWithoutChange) {
    Window w{2, ScreenWidth, ScreenHeight};
    std::vector<uint8_t> surface(ScreenWidth * ScreenHeight, 0);
    std::vector<uint8_t> shown(surface.size());
    FrameConvertAll(surface.data(), shown.data(), w.Target(), Colours);
    FrameBox box = FrameConvertChanged(surface.data(), shown.data(), w.Target(), Colours);
    EXPECT_EQ(box.X1, box.X2) << "nothing changed, nothing to show";
    surface[size_t(100) * ScreenWidth + 205] = 15;
    surface[size_t(130) * ScreenWidth + 300] = 4;
    box = FrameConvertChanged(surface.data(), shown.data(), w.Target(), Colours);
    // Columns are widened to groups of eight: 205 falls in 200 to 207 and 300 in 296 to 303,
    // giving 200 and the exclusive edge 304. Rows are exact, 100 to 130, so Y2 is 131. The
    // window's scale of 2 does not enter into it.
    EXPECT_EQ(box.X1, 200);
    EXPECT_EQ(box.X2, 304);
    EXPECT_EQ(box.Y1, 100);
    EXPECT_EQ(box.Y2, 131);
    ExpectShows(w, surface, "two pixels");
    // Out of a smaller window a change is remembered but not shown.
    Window small{1, 100, 50};
    FrameConvertAll(surface.data(), shown.data(), small.Target(), Colours);
    // Row 10 is within the 50 rows shown, but column 150 is beyond the 100 columns, so the box
    // must be empty while shown still takes the new value.
    surface[size_t(10) * ScreenWidth + 150] = 9;
    box = FrameConvertChanged(surface.data(), shown.data(), small.Target(), Colours);
    EXPECT_EQ(box.X1, box.X2);
    EXPECT_EQ(shown, surface);
}

} // namespace
