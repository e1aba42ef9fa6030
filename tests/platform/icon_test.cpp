// icon_test.cpp -- the icon's drawing: cells where the pattern has them, the grid, the margins
#include "platform/hosts/icon.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Rgba {
    uint8_t R, G, B, A;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba Red = {0xAA, 0, 0, 0xFF}, White = {0xFF, 0xFF, 0xFF, 0xFF}, Black = {0, 0, 0, 0xFF},
               Clear = {0, 0, 0, 0};

Rgba PixelAt(const std::vector<uint8_t>& pixels, int size, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * size + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

IconCells CellsOf(std::initializer_list<const char*> rows) {
    IconCells cells;
    for (const char* row : rows) {
        cells.Width = static_cast<int>(std::string(row).size());
        for (const char* c = row; *c; c++) cells.Cells.push_back(*c == 'O');
        cells.Height++;
    }
    return cells;
}

// Where the grid and the cells fall at each installed size: line width, cell pitch, margin.
struct Layout {
    int Size, Line, Pitch, Margin;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const Layout& c, std::ostream* out) {
    *out << "size " << c.Size << ", line " << c.Line << ", pitch " << c.Pitch << ", margin "
         << c.Margin;
}

class IconLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(IconLayoutTest, CellsGridAndMarginsFallWhereTheLayoutSays) {
    const Layout layout   = GetParam();
    const IconCells cells = ProgramIconCells();
    ASSERT_EQ(IconLineWidth(layout.Size), layout.Line);
    const std::vector<uint8_t> pixels = IconPixels(cells, layout.Size);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(layout.Size) * layout.Size * 4);

    const int grid = 5 * layout.Pitch + layout.Line;
    for (int y = 0; y < layout.Size; y++)
        for (int x = 0; x < layout.Size; x++) {
            const int gx = x - layout.Margin, gy = y - layout.Margin;
            Rgba want = Clear;
            if (gx >= 0 && gy >= 0 && gx < grid && gy < grid) {
                const bool line = gx % layout.Pitch < layout.Line ||
                                  gy % layout.Pitch < layout.Line || gx / layout.Pitch == 5 ||
                                  gy / layout.Pitch == 5;
                const bool alive = !line && cells.Cells[gy / layout.Pitch * 5 + gx / layout.Pitch];
                want             = line ? Red : alive ? White : Black;
            }
            ASSERT_EQ(PixelAt(pixels, layout.Size, x, y), want)
                << "size " << layout.Size << ", x " << x << ", y " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconLayoutTest,
                         testing::Values(Layout{16, 1, 3, 0}, Layout{32, 1, 6, 0},
                                         Layout{48, 1, 9, 1}, Layout{64, 1, 12, 1},
                                         Layout{128, 2, 25, 0}, Layout{256, 4, 50, 1}));

TEST(Icon, ProgramPatternIsAGlider) {
    const IconCells glider = CellsOf({".....", "..O..", "...O.", ".OOO.", "....."});
    const IconCells icon   = ProgramIconCells();
    EXPECT_EQ(icon.Width, glider.Width);
    EXPECT_EQ(icon.Height, glider.Height);
    EXPECT_EQ(icon.Cells, glider.Cells);
}

// A pattern that is not square sits in the middle of a square of cells.
TEST(Icon, WidePatternIsCentredVertically) {
    const IconCells line = CellsOf({"OOO"});
    // 31 pixels: line 1, pitch 10, the middle row of cells is 11..19.
    const std::vector<uint8_t> pixels = IconPixels(line, 31);
    ASSERT_FALSE(pixels.empty());
    for (int x : {5, 15, 25}) {
        EXPECT_EQ(PixelAt(pixels, 31, x, 5), Black) << x;
        EXPECT_EQ(PixelAt(pixels, 31, x, 15), White) << x;
        EXPECT_EQ(PixelAt(pixels, 31, x, 25), Black) << x;
    }
}

// The smallest size leaves a one-pixel cell inside the grid; below it, nothing is drawn.
TEST(Icon, SizesThatLeaveNoRoomForCellsAreRefused) {
    const IconCells glider = ProgramIconCells();
    EXPECT_TRUE(IconFits(glider, 11));
    EXPECT_FALSE(IconFits(glider, 10));
    EXPECT_TRUE(IconPixels(glider, 10).empty());
    EXPECT_TRUE(IconFits(glider, IconSizeMax));
    EXPECT_FALSE(IconFits(glider, IconSizeMax + 1));
    const std::vector<uint8_t> tiny = IconPixels(glider, 11);
    ASSERT_EQ(tiny.size(), 11u * 11 * 4);
    EXPECT_EQ(PixelAt(tiny, 11, 5, 3), White); // the glider's top cell, column 2 row 1
}

TEST(Icon, CellsThatDoNotMatchTheirSizeAreRefused) {
    IconCells broken = CellsOf({"OO", "O."});
    broken.Cells.pop_back();
    EXPECT_FALSE(IconFits(broken, 64));
    EXPECT_FALSE(IconFits(IconCells{}, 64));
    EXPECT_TRUE(IconPixels(broken, 64).empty());
}

} // namespace
