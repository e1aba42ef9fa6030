// graph_test.cpp -- the drawing surface, pixel by pixel
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"
#include "platform/surface/font.h"
#include "platform/surface/graph.h"
#include "tests/support/child.h"
#include "tests/support/drawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Polygon cases print their corners.
void PrintTo(const PointType& p, std::ostream* out) {
    *out << "(" << p.X << ", " << p.Y << ")";
}

namespace {

constexpr int W = ScreenWidth;
constexpr int H = ScreenHeight;

using Picture = std::vector<uint8_t>;

// Copies one byte a pixel, row after row, so a picture kept from before stays as it was when
// drawing goes on.
Picture Snapshot() {
    const uint8_t* p = SurfacePixels();
    return Picture(p, p + W * H);
}

// Takes screen coordinates whatever the viewport is, unlike GetPixel, and checks no range: x must
// be 0 to 639 and y 0 to 479. Pixel (1, 2) is byte 2 * 640 + 1 = 1281.
uint8_t At(int x, int y) {
    return SurfacePixels()[y * W + x];
}

// Every pixel that differs between two pictures, as "(x, y)" for the failure message.
std::string Differences(const Picture& a, const Picture& b, int limit = 8) {
    std::string out;
    int shown = 0;
    for (int i = 0; i < W * H; ++i) {
        if (a[i] == b[i]) continue;
        // The counter goes on past the limit, so ten differences list eight pixels and then "and 2
        // more". Equal pictures give an empty string.
        if (shown++ < limit) {
            out += "(" + std::to_string(i % W) + ", " + std::to_string(i / W) + ") ";
        }
    }
    if (shown > limit) out += "and " + std::to_string(shown - limit) + " more";
    return out;
}

class Graph : public ::testing::Test {
protected:
    // Each test starts from a reset host and a newly opened surface. Text is then set to size 2,
    // not the default 1, so tests that draw text without choosing a size expect 16 x 16 cells.
    void SetUp() override {
        HeadlessReset();
        int16_t driver = Detect;
        int16_t mode   = 0;
        InitGraph(driver, mode, "");
        SetTextStyle(DefaultFont, HorizDir, 2);
    }

    // The screen in one colour, with the settings of a fresh InitGraph.
    static void Fill(uint16_t colour) {
        // ClearDevice fills the whole screen whatever the viewport is. The background goes back to
        // 0 afterwards, so a later plain ClearDevice in the same test gives black, not this
        // colour.
        SetBkColor(colour);
        ClearDevice();
        SetBkColor(0);
    }

    // Pixels of the colour inside the screen rectangle, edges included.
    static int Count(uint8_t colour, int x1 = 0, int y1 = 0, int x2 = W - 1, int y2 = H - 1) {
        // With the default rectangle this counts the whole screen, so when Count(c) equals
        // Count(c, rectangle) nothing of that colour lies outside the rectangle. Many tests below
        // rely on this.
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
        }
        return n;
    }

    // The red grid of the editing screen: lines at 9k for k = 1..51.
    static void DrawCellGrid() {
        // Lines nine pixels apart leave cells with 8 x 8 pixels inside: cell k runs from 9k + 1 to
        // 9k + 8. The 51 lines each way bound 50 cells each way.
        SetColor(4);
        for (int16_t k = 1; k <= 51; ++k) Line(9, int16_t(9 * k), 459, int16_t(9 * k));
        for (int16_t k = 1; k <= 51; ++k) Line(int16_t(9 * k), 9, int16_t(9 * k), 459);
    }
};

// --- opening, settings, clearing ---------------------------------------------------------------

TEST_F(Graph, OpensWithWholeScreenClippedWhiteAndBlack) {
    // Changes the colour, fill, viewport and a pixel first, so that the second InitGraph has
    // something to undo and the defaults below can't hold by chance.
    SetColor(3);
    SetFillStyle(SolidFill, 3);
    SetViewPort(10, 10, 20, 20, !ClipOn);
    PutPixel(5, 5, 9);
    int16_t driver = Detect;
    int16_t mode   = 0;
    InitGraph(driver, mode, "");

    ViewPortType v{};
    GetViewSettings(v);
    EXPECT_EQ(v.X1, 0);
    EXPECT_EQ(v.Y1, 0);
    EXPECT_EQ(v.X2, 639);
    EXPECT_EQ(v.Y2, 479);
    EXPECT_TRUE(v.Clip);
    EXPECT_EQ(GetColor(), 15);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    EXPECT_EQ(Count(0), W * H) << "a fresh surface is black";

    Bar(0, 0, 1, 0); // the default fill is solid white
    EXPECT_EQ(At(0, 0), 15);
    EXPECT_EQ(At(1, 0), 15);

    OutTextXY(100, 100, "H"); // the default text size is 1: one 8 x 8 cell
    EXPECT_GT(Count(15, 100, 100, 107, 107), 0);
    // The two rectangles form an L to the right of the cell and below it. Text at size 2 would
    // reach column 115 and row 115 and leave ink there.
    EXPECT_EQ(Count(15, 108, 100, 120, 120) + Count(15, 100, 108, 107, 120), 0);
}

TEST_F(Graph, ClearDeviceFillsTheWholeScreenInTheBackgroundColour) {
    SetViewPort(100, 100, 200, 200, ClipOn); // a viewport does not limit the clear
    SetBkColor(7);
    ClearDevice();
    EXPECT_EQ(Count(7), W * H);
    SetBkColor(0);
    ClearDevice();
    EXPECT_EQ(Count(0), W * H);
}

TEST_F(Graph, SettingsDoNotTouchOneAnother) {
    SetColor(1);
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 3, 3);
    // The fill takes its own colour and is given 4 as its border; neither may replace the drawing
    // colour 1 set above.
    FloodFill(10, 10, 4);
    EXPECT_EQ(GetColor(), 1) << "fills keep the drawing colour";
    SetColor(12);
    EXPECT_EQ(GetColor(), 12);
}

// --- the changed mark and showing a finished picture -------------------------------------------

