// graph_quick_paths_test.cpp -- the surface's short cuts against pixel-by-pixel drawing
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"
#include "platform/surface/font.h"
#include "platform/surface/graph.h"
#include "tests/support/drawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int W = ScreenWidth;
constexpr int H = ScreenHeight;

using Picture = std::vector<uint8_t>;

Picture Snapshot() {
    const uint8_t* p = SurfacePixels();
    return Picture(p, p + W * H);
}

// The first differing pixel, so a failure says where.
::testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected) {
    for (int i = 0; i < W * H; ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "(" << i % W << ", " << i / W << ") is " << int(actual[i]) << ", expected "
                   << int(expected[i]);
    return ::testing::AssertionSuccess();
}

// A screen of noise, so that a missed or extra pixel of any colour shows; put down as five
// blocks of 100 rows, made once.
constexpr int NoiseRows = 100;
void Noise() {
    static std::vector<std::vector<uint8_t>> blocks;
    if (blocks.empty()) {
        uint32_t seed = 12345;
        for (int top = 0; top < H; top += NoiseRows) {
            const int rows = std::min(NoiseRows, H - top);
            std::vector<uint8_t> block(4 + W * rows);
            block[0] = uint8_t((W - 1) & 0xFF);
            block[1] = uint8_t((W - 1) >> 8);
            block[2] = uint8_t(rows - 1);
            block[3] = 0;
            for (int i = 4; i < int(block.size()); ++i) {
                seed     = seed * 1103515245u + 12345u;
                block[i] = uint8_t((seed >> 16) % 3);
            }
            blocks.push_back(block);
        }
    }
    SetViewPort(0, 0, W - 1, H - 1, ClipOn);
    for (size_t b = 0; b < blocks.size(); ++b)
        PutImage(0, int16_t(b * NoiseRows), blocks[b].data(), NormalPut);
}

// A rectangle as PutPixel draws it, each pixel clipped on its own.
void PlainRect(int x1, int y1, int x2, int y2, uint16_t colour) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            PutPixel(int16_t(x), int16_t(y), colour);
}

class QuickPaths : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
    }

    // Draws with draw(), then on the same start with plain(), and compares.
    template <typename Draw, typename Plain>
    ::testing::AssertionResult SameAsPlain(Draw draw, Plain plain, ViewPortType view) {
        Noise();
        SetViewPort(view.X1, view.Y1, view.X2, view.Y2, view.Clip);
        draw();
        const Picture quick = Snapshot();
        Noise();
        SetViewPort(view.X1, view.Y1, view.X2, view.Y2, view.Clip);
        plain();
        return SamePicture(quick, Snapshot());
    }
};

const ViewPortType WholeScreen = {0, 0, W - 1, H - 1, ClipOn};
const ViewPortType Clipping    = {40, 30, 92, 71, ClipOn};
const ViewPortType Unclipped   = {40, 30, 92, 71, false};

// Every row width from 1 to 40 (the short-run cases and memset) and a few heights, inside,
// across the clip edges and reversed.
TEST_F(QuickPaths, BarsOfEveryWidthMatchTheirPixels) {
    for (const ViewPortType& view : {WholeScreen, Clipping, Unclipped})
        for (int width = 1; width <= 40; ++width)
            for (int height : {1, 2, 8, 13}) {
                SCOPED_TRACE("width " + std::to_string(width) + ", height " +
                             std::to_string(height) + ", viewport at " + std::to_string(view.X1));
                const int x1 = 30 - width / 2, y1 = 20, x2 = x1 + width - 1, y2 = y1 + height - 1;
                ASSERT_TRUE(SameAsPlain(
                    [&] {
                        SetFillStyle(SolidFill, 15);
                        Bar(int16_t(x2), int16_t(y2), int16_t(x1), int16_t(y1));
                    },
                    [&] { PlainRect(x1, y1, x2, y2, 15); }, view));
            }
}

struct StraightLine {
    int X1, Y1, X2, Y2;
};

// Lines along a row or a column, either way round, inside and running out of the viewport.
TEST_F(QuickPaths, StraightLinesCoverExactlyTheirPixels) {
    const StraightLine lines[] =
        {
            {5,   7,   5,   7  }, // one point
            {3,   10,  45,  10 },
            {45,  10,  3,   10 },
            {-20, 0,   700, 0  },
            {12,  -5,  12,  60 },
            {12,  60,  12,  -5 },
            {0,   0,   0,   479},
            {639, 479, 639, 0  },
            {60,  41,  60,  41 },
            {-8,  15,  -8,  25 }, // wholly outside to the left
            {20,  -9,  30,  -9 }, // wholly outside above
    };
    for (const ViewPortType& view : {WholeScreen, Clipping, Unclipped})
        for (const StraightLine& l : lines) {
            SCOPED_TRACE("line (" + std::to_string(l.X1) + ", " + std::to_string(l.Y1) + ")-(" +
                         std::to_string(l.X2) + ", " + std::to_string(l.Y2) + "), viewport at " +
                         std::to_string(view.X1));
            ASSERT_TRUE(SameAsPlain(
                [&] {
                    SetColor(4);
                    Line(int16_t(l.X1), int16_t(l.Y1), int16_t(l.X2), int16_t(l.Y2));
                },
                [&] { PlainRect(l.X1, l.Y1, l.X2, l.Y2, 4); }, view));
        }
}

// Characters wholly inside the clip rectangle are written straight; those across an edge go
// pixel by pixel. Both must give the glyph's own pixels at every size.
TEST_F(QuickPaths, TextMatchesItsGlyphBitsWholeOrClipped) {
    const std::string text = "Kolejne do DOS-a ~!@#$%^&*()_+{}|:<>?";
    for (const ViewPortType& view : {WholeScreen, Clipping, Unclipped})
        for (int size : {1, 2, 3})
            for (int x : {0, 37, 41, -5})
                for (int y : {2, 25, 36}) {
                    SCOPED_TRACE("size " + std::to_string(size) + " at (" + std::to_string(x) +
                                 ", " + std::to_string(y) + "), viewport at " +
                                 std::to_string(view.X1));
                    const auto plain = [&] {
                        for (size_t i = 0; i < text.size(); ++i) {
                            const uint8_t* rows = GlyphRows(text[i]);
                            for (int row = 0; row < GlyphHeight; ++row)
                                for (int col = 0; col < GlyphWidth; ++col)
                                    if (rows[row] & (0x80 >> col)) {
                                        const int px = x + int(i) * 8 * size + col * size;
                                        const int py = y + row * size;
                                        PlainRect(px, py, px + size - 1, py + size - 1, 1);
                                    }
                        }
                    };
                    ASSERT_TRUE(SameAsPlain(
                        [&] {
                            SetColor(1);
                            SetTextStyle(DefaultFont, HorizDir, uint16_t(size));
                            OutTextXY(int16_t(x), int16_t(y), text.c_str());
                        },
                        plain, view));
                }
}

// Column lines wait to be drawn row by row: whatever comes next must find them there, draw
// over them, or be drawn over by a later one, exactly as if each had been drawn at once.
struct AfterColumns {
    const char* Name;
    void (*Quick)(); // after the columns
    void (*Plain)(); // the same pixels drawn one by one
};

void Columns() {
    SetColor(4);
    for (int k = 1; k <= 12; ++k) Line(int16_t(9 * k), 5, int16_t(9 * k), 60);
    SetColor(2);
    Line(27, 70, 27, 0); // over one of them, upward, later in the queue
}
void PlainColumns() {
    for (int k = 1; k <= 12; ++k) PlainRect(9 * k, 5, 9 * k, 60, 4);
    PlainRect(27, 0, 27, 70, 2);
}

void RowOver() {
    SetColor(1);
    Line(0, 30, 120, 30);
}
void PlainRowOver() {
    PlainRect(0, 30, 120, 30, 1);
}
void BarOver() {
    SetFillStyle(SolidFill, 7);
    Bar(20, 20, 50, 40);
}
void PlainBarOver() {
    PlainRect(20, 20, 50, 40, 7);
}
void TextOver() {
    SetColor(15);
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(10, 10, "Nowa");
}
void PlainTextOver() {
    SetColor(15);
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(10, 10, "Nowa"); // the glyphs are checked above; here only the order counts
}
void FillBetween() {
    SetFillStyle(SolidFill, 14);
    FloodFill(40, 50, 4); // bounded left and right by two of the columns
}
void PlainFillBetween() {
    SetFillStyle(SolidFill, 14);
    FloodFill(40, 50, 4);
}
void PixelOver() {
    PutPixel(36, 30, 9);
}
void PlainPixelOver() {
    PlainRect(36, 30, 36, 30, 9);
}
void BlockCopied() {
    static uint8_t block[4 + 20 * 20];
    GetImage(20, 20, 39, 39, block); // must hold the columns at 27 and 36
    PutImage(300, 300, block, NormalPut);
}
void PlainBlockCopied() {
    static uint8_t block[4 + 20 * 20];
    GetImage(20, 20, 39, 39, block);
    PutImage(300, 300, block, NormalPut);
}
void PixelRead() {
    PutPixel(200, 200, uint16_t(GetPixel(45, 33))); // a column's colour, read back
}
void PlainPixelRead() {
    PlainRect(200, 200, 200, 200, 4);
}

const AfterColumns AfterColumnCases[] = {
    {"a row line over them", RowOver,     PlainRowOver    },
    {"a bar over them",      BarOver,     PlainBarOver    },
    {"text over them",       TextOver,    PlainTextOver   },
    {"a fill between them",  FillBetween, PlainFillBetween},
    {"a pixel on one",       PixelOver,   PlainPixelOver  },
    {"a block taken",        BlockCopied, PlainBlockCopied},
    {"a pixel read",         PixelRead,   PlainPixelRead  },
};