TEST_F(Graph, EveryPixelChangeSetsTheChangedMarkOnce) {
    // Takes the mark left by opening the surface, so that what follows is judged from a clear
    // mark.
    SurfaceTakeChanged();
    EXPECT_FALSE(SurfaceTakeChanged());

    SetColor(2);
    SetFillStyle(SolidFill, 3);
    SetViewPort(5, 5, 50, 50, ClipOn);
    (void)GetPixel(1, 1);
    EXPECT_FALSE(SurfaceTakeChanged()) << "settings and reads change no pixel";

    // A 3 x 3 block takes 4 + 9 = 13 bytes. Taking it reads the screen without changing it, so it
    // must not set the mark.
    GetImage(0, 0, 2, 2, DrawingBlock);
    EXPECT_FALSE(SurfaceTakeChanged());

    SetViewPort(0, 0, W - 1, H - 1, ClipOn); // the drawings are placed on the whole screen
    EXPECT_FALSE(SurfaceTakeChanged());
    // The mark is taken twice after each drawing: the first call must report the change and the
    // second must find it gone. That also leaves it clear for the next drawing.
    for (const auto& [name, draw] : Drawings) {
        draw();
        EXPECT_TRUE(SurfaceTakeChanged()) << name;
        EXPECT_FALSE(SurfaceTakeChanged()) << name << ": the mark is taken once";
    }
    ClearDevice();
    EXPECT_TRUE(SurfaceTakeChanged()) << "ClearDevice";
    EXPECT_FALSE(SurfaceTakeChanged()) << "ClearDevice: the mark is taken once";
}

TEST_F(Graph, ClearingAnUnseenPictureShowsItFirst) {
    // Taking the mark first means that the state left by SetUp counts as seen and can't cause a
    // present below.
    SurfaceTakeChanged();
    const uint32_t before = HeadlessPresents();

    PutPixel(3, 3, 15);
    ClearDevice();
    EXPECT_EQ(HeadlessPresents(), before + 1)
        << "the drawing must reach the screen before the clear";

    // The clear just made sets the changed mark too, as the test above shows, yet this clear must
    // not present. An unseen drawing is what calls for it, not a changed mark by itself.
    ClearDevice();
    EXPECT_EQ(HeadlessPresents(), before + 1) << "a second clear over nothing drawn shows nothing";

    PutPixel(3, 3, 15);
    // Taking the mark stands for the host showing the picture, so the drawing no longer counts as
    // unseen when the clear comes.
    SurfaceTakeChanged(); // the host has shown it already
    ClearDevice();
    EXPECT_EQ(HeadlessPresents(), before + 1) << "a picture already seen is not shown again";
}

// --- lines -------------------------------------------------------------------------------------

struct LineCase {
    int16_t X1, Y1, X2, Y2;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << "(" << c.X1 << ", " << c.Y1 << ") to (" << c.X2 << ", " << c.Y2 << ")";
}

class Lines : public Graph, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, BothEndsOnePixelAStepCloseToTheIdealLine) {
    const LineCase c = GetParam();
    SetColor(14);
    Line(c.X1, c.Y1, c.X2, c.Y2);

    EXPECT_EQ(At(c.X1, c.Y1), 14) << "first end point";
    EXPECT_EQ(At(c.X2, c.Y2), 14) << "last end point";
    const int dx     = std::abs(c.X2 - c.X1);
    const int dy     = std::abs(c.Y2 - c.Y1);
    // An exact diagonal counts as shallow because the comparison is strict. From (50, 50) to (58,
    // 42) both spans are 8, and x is the major axis.
    const bool steep = dy > dx;
    // From (20, 30) to (25, 60) the spans are 5 and 30, so the line has 31 pixels. A single point
    // has 0 + 1 = 1.
    EXPECT_EQ(Count(14), std::max(dx, dy) + 1) << "one pixel a step along the major axis";

    // Along the major axis each position holds exactly one pixel, within half a pixel of the
    // ideal line, and nothing lies outside the bounding box.
    const int major1 = steep ? c.Y1 : c.X1;
    const int major2 = steep ? c.Y2 : c.X2;
    // Each position is searched across the whole screen, not just near the line. With one pixel
    // found at each position and the total checked above, no pixel can be left over elsewhere.
    for (int m = std::min(major1, major2); m <= std::max(major1, major2); ++m) {
        int found = 0;
        int minor = 0;
        for (int n = 0; n < (steep ? W : H); ++n) {
            if ((steep ? At(n, m) : At(m, n)) == 14) {
                ++found;
                minor = n;
            }
        }
        ASSERT_EQ(found, 1) << "at major position " << m;
        // The first case avoids dividing by zero for a single point. From (30, 20) to (90, 27),
        // position 60 gives t = 0.5 and an ideal of 23.5, so row 23 and row 24 both pass.
        const double t     = major1 == major2 ? 0.0 : double(m - major1) / (major2 - major1);
        const double ideal = steep ? c.X1 + t * (c.X2 - c.X1) : c.Y1 + t * (c.Y2 - c.Y1);
        EXPECT_LE(std::fabs(minor - ideal), 0.5) << "at major position " << m;
    }

    const Picture forward = Snapshot();
    ClearDevice();
    // Where the ideal line falls halfway between two pixels either would be close enough, but both
    // directions must pick the same one, or a line drawn over backwards would leave pixels behind.
    Line(c.X2, c.Y2, c.X1, c.Y1);
    EXPECT_EQ(Snapshot(), forward) << "drawn backwards: " << Differences(Snapshot(), forward);
}

INSTANTIATE_TEST_SUITE_P(AnyDirection, Lines,
                         ::testing::Values(LineCase{10, 10, 10, 10},   // one point
                                           LineCase{9, 9, 459, 9},     // a grid row
                                           LineCase{9, 9, 9, 459},     // a grid column
                                           LineCase{0, 0, 639, 479},   // corner to corner
                                           LineCase{20, 30, 25, 60},   // steep, down
                                           LineCase{25, 60, 20, 30},   // steep, up
                                           LineCase{100, 10, 97, 40},  // steep, down-left
                                           LineCase{30, 20, 90, 27},   // shallow
                                           LineCase{90, 40, 30, 47},   // shallow, down-left
                                           LineCase{50, 50, 58, 42},   // diagonal, up-right
                                           LineCase{639, 0, 0, 479})); // the other diagonal

TEST_F(Graph, LineRunningOffTheScreenKeepsItsOnScreenPixels) {
    SetColor(15);
    // The line covers columns -20 to 700, so the whole of row 5 must be drawn, 640 pixels.
    Line(-20, 5, 700, 5);
    EXPECT_EQ(Count(15), W);
    ClearDevice();
    // Cutting the line at the screen edge must not shift its steps: (0, 0) to (5, 5) remain, six
    // pixels on the diagonal.
    Line(-5, -5, 5, 5);
    EXPECT_EQ(Count(15), 6) << "(0, 0) to (5, 5)";
    EXPECT_EQ(At(0, 0), 15);
}

// --- bars --------------------------------------------------------------------------------------

TEST_F(Graph, BarCoversItsEdgesAndNothingMore) {
    Fill(0);
    SetColor(4);
    SetFillStyle(SolidFill, 7);
    Bar(480, 10, 635, 60);
    // Both edges belong to the bar: 635 - 480 + 1 = 156 columns and 60 - 10 + 1 = 51 rows. The
    // drawing colour is set to 4 above so that an outline would show up as that colour.
    EXPECT_EQ(Count(7, 480, 10, 635, 60), 156 * 51);
    EXPECT_EQ(Count(7), 156 * 51) << "nothing beyond the edges";
    EXPECT_EQ(Count(4), 0) << "no outline";

    ClearDevice();
    Bar(635, 60, 480, 10);
    EXPECT_EQ(Count(7, 480, 10, 635, 60), 156 * 51) << "corners given the other way round";
    EXPECT_EQ(Count(7), 156 * 51);
}

// --- viewports ---------------------------------------------------------------------------------

TEST_F(Graph, ViewportMovesTheOriginOfEveryOperation) {
    SetViewPort(100, 50, 199, 149, ClipOn);
    PutPixel(0, 0, 9);
    EXPECT_EQ(At(100, 50), 9);
    EXPECT_EQ(GetPixel(0, 0), 9);

    SetColor(10);
    Line(1, 2, 5, 2);
    // Viewport columns 1 to 5 of row 2 become screen columns 101 to 105 of row 52.
    EXPECT_EQ(Count(10, 101, 52, 105, 52), 5);

    SetFillStyle(SolidFill, 11);
    Bar(10, 10, 11, 11);
    EXPECT_EQ(Count(11, 110, 60, 111, 61), 4);

    SetColor(12);
    OutTextXY(20, 20, "I");
    // At size 2 the character's cell is 16 x 16, from (120, 70) to (135, 85) on the screen.
    EXPECT_EQ(Count(12, 120, 70, 135, 85), Count(12)) << "text at the viewport's origin";
    EXPECT_GT(Count(12), 0);

    // Each operation used a colour of its own, so the sum of their pixels must be all that isn't
    // black. A pixel drawn without the viewport's offset would break one of these counts.
    EXPECT_EQ(W * H - Count(0), 1 + 5 + 4 + Count(12)) << "nothing else drawn";
}

TEST_F(Graph, InvalidViewportIsIgnored) {
    SetViewPort(10, 20, 30, 40, ClipOn);
    // Each entry breaks a single rule: a negative left or top, a right or bottom beyond the
    // screen, or a pair of edges the wrong way round. A rule that is not applied therefore shows
    // up by itself.
    const ViewPortType bad[] = {
        {-1, 0,  10,  10,  true},
        {0,  -1, 10,  10,  true},
        {0,  0,  640, 10,  true},
        {0,  0,  10,  480, true},
        {20, 0,  10,  10,  true},
        {0,  20, 10,  10,  true},
    };
    for (const ViewPortType& b : bad) {
        SetViewPort(b.X1, b.Y1, b.X2, b.Y2, b.Clip);
        // Starts from zeros, so the old viewport can only appear here if GetViewSettings reports
        // it.
        ViewPortType v{};
        GetViewSettings(v);
        EXPECT_EQ(v.X1, 10);
        EXPECT_EQ(v.Y1, 20);
        EXPECT_EQ(v.X2, 30);
        EXPECT_EQ(v.Y2, 40);
    }
}

// Each edge of the viewport (100..199, 50..149): drawing across it stops exactly there.
struct EdgeCase {
    const char* Edge;
    int16_t X1, Y1, X2, Y2;     // a bar crossing the edge, viewport coordinates
    int InX1, InY1, InX2, InY2; // the part that must be drawn, screen coordinates
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.Edge;
}

class ViewportEdges : public Graph, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ViewportEdges, BarLineTextAndPixelsStopAtTheEdge) {
    const EdgeCase c = GetParam();
    SetViewPort(100, 50, 199, 149, ClipOn);
    SetFillStyle(SolidFill, 7);
    Bar(c.X1, c.Y1, c.X2, c.Y2);
    // For the left edge, viewport columns -3 to 2 are screen columns 97 to 102, of which 100 to
    // 102 may be drawn: 3 columns by 11 rows, 33 pixels.
    const int inside = (c.InX2 - c.InX1 + 1) * (c.InY2 - c.InY1 + 1);
    EXPECT_EQ(Count(7, c.InX1, c.InY1, c.InX2, c.InY2), inside) << c.Edge;
    EXPECT_EQ(Count(7), inside) << c.Edge << ": drawn past the edge";

    ClearDevice();
    SetColor(15);
    Line(c.X1, c.Y1, c.X2, c.Y2);
    // The line is held to a looser rule than the bar: some of it must show and none of it may lie
    // outside the viewport.
    EXPECT_EQ(Count(15), Count(15, 100, 50, 199, 149)) << c.Edge << ": line past the edge";
    EXPECT_GT(Count(15), 0) << c.Edge;

    ClearDevice();
    // The same rectangle pixel by pixel, where PutPixel has to clip each one for itself, must give
    // the same count as the bar.
    for (int y = c.Y1; y <= c.Y2; ++y) {
        for (int x = c.X1; x <= c.X2; ++x) PutPixel(int16_t(x), int16_t(y), 13);
    }
    EXPECT_EQ(Count(13), inside) << c.Edge << ": pixels past the edge";
}

INSTANTIATE_TEST_SUITE_P(FourEdges, ViewportEdges,
                         ::testing::Values(EdgeCase{"left", -3, 10, 2, 20, 100, 60, 102, 70},
                                           EdgeCase{"right", 97, 10, 104, 20, 197, 60, 199, 70},
                                           EdgeCase{"top", 10, -4, 20, 1, 110, 50, 120, 51},
                                           EdgeCase{"bottom", 10, 98, 20, 130, 110, 148, 120, 149}),
                         [](const auto& info) { return std::string(info.param.Edge); });