TEST_F(QuickPaths, ColumnLinesAreInPlaceForWhateverComesNext) {
    for (const AfterColumns& c : AfterColumnCases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(SameAsPlain(
            [&] {
                Columns();
                c.Quick();
            },
            [&] {
                PlainColumns();
                c.Plain();
            },
            WholeScreen));
    }
    // The host reads the pixels directly; a clear that must show the drawing first shows them.
    Noise();
    SurfaceTakeChanged();
    Columns();
    const Picture seen = Snapshot();
    Noise();
    PlainColumns();
    EXPECT_TRUE(SamePicture(seen, Snapshot())) << "the pixels the host takes";
    Columns();
    const uint32_t presents = HeadlessPresents();
    SetBkColor(0);
    ClearDevice();
    EXPECT_EQ(HeadlessPresents(), presents + 1);
    EXPECT_TRUE(SamePicture(Snapshot(), Picture(W * H, 0))) << "and then cleared with the rest";
}

// More columns than are held at once, each over the one before.
TEST_F(QuickPaths, ManyColumnLinesKeepTheirOrder) {
    ASSERT_TRUE(SameAsPlain(
        [] {
            for (int i = 0; i < 200; ++i) {
                SetColor(uint16_t(i % 15 + 1));
                Line(int16_t(100 + i % 7), int16_t(i), int16_t(100 + i % 7), int16_t(i + 150));
            }
        },
        [] {
            for (int i = 0; i < 200; ++i)
                PlainRect(100 + i % 7, i, 100 + i % 7, i + 150, uint16_t(i % 15 + 1));
        },
        WholeScreen));
}

// Column lines over the same rows, one after another: evenly spaced in different colours, one
// reaching further down than its neighbours, one column drawn twice with another between.
TEST_F(QuickPaths, ColumnLinesOverTheSameRowsKeepTheirOwnColourLengthAndOrder) {
    const struct {
        int X, Top, Bottom;
        uint16_t Colour;
    } lines[] = {
        {200, 10, 50, 1},
        {210, 10, 50, 2},
        {220, 10, 50, 3},
        {230, 10, 50, 4},
        {310, 10, 70, 5},
        {300, 10, 50, 5},
        {400, 10, 50, 5},
        {405, 10, 50, 7},
        {400, 10, 50, 6},
    };
    ASSERT_TRUE(SameAsPlain(
        [&] {
            for (const auto& l : lines) {
                SetColor(l.Colour);
                Line(int16_t(l.X), int16_t(l.Top), int16_t(l.X), int16_t(l.Bottom));
            }
        },
        [&] {
            for (const auto& l : lines) PlainRect(l.X, l.Top, l.X, l.Bottom, l.Colour);
        },
        WholeScreen));
}

// A clear over a screen already cleared to the same colour may skip its writes; after any
// drawing, or in another colour, it must write every pixel again, and it still marks the
// screen changed for the host as any clear does.
TEST_F(QuickPaths, EveryDrawingIsClearedAgain) {
    for (int i = 0; i < 4 + 9; ++i) DrawingBlock[i] = i < 4 ? (i % 2 == 0 ? 2 : 0) : 9;
    for (const Drawing& d : Drawings) {
        SCOPED_TRACE(d.Name);
        SetViewPort(0, 0, W - 1, H - 1, ClipOn);
        SetBkColor(6);
        ClearDevice();
        SetColor(15);
        SetFillStyle(SolidFill, 14);
        SetTextStyle(DefaultFont, HorizDir, 2);
        d.Draw();
        ASSERT_FALSE(SamePicture(Snapshot(), Picture(W * H, 6))) << "the drawing shows";
        ClearDevice();
        ASSERT_TRUE(SamePicture(Snapshot(), Picture(W * H, 6)));
    }
    SetBkColor(6);
    ClearDevice();
    SurfaceTakeChanged();
    ClearDevice();
    EXPECT_TRUE(SurfaceTakeChanged()) << "a clear over a cleared screen";
    EXPECT_TRUE(SamePicture(Snapshot(), Picture(W * H, 6)));
    SetBkColor(3);
    ClearDevice();
    EXPECT_TRUE(SamePicture(Snapshot(), Picture(W * H, 3))) << "another colour";
    SetBkColor(0);
    ClearDevice();
    EXPECT_TRUE(SamePicture(Snapshot(), Picture(W * H, 0)));
}

// InitGraph starts a black screen whatever the last clear left.
TEST_F(QuickPaths, OpeningAgainStartsBlackForTheNextClear) {
    SetBkColor(5);
    ClearDevice();
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetBkColor(5);
    ClearDevice();
    EXPECT_TRUE(SamePicture(Snapshot(), Picture(W * H, 5)));
}

} // namespace