TEST_F(Graph, ReadsOutsideTheClippingViewportGiveZero) {
    // The whole screen holds 7, so a 0 read below can only come from the clip test. Viewport (-1,
    // 0), for instance, is screen pixel (99, 50), which is on the screen and not 0.
    Fill(7);
    SetViewPort(100, 50, 199, 149, ClipOn);
    EXPECT_EQ(GetPixel(0, 0), 7);
    EXPECT_EQ(GetPixel(99, 99), 7);
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(GetPixel(0, -1), 0);
    EXPECT_EQ(GetPixel(100, 0), 0);
    EXPECT_EQ(GetPixel(0, 100), 0);
}

TEST_F(Graph, TextIsClippedAtTheViewportPixelByPixel) {
    SetViewPort(100, 50, 199, 149, ClipOn);
    SetColor(15);
    // Viewport (90, 90) is screen (190, 140), so just the top left 10 x 10 pixels of the first 16
    // x 16 cell can show. The other three characters begin beyond the right edge.
    OutTextXY(90, 90, "MMMM"); // runs past the right and bottom edges
    EXPECT_GT(Count(15), 0);
    EXPECT_EQ(Count(15), Count(15, 190, 140, 199, 149));
}

TEST_F(Graph, WithoutClippingTheViewportOnlyMovesTheOrigin) {
    SetViewPort(100, 50, 199, 149, !ClipOn);
    PutPixel(-10, -10, 6);
    EXPECT_EQ(At(90, 40), 6);
    EXPECT_EQ(GetPixel(-10, -10), 6);
    SetFillStyle(SolidFill, 5);
    // Starts at screen (250, 200) and is cut at (639, 479), which leaves 390 columns by 280 rows.
    Bar(150, 150, 600, 600); // still held to the screen
    EXPECT_EQ(Count(5), (639 - 250 + 1) * (479 - 200 + 1));
}

TEST_F(Graph, PixelsOffTheScreenAreIgnoredAndReadAsZero) {
    // One pixel past each side of the screen, and a pair at the limits of int16_t.
    const int16_t off[][2] = {
        {-1,     0    },
        {0,      -1   },
        {640,    0    },
        {0,      480  },
        {-32768, 32767}
    };
    for (const auto& p : off) {
        PutPixel(p[0], p[1], 15);
        EXPECT_EQ(GetPixel(p[0], p[1]), 0);
    }
    EXPECT_EQ(Count(15), 0);
    PutPixel(639, 479, 15);
    EXPECT_EQ(GetPixel(639, 479), 15);
}

// --- polygons ----------------------------------------------------------------------------------

const PointType Arrow[7] = {
    {0, 0},
    {8, 0},
    {6, 2},
    {8, 4},
    {4, 8},
    {2, 6},
    {0, 8}
};

TEST_F(Graph, ArrowStaysInsideItsNineByNineSquare) {
    Fill(7);
    SetColor(15);
    SetFillStyle(SolidFill, 0);
    // Puts the arrow's (0, 0) at screen (100, 200), so its corners, 0 to 8 each way, fall in 100
    // to 108 and 200 to 208.
    SetViewPort(100, 200, 639, 479, ClipOn);
    FillPoly(7, Arrow);

    // Takes the square's own pixels out of the count: the other 307200 - 81 = 307119 must still be
    // in the background colour.
    EXPECT_EQ(Count(7) - Count(7, 100, 200, 108, 208), W * H - 81)
        << "nothing drawn outside the square";
    for (const PointType& p : Arrow) {
        EXPECT_EQ(At(100 + p.X, 200 + p.Y), 15) << "vertex (" << p.X << ", " << p.Y << ")";
    }
    EXPECT_EQ(At(101, 201), 0) << "inside";
    EXPECT_EQ(At(102, 204), 0) << "inside";
    // In the arrow's own coordinates this is (8, 8). The edge follows x + y = 12, so the point is
    // well beyond it.
    EXPECT_EQ(At(108, 208), 7) << "past the edge from (8, 4) to (4, 8)";
    EXPECT_EQ(At(108, 202), 7) << "in the notch at (6, 2)";
    EXPECT_EQ(At(101, 207), 15) << "edge from (2, 6) to (0, 8)";
    EXPECT_EQ(At(101, 208), 7) << "below that edge";
    EXPECT_EQ(At(107, 201), 15) << "edge from (8, 0) to (6, 2)";
    // The fill colour must stay out of the outermost rows and columns of the square, where it
    // would show beyond the outline.
    EXPECT_EQ(Count(0), Count(0, 101, 201, 107, 207)) << "the inside keeps to the outline";
    EXPECT_GT(Count(0), 10);
}

TEST_F(Graph, ArrowAtTheLastColumnDrawsOnlyThatColumn) {
    Fill(7);
    const Picture before = Snapshot();
    SetColor(15);
    SetFillStyle(SolidFill, 0);
    // The viewport is one column wide and nine rows high, so of the whole arrow just its column 0
    // may appear.
    SetViewPort(639, 471, 639, 479, ClipOn);
    FillPoly(7, Arrow);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W - 1; ++x) ASSERT_EQ(At(x, y), before[y * W + x]) << x << ", " << y;
    }
    // That column is the closing edge from the last corner (0, 8) back to the first (0, 0), nine
    // pixels, so FillPoly has to close the outline itself.
    EXPECT_EQ(Count(15, 639, 471, 639, 479), 9) << "the arrow's left edge, whole";
}

TEST_F(Graph, RectanglePolygonHasItsOutlineOnTheEdgesAndFillInside) {
    Fill(0);
    SetColor(14);
    SetFillStyle(SolidFill, 1);
    const PointType box[4] = {
        {10, 20},
        {14, 20},
        {14, 23},
        {10, 23}
    };
    // Corners 10 to 14 and 20 to 23 cover 5 x 4 = 20 pixels. The inside is 3 x 2 = 6 and leaves 14
    // for the outline.
    FillPoly(4, box);
    EXPECT_EQ(Count(14) + Count(1), 5 * 4) << "exactly the 5 x 4 rectangle";
    EXPECT_EQ(Count(1, 11, 21, 13, 22), 3 * 2) << "inside in the fill colour";
    EXPECT_EQ(Count(14), 5 * 4 - 3 * 2) << "outline one pixel wide";
}

TEST_F(Graph, StarCentreStaysOutsideByTheEvenOddRule) {
    Fill(0);
    SetColor(15);
    SetFillStyle(SolidFill, 2);
    // The corners are listed so that the edges cross one another. A line from the centre to the
    // outside meets two edges, so the even-odd rule leaves it unfilled, while the points of the
    // star are enclosed once.
    const PointType star[5] = {
        {200, 100},
        {235, 200},
        {145, 135},
        {255, 135},
        {165, 200}
    };
    FillPoly(5, star);
    EXPECT_EQ(At(200, 160), 0) << "the centre is crossed twice";
    EXPECT_EQ(At(200, 120), 2) << "a point of the star";
    EXPECT_EQ(At(160, 138), 2) << "another point";
}

// Even-odd test of a point against the polygon; points on an edge count as on the boundary.
enum class Where { Outside, Inside, OnEdge };

// Goes through the edges, including the one from the last corner back to the first, and flips
// inside for each edge crossed to the right of the point. A point on an edge returns at once,
// because the crossing count can't place it reliably.
Where Locate(const std::vector<PointType>& poly, double x, double y) {
    bool inside = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const PointType& a = poly[i];
        const PointType& b = poly[(i + 1) % poly.size()];
        // The cross product is zero anywhere on the line through a and b; between then limits that
        // to the stretch from one corner to the other.
        const double cross = (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
        const bool between = std::min(a.X, b.X) <= x && x <= std::max(a.X, b.X) &&
                             std::min(a.Y, b.Y) <= y && y <= std::max(a.Y, b.Y);
        if (std::fabs(cross) < 1e-9 && between) return Where::OnEdge;
        // The first comparison takes a corner lying at height y for one side only, so it isn't
        // counted twice, and it skips level edges, which would divide by zero. For (20, 20) in the
        // triangle (10, 10), (40, 13), (17, 60), the right edge is met at about x = 36.6 and
        // counts, the left at 11.4 and doesn't: one crossing, inside.
        if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / double(b.Y - a.Y)) {
            inside = !inside;
        }
    }
    return inside ? Where::Inside : Where::Outside;
}

class Polygons : public Graph, public ::testing::WithParamInterface<std::vector<PointType>> {};

// Every pixel whose centre lies inside is drawn; the fill colour never lands outside.
TEST_P(Polygons, FillCoversExactlyThePixelCentresInside) {
    const std::vector<PointType> poly = GetParam();
    Fill(7);
    SetColor(15);
    SetFillStyle(SolidFill, 1);
    FillPoly(static_cast<uint16_t>(poly.size()), poly.data());
    int inside = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const Where w = Locate(poly, x, y);
            if (w == Where::Inside) {
                ++inside;
                // Either colour will do here, since the outline may also cover centres just inside
                // the edge.
                EXPECT_NE(At(x, y), 7) << "inside but not drawn at " << x << ", " << y;
            }
            // Outline pixels may lie a little outside the ideal edge, so just the fill colour is
            // wrong here. Centres exactly on an edge are not judged either way.
            if (w == Where::Outside && At(x, y) == 1) {
                ADD_FAILURE() << "fill colour outside at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(inside, 0);
    // The shapes below stay under 120 both ways, so the rest of the screen must keep its colour. A
    // new shape has to keep to that limit too.
    EXPECT_EQ(Count(7) - Count(7, 0, 0, 119, 119), W * H - 120 * 120)
        << "nothing drawn beyond the test square";
}

// Two triangles, a zigzag with notches, and a star that crosses itself and so leaves its centre
// outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Polygons,
    ::testing::Values(
        std::vector<PointType>{
            {10, 10},
            {40, 13},
            {17, 60}
},
        std::vector<PointType>{{5, 100}, {110, 90}, {60, 3}},
        std::vector<PointType>{{20, 20}, {100, 30}, {30, 40}, {90, 80}, {10, 110}},
        std::vector<PointType>{{60, 5}, {95, 105}, {5, 40}, {115, 40}, {25, 105}}));

// --- text --------------------------------------------------------------------------------------

TEST_F(Graph, TextAtSizeTwoSetsOnlyGlyphPixelsInSixteenBySixteenCells) {
    Fill(7);
    SetColor(1);
    OutTextXY(490, 15, "Kg");
    for (int i = 0; i < 2; ++i) {
        const uint8_t* rows = GlyphRows("Kg"[i]);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Each glyph pixel covers 2 x 2 screen pixels, so halving x and y leads back to
                // its bit: x = 4 and x = 5 both test 0x80 >> 2 = 0x20. Where there is no ink the
                // background must stay, as text paints no cell behind it.
                const bool ink = rows[y / 2] & (0x80 >> (x / 2));
                ASSERT_EQ(At(490 + 16 * i + x, 15 + y), ink ? 1 : 7)
                    << "character " << i << " at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(Count(1), Count(1, 490, 15, 521, 30)) << "nothing beyond the two cells";
}

TEST_F(Graph, TextSizeZeroDrawsAtSizeOne) {
    Fill(7);
    SetColor(1);
    SetTextStyle(DefaultFont, HorizDir, 1);
    OutTextXY(100, 100, "Kg");
    // Kept as the model for the size 0 text, which must match it pixel for pixel.
    const Picture one = Snapshot();
    Fill(7);
    SetTextStyle(DefaultFont, HorizDir, 0);
    OutTextXY(100, 100, "Kg");
    EXPECT_GT(Count(1), 0);
    EXPECT_EQ(Snapshot(), one) << Differences(Snapshot(), one);
}

TEST_F(Graph, TextInBlackErasesTheSameTextInWhite) {
    Fill(0);
    SetFillStyle(SolidFill, 7);
    // A 6 x 6 patch away from the text, whose 36 pixels show that erasing touches nothing else.
    Bar(0, 0, 5, 5);
    SetColor(15);
    OutTextXY(500, 440, " 7");
    OutTextXY(530, 440, ", 50");
    EXPECT_GT(Count(15), 0);
    // Erasing works when the same text is drawn at the same place and size, because just the ink
    // pixels are written both times.
    SetColor(0);
    OutTextXY(500, 440, " 7");
    OutTextXY(530, 440, ", 50");
    EXPECT_EQ(Count(15), 0);
    EXPECT_EQ(Count(7), 36) << "other pixels untouched";
}

// --- image blocks ------------------------------------------------------------------------------

// A pattern where every pixel differs from its neighbours.
void DrawPattern() {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            PutPixel(int16_t(x), int16_t(y), uint16_t((x * 3 + y * 5) % 16));
    }
}

TEST_F(Graph, ImageSizeCountsTheEdges) {
    // Both edges count, so 0 to 8 is nine pixels each way: 81 bytes of pixels after a header of 4.
    // Corners given the other way round measure the same.
    EXPECT_EQ(ImageSize(0, 0, 8, 8), 4 + 81);
    EXPECT_EQ(ImageSize(8, 8, 0, 0), 4 + 81);
    EXPECT_EQ(ImageSize(5, 5, 5, 5), 4 + 1);
    EXPECT_EQ(ImageSize(0, 0, 639, 0), 4 + 640);
    // 19 * 3449 = 65531, and with the header 65535, the most that 16 bits can hold. Another row
    // would need 65554, and the answer is then 0, not a wrapped size.
    EXPECT_EQ(ImageSize(0, 0, 18, 3448), 65535) << "19 x 3449 pixels: the largest block";
    EXPECT_EQ(ImageSize(0, 0, 18, 3449), 0) << "one row more";
}

TEST_F(Graph, BlockComesBackWhereItWasTaken) {
    DrawPattern();
    const Picture before = Snapshot();
    std::vector<uint8_t> block(ImageSize(0, 0, 8, 8));
    GetImage(300, 200, 308, 208, block.data());
    SetFillStyle(SolidFill, 0);
    // Wipes out the area first, so that the comparison below passes just if PutImage really writes
    // the pixels back.
    Bar(300, 200, 308, 208);
    PutImage(300, 200, block.data(), NormalPut);
    EXPECT_EQ(Snapshot(), before) << Differences(Snapshot(), before);

    PutImage(10, 20, block.data(), NormalPut);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) ASSERT_EQ(At(10 + x, 20 + y), before[(200 + y) * W + 300 + x]);
    }
    // The block covers columns 10 to 18 and rows 20 to 28, so these two pixels are the nearest
    // ones to the right and below.
    EXPECT_EQ(At(19, 20), before[20 * W + 19]) << "nothing right of the block";
    EXPECT_EQ(At(10, 29), before[29 * W + 10]) << "nothing below the block";
}

struct PutCase {
    const char* Name;
    int16_t X, Y;
    int Rows; // rows of the 9 x 9 block that must appear; 0: nothing drawn
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const PutCase& c, std::ostream* out) {
    *out << c.Name;
}

class PutEdges : public Graph, public ::testing::WithParamInterface<PutCase> {};

TEST_P(PutEdges, BlockAtTheScreenEdges) {
    const PutCase c = GetParam();
    Fill(7);
    std::vector<uint8_t> block(ImageSize(0, 0, 8, 8));
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 8, 8);
    GetImage(0, 0, 8, 8, block.data());
    // Clears away the bar the block was taken from, so that the pixels counted below come from
    // PutImage alone.
    Fill(7);
    PutImage(c.X, c.Y, block.data(), NormalPut);
    // A block that would pass the left, right or top edge is not drawn at all, while one passing
    // the bottom loses just the rows that don't fit. At row 475, rows 475 to 479 remain: five
    // rows, 45 pixels.
    EXPECT_EQ(Count(1), c.Rows * 9) << c.Name;
    if (c.Rows > 0) {
        EXPECT_EQ(Count(1, c.X, c.Y, c.X + 8, c.Y + c.Rows - 1), c.Rows * 9) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, PutEdges,
                         ::testing::Values(PutCase{"RightEdgeOnLastColumn", 631, 100, 9},
                                           PutCase{"RightEdgePastLastColumn", 632, 100, 0},
                                           PutCase{"LeftOfTheScreen", -1, 100, 0},
                                           PutCase{"AboveTheScreen", 100, -1, 0},
                                           PutCase{"TopLeftCorner", 0, 0, 9},
                                           PutCase{"BottomEdgeOnLastRow", 100, 471, 9},
                                           PutCase{"FiveRowsOnScreen", 100, 475, 5},
                                           PutCase{"OneRowOnScreen", 100, 479, 1},
                                           PutCase{"BottomRightCorner", 631, 475, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Off-screen pixels are stored as 0, whether the block runs past the bottom or the right edge.
TEST_F(Graph, GetImageStoresZeroOffTheScreen) {
    Fill(7);
    // One column by nine rows takes 4 + 9 = 13 bytes. The later reads share this buffer and fit: 4
    // + 6 for the row and 4 + 9 for the 3 x 3 block.
    std::vector<uint8_t> block(ImageSize(0, 0, 0, 8));
    GetImage(639, 475, 639, 483, block.data());
    // The header is two 16-bit numbers, low byte first, each one less than the size. They give the
    // size asked for, even where part of the block is off the screen.
    EXPECT_EQ(block[0] | block[1] << 8, 0) << "width - 1";
    EXPECT_EQ(block[2] | block[3] << 8, 8) << "height - 1";
    for (int row = 0; row < 9; ++row) EXPECT_EQ(block[4 + row], row < 5 ? 7 : 0) << row;

    GetImage(635, 10, 640, 10, block.data()); // one column past the right edge
    EXPECT_EQ(block[0] | block[1] << 8, 5) << "width - 1";
    EXPECT_EQ(block[2] | block[3] << 8, 0) << "height - 1";
    for (int col = 0; col < 6; ++col) EXPECT_EQ(block[4 + col], col < 5 ? 7 : 0) << col;

    GetImage(10, 478, 12, 480, block.data()); // one row past the bottom
    // The first six bytes are rows 478 and 479, three pixels each; the last three are row 480,
    // which doesn't exist.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(block[4 + i], i < 6 ? 7 : 0) << i;
}

// The software cursor's round trip at the corners: take the block, draw the arrow clipped,
// put the block back; the screen must be exactly as before.
TEST_F(Graph, CursorRoundTripLeavesTheScreenAsItWas) {
    DrawPattern();
    const Picture before     = Snapshot();
    const int16_t spots[][2] = {
        {0,   0  },
        {319, 239},
        {631, 100},
        {635, 100},
        {639, 100},
        {100, 471},
        {100, 475},
        {100, 479},
        {639, 479}
    };
    std::vector<uint8_t> block(ImageSize(0, 0, 8, 8));
    for (const auto& s : spots) {
        const int16_t x     = s[0];
        const int16_t y     = s[1];
        // The block is narrowed at the right edge because PutImage draws nothing when a block
        // would pass it; at x = 635 it is five columns wide. Rows may run past the bottom, since
        // there PutImage leaves out just those rows.
        const int16_t right = std::min<int16_t>(x + 8, GetMaxX());
        GetImage(x, y, right, y + 8, block.data());
        SetColor(15);
        SetFillStyle(SolidFill, 0);
        // Moves the arrow's (0, 0) to the spot and cuts it at the screen's right and bottom edges.
        SetViewPort(x, y, GetMaxX(), GetMaxY(), ClipOn);
        FillPoly(7, Arrow);
        // Must come before PutImage, which would otherwise add the spot to the viewport's origin
        // and put the block in the wrong place.
        SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
        // If no arrow had been drawn, the screen would match afterwards without PutImage having
        // restored anything.
        EXPECT_NE(Snapshot(), before) << "the arrow shows at " << x << ", " << y;
        PutImage(x, y, block.data(), NormalPut);
        ASSERT_EQ(Snapshot(), before)
            << "at " << x << ", " << y << ": " << Differences(Snapshot(), before);
    }
}

// --- flood fill --------------------------------------------------------------------------------

struct CellCase {
    int K, M; // readout column and row, 1..50
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const CellCase& c, std::ostream* out) {
    *out << "column " << c.K << ", row " << c.M;
}

class CellFill : public Graph, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellFill, FillsExactlyTheCellInterior) {
    const CellCase c = GetParam();
    Fill(0);
    DrawCellGrid();
    const Picture grid = Snapshot();
    SetFillStyle(SolidFill, 15);
    // Seeds the bottom right pixel of the cell. For column 1, row 1 that is (17, 17), in an inside
    // of 10 to 17 each way, 64 pixels.
    FloodFill(int16_t(9 * c.K + 8), int16_t(9 * c.M + 8), 4);
    EXPECT_EQ(Count(15), 64);
    EXPECT_EQ(Count(15, 9 * c.K + 1, 9 * c.M + 1, 9 * c.K + 8, 9 * c.M + 8), 64);
    EXPECT_EQ(Count(4), std::count(grid.begin(), grid.end(), 4)) << "the grid stays whole";
    // The cell was black at first, so filling it with 0 from the opposite corner must give back
    // the grid exactly as it was drawn.
    SetFillStyle(SolidFill, 0);
    FloodFill(int16_t(9 * c.K + 1), int16_t(9 * c.M + 1), 4);
    EXPECT_EQ(Snapshot(), grid) << "filled back from the other corner: "
                                << Differences(Snapshot(), grid);
}

// The four corner cells of the grid and one from the middle.
INSTANTIATE_TEST_SUITE_P(Grid, CellFill,
                         ::testing::Values(CellCase{1, 1}, CellCase{50, 1}, CellCase{1, 50},
                                           CellCase{50, 50}, CellCase{11, 22}));

TEST_F(Graph, FillSpreadsOverPixelsAlreadyInTheFillColour) {
    Fill(0);
    DrawCellGrid();
    SetColor(15);
    Line(13, 10, 13, 17); // splits the cell of column 1, row 1 with white
    SetFillStyle(SolidFill, 15);
    // The seed is right of the white line at x = 13. Only the border colour stops a fill, so it
    // must pass over the line, which is already in the fill colour, and reach columns 10 to 12.
    FloodFill(17, 17, 4);
    EXPECT_EQ(Count(15, 10, 10, 17, 17), 64) << "the left part too";

    SetFillStyle(SolidFill, 0); // into a region already of the fill colour
    // Cell (3, 3) is black already. The fill can't tell visited pixels by their colour here, yet
    // it must come to an end.
    FloodFill(30, 30, 4);
    EXPECT_EQ(Count(0, 28, 28, 35, 35), 64);
}

TEST_F(Graph, SeedOnTheBorderColourFillsNothing) {
    Fill(0);
    DrawCellGrid();
    const Picture grid = Snapshot();
    SetFillStyle(SolidFill, 15);
    // The first seed is a crossing of two grid lines and the second lies on the vertical line x =
    // 18, both already in the border colour.
    FloodFill(9, 9, 4);
    FloodFill(18, 13, 4);
    EXPECT_EQ(Snapshot(), grid);
}

// Seeded on either side of the diagonal: the fill must leak neither down nor up across it.
TEST_F(Graph, FillStopsAtADiagonalBorder) {
    const struct {
        int SeedX, SeedY;   // inside the triangle to fill
        int OtherX, OtherY; // inside the other one
    } sides[] = {
        {50, 20, 20, 50}, // above the diagonal
        {20, 50, 50, 20}, // below it
    };
    for (const auto& side : sides) {
        Fill(0);
        SetColor(4);
        Line(10, 10, 60, 10);
        Line(60, 10, 60, 60);
        Line(60, 60, 10, 60);
        Line(10, 60, 10, 10);
        Line(10, 10, 60, 60);
        SetFillStyle(SolidFill, 14);
        FloodFill(int16_t(side.SeedX), int16_t(side.SeedY), 4);
        EXPECT_EQ(At(side.OtherX, side.OtherY), 0) << "leaked through the diagonal";
        // Inside the square are 49 x 49 pixels, of which the diagonal takes 49. Half of the rest
        // is 49 * 48 / 2 = 1176 for each triangle. Pixels of the diagonal touch just at their
        // corners, so a fill that stepped diagonally would slip through.
        EXPECT_EQ(Count(14), 49 * 48 / 2) << "seeded at " << side.SeedX << ", " << side.SeedY;
    }
}

// A reference fill: breadth first over the four neighbours, on a copy.
Picture ReferenceFill(Picture p, int x, int y, uint8_t border, uint8_t colour, int x1 = 0,
                      int y1 = 0, int x2 = W - 1, int y2 = H - 1) {
    // Tracking visits apart from the colours lets the fill cross pixels that already have the fill
    // colour. A pixel is marked when it is queued, so it is queued once. The seed is painted
    // without a border test, so callers must not start on the border colour.
    std::vector<bool> seen(W * H, false);
    std::vector<int> queue = {y * W + x};
    seen[y * W + x]        = true;
    for (size_t i = 0; i < queue.size(); ++i) {
        const int at         = queue[i];
        p[at]                = colour;
        const int ax         = at % W;
        const int ay         = at / W;
        const int next[4][2] = {
            {ax - 1, ay    },
            {ax + 1, ay    },
            {ax,     ay - 1},
            {ax,     ay + 1}
        };
        for (const auto& n : next) {
            // The range test comes before the index is formed: to the right of x = 639 the index
            // would be that of the first pixel of the next row.
            if (n[0] < x1 || n[0] > x2 || n[1] < y1 || n[1] > y2) continue;
            const int to = n[1] * W + n[0];
            if (seen[to] || p[to] == border) continue;
            seen[to] = true;
            queue.push_back(to);
        }
    }
    return p;
}

TEST_F(Graph, IrregularRegionFillsLikeAReferenceFill) {
    Fill(0);
    SetColor(4);
    // A walled box holding a serpentine corridor, a ring, a spiral and scattered posts, so the
    // fill must turn back up and down, left and right.
    Line(100, 100, 300, 100);
    Line(300, 100, 300, 300);
    Line(300, 300, 100, 300);
    Line(100, 300, 100, 100);
    // The walls at x = 120, 140 and on to 260 hang from the top and stand on the bottom by turns,
    // leaving gaps of 19 rows, so the fill has to wind through them up and down.
    for (int i = 0; i < 8; ++i) {
        const auto x = int16_t(120 + 20 * i);
        if (i % 2 == 0)
            Line(x, 100, x, 280);
        else
            Line(x, 120, x, 300);
    }
    SetFillStyle(SolidFill, 4);
    const PointType ring[6] = {
        {270, 130},
        {290, 150},
        {285, 200},
        {260, 220},
        {275, 170},
        {262, 140}
    };
    FillPoly(6, ring);
    for (int i = 0; i < 40; ++i)
        PutPixel(int16_t(275 + (i * 7) % 20), int16_t(230 + (i * 11) % 60), 4);
    Line(255, 110, 295, 110); // a spiral's arms
    Line(295, 110, 295, 125);
    Line(295, 125, 262, 125);
    Line(262, 125, 262, 115);
    Line(262, 115, 290, 115);
    // Taken before the fill, as the reference must start from the same walls and unfilled space.
    const Picture before = Snapshot();

    SetFillStyle(SolidFill, 11);
    FloodFill(105, 290, 4);
    const Picture expected = ReferenceFill(before, 105, 290, 4, 11);
    EXPECT_EQ(Snapshot(), expected) << Differences(Snapshot(), expected);
    EXPECT_EQ(At(50, 50), 0) << "outside the box";
}

// Each fill marks the pixels it has visited with its own number; the numbers run out after
// 65535 fills and start again. A pixel filled once and then left alone for exactly that many
// fills must still be filled.
TEST_F(Graph, FillsKeepFillingWhenTheirCountStartsAgain) {
    // With the whole screen in the border colour, each black pixel below is a region of its own
    // and a fill can't spread from it.
    Fill(4);
    PutPixel(100, 100, 0); // two one-pixel regions inside the border colour
    PutPixel(200, 200, 0);
    SetFillStyle(SolidFill, 14);
    FloodFill(100, 100, 4);
    ASSERT_EQ(At(100, 100), 14);
    // These 65534 fills and the one after the loop make 65535 since the first, so that last fill
    // gets the first one's number again. The colours alternate, and the last pass, i = 65533, is
    // odd and leaves 10.
    for (int i = 0; i < 65534; ++i) {
        SetFillStyle(SolidFill, uint16_t(i % 2 == 0 ? 9 : 10));
        FloodFill(200, 200, 4);
    }
    EXPECT_EQ(At(200, 200), 10);
    SetFillStyle(SolidFill, 11);
    // The old mark on this pixel now equals the current number. Unless marks are cleared when the
    // count starts again, the pixel would seem visited and stay 14.
    FloodFill(100, 100, 4);
    EXPECT_EQ(At(100, 100), 11);
}

TEST_F(Graph, FillOfAnEmptyScreenReachesEveryPixel) {
    Fill(3);
    SetFillStyle(SolidFill, 9);
    // No pixel has the border colour 4, so the edges of the screen alone stop this fill.
    FloodFill(320, 240, 4);
    EXPECT_EQ(Count(9), W * H);
}

TEST_F(Graph, FillIsBoundedByTheClippingViewport) {
    Fill(0);
    SetViewPort(50, 60, 149, 99, ClipOn);
    SetFillStyle(SolidFill, 12);
    // The seed is screen (60, 70). With no border colour inside, the edges of the 100 x 40
    // viewport have to hold the fill.
    FloodFill(10, 10, 4);
    EXPECT_EQ(Count(12), 100 * 40);
    EXPECT_EQ(Count(12, 50, 60, 149, 99), 100 * 40);

    ClearDevice();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    SetColor(4);
    Line(0, 200, 639, 200);
    SetViewPort(100, 0, 639, 479, ClipOn);
    FloodFill(0, 0, 4); // screen (100, 0)
    // The reference starts from the filled screen, so it would bring out pixels the fill left out.
    // The count below then rules out extra ones: columns 100 to 639 and rows 0 to 199, 540 * 200.
    const Picture expected = ReferenceFill(Snapshot(), 100, 0, 4, 12, 100, 0, 639, 479);
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_EQ(Count(12), 540 * 200);
}

// --- before InitGraph --------------------------------------------------------------------------

void MeasureImage() {
    (void)ImageSize(0, 0, 8, 8);
}

// Runs op in a child process with its standard output on a pipe.
ChildRun RunUnopened(void (*op)()) {
    // The operation is expected to end its process, so it runs in a child. CloseGraph is called
    // there too, and the test's own process keeps its surface open.
    return RunInChild([op] {
        CloseGraph();
        op();
    });
}

TEST_F(Graph, FirstOperationOnAnUnopenedSurfaceEndsTheProgram) {
    // ImageSize draws nothing, yet it needs an open surface just as the drawing calls do.
    const Drawing ops[] = {
        {"ClearDevice", [] { ClearDevice(); }   },
        {"ImageSize",   MeasureImage            },
        {"Line",        [] { Line(0, 0, 5, 5); }},
    };
    for (const auto& [name, op] : ops) {
        // Each operation gets a new child, since the one before has ended its own.
        const ChildRun r = RunUnopened(op);
        EXPECT_EQ(r.Status, 1) << name;
        EXPECT_EQ(r.Output, "BGI Error: Graphics not initialized (use InitGraph)\n") << name;
    }
}

} // namespace
