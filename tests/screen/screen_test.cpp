// screen_test.cpp -- the editing screen against its layout, the readout, the picture view
#include "platform/interface/host.h"
#include "screen/screen.h"

#include "automaton/board.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "tests/support/startscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<uint8_t>;

constexpr uint8_t Black = 0, Blue = 1, Red = 4, Grey = 7, White = 15;

Pixels Snapshot() {
    const uint8_t* p = SurfacePixels();
    return Pixels(p, p + ScreenWidth * ScreenHeight);
}

uint8_t& At(Pixels& s, int x, int y) {
    return s[y * ScreenWidth + x];
}
uint8_t At(const Pixels& s, int x, int y) {
    return s[y * ScreenWidth + x];
}

void FullViewPort() {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
}

// Puts a whole screen back, pixel by pixel.
void Restore(const Pixels& s) {
    FullViewPort();
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++) PutPixel(int16_t(x), int16_t(y), At(s, x, y));
}

// The glyph pixels of a text at size 2, as offsets from its top-left, taken once by drawing
// it alone; the screen is put back afterwards.
struct Offset {
    int DX, DY;
};
const std::vector<Offset>& Glyphs(const std::string& text) {
    static std::map<std::string, std::vector<Offset>> cache;
    auto found = cache.find(text);
    if (found != cache.end()) return found->second;
    const Pixels keep = Snapshot();
    FullViewPort();
    SetBkColor(0);
    ClearDevice();
    SetColor(White);
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(0, 0, text.c_str());
    const Pixels drawn = Snapshot();
    std::vector<Offset> offsets;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16 * int(text.size()); x++)
            if (At(drawn, x, y) != 0) offsets.push_back({x, y});
    Restore(keep);
    return cache[text] = offsets;
}

void PutText(Pixels& s, int x, int y, const std::string& text, uint8_t colour) {
    for (const Offset& o : Glyphs(text)) At(s, x + o.DX, y + o.DY) = colour;
}

void PutRect(Pixels& s, int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) At(s, x, y) = colour;
}

// The position readout as ShowPosition leaves it: the label, the column's and the row's texts.
void PutReadout(Pixels& s, const std::string& colText, const std::string& rowText) {
    PutText(s, 500, 400, "Pozycja:", White);
    PutText(s, 500, 440, colText, White);
    PutText(s, 530, 440, rowText, White);
}

struct Rect {
    int X1, Y1, X2, Y2;
};
const Rect Buttons[] = {
    {480, 10,  635, 60 },
    {480, 70,  635, 120},
    {480, 130, 635, 180},
    {480, 190, 635, 240},
    {480, 250, 635, 300}, // save, only with a board file named
};

struct Text {
    int X, Y;
    const char* Text;
};
const Text Labels[] = {
    {490, 15,  "Kolejne"  },
    {490, 40,  "pokolenie"},
    {490, 75,  "Obrazek"  },
    {490, 140, "Nowa"     },
    {490, 165, "Seria"    },
    {490, 200, "Wyjscie"  },
    {490, 225, "do DOS-a" },
    {500, 260, "Zapisz"   }, // save
};

bool OnGrid(int x, int y) {
    const bool inside = x >= 9 && x <= 459 && y >= 9 && y <= 459;
    return inside && (x % 9 == 0 || y % 9 == 0);
}

// The editing screen as its layout describes it, built without the drawing routines.
Pixels ExpectedEditingScreen(bool withSave) {
    Pixels s(ScreenWidth * ScreenHeight, Black);
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++)
            if (OnGrid(x, y)) At(s, x, y) = Red;
    for (int m = 1; m <= 50; m++)
        for (int k = 1; k <= 50; k++)
            if (Board(k + 1, m + 1) == 1)
                PutRect(s, 9 * k + 1, 9 * m + 1, 9 * k + 8, 9 * m + 8, White);
    const int buttons = withSave ? 5 : 4;
    for (int i = 0; i < buttons; i++)
        PutRect(s, Buttons[i].X1, Buttons[i].Y1, Buttons[i].X2, Buttons[i].Y2, Grey);
    const int labels = withSave ? 8 : 7;
    for (int i = 0; i < labels; i++) PutText(s, Labels[i].X, Labels[i].Y, Labels[i].Text, Blue);
    return s;
}

// Names the first differing pixel, so a failure says where the layout was missed.
::testing::AssertionResult SameScreen(const Pixels& actual, const Pixels& expected) {
    int differing = 0;
    std::string first;
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++)
            if (At(actual, x, y) != At(expected, x, y) && differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        std::to_string(At(actual, x, y)) + ", expected " +
                        std::to_string(At(expected, x, y));
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, first " << first;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Start(true, nullptr); }

    void Start(bool mouseInstalled, const char* argument) { StartScreen(mouseInstalled, argument); }

    void TearDown() override { PlatformStart(nullptr); }

    // The mouse at (x, y), read the way the main loop reads it.
    void PointAt(int16_t x, int16_t y) {
        HeadlessSetMouse(x, y, 0);
        PointerPoll();
    }
};

// ---- the full redraw ------------------------------------------------------------------------

TEST_F(ScreenTest, EmptyBoardRedrawsAsTheLayout) {
    RedrawScreen();
    EXPECT_TRUE(SameScreen(Snapshot(), ExpectedEditingScreen(false)));
    EXPECT_TRUE(PointerVisible);
}

TEST_F(ScreenTest, RedIsTheHundredAndTwoGridLinesOnly) {
    Board(2, 2) = Board(51, 51) = Board(30, 7) = 1;
    RedrawScreen();
    const Pixels s = Snapshot();
    int red        = 0;
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++) {
            if (At(s, x, y) == Red) red++;
            EXPECT_EQ(At(s, x, y) == Red, OnGrid(x, y)) << "at (" << x << ", " << y << ")";
            if (HasFailure()) return;
        }
    EXPECT_EQ(red, 2 * 51 * 451 - 51 * 51); // 102 lines of 451, crossings counted once
}

TEST_F(ScreenTest, EveryCellTakesItsBoardColour) {
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) Board(c, r) = (c * 7 + r * 3) % 5 == 0 ? 1 : 0;
    Board(10, 20) = 2; // a byte a board file can bring: drawn dead
    Board(11, 20) = 255;
    RedrawScreen();
    const Pixels s = Snapshot();
    for (int m = 1; m <= 50; m++)
        for (int k = 1; k <= 50; k++) {
            const uint8_t want = Board(k + 1, m + 1) == 1 ? White : Black;
            for (int y = 9 * m + 1; y <= 9 * m + 8; y++)
                for (int x = 9 * k + 1; x <= 9 * k + 8; x++)
                    ASSERT_EQ(At(s, x, y), want) << "cell " << k << ", " << m;
        }
    EXPECT_TRUE(SameScreen(s, ExpectedEditingScreen(false)));
}

TEST_F(ScreenTest, TheBorderRingIsNeverDrawn) {
    for (int i = 1; i <= 52; i++) Board(i, 1) = Board(i, 52) = Board(1, i) = Board(52, i) = 1;
    RedrawScreen();
    EXPECT_TRUE(SameScreen(Snapshot(), ExpectedEditingScreen(false)));
    ASSERT_TRUE(KeyboardPush({0x1C, 13}));
    ShowPicture();
    EXPECT_TRUE(SameScreen(Snapshot(), Pixels(ScreenWidth * ScreenHeight, Black)));
}

// Grey with blue labels inside the buttons, the labels within their extents, and the save
// button only with a board-file argument.
TEST_F(ScreenTest, ButtonsAreGreyWithBlueLabelsInsideTheirExtents) {
    for (const bool withSave : {false, true}) {
        SCOPED_TRACE(withSave ? "with an argument" : "without an argument");
        Start(true, withSave ? "x" : nullptr);
        RedrawScreen();
        const Pixels s = Snapshot();
        for (int i = 0; i < 5; i++) {
            const Rect& b    = Buttons[i];
            const bool drawn = i < 4 || withSave;
            int blue         = 0;
            for (int y = b.Y1; y <= b.Y2; y++)
                for (int x = b.X1; x <= b.X2; x++) {
                    const uint8_t p = At(s, x, y);
                    if (!drawn) {
                        ASSERT_EQ(p, Black) << "no save button at (" << x << ", " << y << ")";
                        continue;
                    }
                    ASSERT_TRUE(p == Grey || p == Blue) << "at (" << x << ", " << y << ")";
                    if (p != Blue) continue;
                    blue++;
                    bool inLabel = false;
                    for (const Text& t : Labels)
                        inLabel |= x >= t.X && x < t.X + 16 * int(std::strlen(t.Text)) &&
                                   y >= t.Y && y < t.Y + 16;
                    ASSERT_TRUE(inLabel) << "blue outside the labels at (" << x << ", " << y << ")";
                }
            if (drawn) {
                EXPECT_GT(blue, 0) << "button " << i + 1 << " has its label";
            }
        }
        EXPECT_TRUE(SameScreen(s, ExpectedEditingScreen(withSave)));
    }
}

// The arrow is drawn white between the menu and the save label; the label stays blue only
// because the pointer service gives the drawing colour back.
TEST_F(ScreenTest, EmulatedPointerLeavesTheSaveLabelBlue) {
    Start(false, "missing.board");
    Board(20, 20) = 1;
    PointerX      = 470; // between the field and the menu, where nothing is drawn
    PointerY      = 400;
    RedrawScreen();
    EXPECT_TRUE(PointerVisible);
    EXPECT_EQ(At(Snapshot(), 470, 400), White) << "the arrow's tip";
    PointerHide();
    EXPECT_TRUE(SameScreen(Snapshot(), ExpectedEditingScreen(true)));
}

// After a generation the redraw starts with the arrow on the screen; the menu's hide puts
// back what lay under it before the clearing, the same grid.
TEST_F(ScreenTest, RedrawOverAShownArrow) {
    Start(false, nullptr);
    PointerX = 100;
    PointerY = 100;
    RedrawScreen();
    ASSERT_TRUE(PointerVisible);
    RedrawScreen();
    EXPECT_TRUE(PointerVisible);
    PointerHide();
    EXPECT_TRUE(SameScreen(Snapshot(), ExpectedEditingScreen(false)));
}

// The menu is drawn with the arrow off and shows it again on top: hiding then gives back
// the fresh menu, not what lay there before.
TEST_F(ScreenTest, MenuIsDrawnWithTheArrowHidden) {
    Start(false, nullptr);
    FullViewPort();
    SetBkColor(0);
    ClearDevice();
    PointerX = 600; // on "Kolejne" / "pokolenie"
    PointerY = 20;
    PointerShow();
    DrawMenu();
    EXPECT_TRUE(PointerVisible);
    EXPECT_EQ(GetColor(), Blue);
    EXPECT_EQ(At(Snapshot(), 600, 20), White) << "the arrow is shown over the menu";
    PointerHide();
    Pixels want(ScreenWidth * ScreenHeight, Black);
    for (int i = 0; i < 4; i++)
        PutRect(want, Buttons[i].X1, Buttons[i].Y1, Buttons[i].X2, Buttons[i].Y2, Grey);
    for (int i = 0; i < 7; i++) PutText(want, Labels[i].X, Labels[i].Y, Labels[i].Text, Blue);
    EXPECT_TRUE(SameScreen(Snapshot(), want));
}

// The keyboard pointer's arrow is hidden while the cells are filled: a fill over it would
// run through the grid lines it covers, and hiding it would then put back stale cells.
TEST_F(ScreenTest, CellFillsRunWithTheArrowHidden) {
    Start(false, nullptr);
    Board(12, 12) = Board(13, 12) = 1; // the cell under the tip, and its right neighbour
    PointerX                      = 100;
    PointerY                      = 100;
    RedrawScreen();
    EXPECT_TRUE(PointerVisible);
    EXPECT_EQ(At(Snapshot(), 100, 100), White) << "the arrow's outline is whole";
    EXPECT_EQ(At(Snapshot(), 101, 101), Black) << "and so is its inside";
    PointerHide();
    Pixels want = ExpectedEditingScreen(false);
    PutReadout(want, "11", ", 11");
    EXPECT_TRUE(SameScreen(Snapshot(), want));
}

// ---- the position readout ---------------------------------------------------------------------

struct ReadoutStep {
    int16_t X, Y;
    uint16_t Col, Row;   // the memory after the step
    const char* ColText; // as drawn, "" for nothing yet
    const char* RowText;
};

struct ReadoutCase {
    const char* Name;
    std::vector<ReadoutStep> Steps;
};

std::ostream& operator<<(std::ostream& out, const ReadoutCase& c) {
    return out << c.Name;
}

// clang-format off
const ReadoutCase ReadoutCases[] = {
    {"FirstColumnFrom10To18", {{10,  100, 1,  11, " 1", ", 11"},
                               {18,  100, 1,  11, " 1", ", 11"},
                               {19,  100, 2,  11, " 2", ", 11"}}},
    {"LastColumnAt458",       {{458, 100, 50, 11, "50", ", 11"}}},
    {"OutsideNoChange",       {{100, 200, 11, 22, "11", ", 22"},
                               {9,   200, 11, 22, "11", ", 22"},
                               {459, 200, 11, 22, "11", ", 22"},
                               {100, 9,   11, 22, "11", ", 22"},
                               {100, 459, 11, 22, "11", ", 22"},
                               {0,   0,   11, 22, "11", ", 22"}}},
    {"RowsLikewise",          {{100, 10,  11, 1,  "11", ",  1"},
                               {100, 18,  11, 1,  "11", ",  1"},
                               {100, 19,  11, 2,  "11", ",  2"},
                               {100, 458, 11, 50, "11", ", 50"}}},
    {"OneDigitPadded",        {{46,  64,  5,  7,  " 5", ",  7"}}},
    {"TwoDigitsEraseShorter", {{110, 458, 12, 50, "12", ", 50"},
                               {46,  64,  5,  7,  " 5", ",  7"},
                               {110, 458, 12, 50, "12", ", 50"}}},
    {"NothingBeforeTheField", {{9,   9,   0,  0,  "",   ""    },
                               {0,   0,   0,  0,  "",   ""    }}},
};
// clang-format on

class ReadoutTest : public ScreenTest, public ::testing::WithParamInterface<ReadoutCase> {};

// Each change leaves exactly the new texts in white on the black readout area.
TEST_P(ReadoutTest, ShowsTheCellUnderTheHotSpot) {
    RedrawScreen();
    const Pixels base = Snapshot();
    int index         = 0;
    for (const ReadoutStep& step : GetParam().Steps) {
        SCOPED_TRACE("step " + std::to_string(++index));
        PointAt(step.X, step.Y);
        ShowPosition();
        EXPECT_EQ(LastCol, step.Col);
        EXPECT_EQ(LastRow, step.Row);
        EXPECT_EQ(ColText, step.ColText);
        EXPECT_EQ(RowText, step.RowText);
        Pixels want = base;
        if (*step.ColText != '\0') {
            PutReadout(want, step.ColText, step.RowText);
        }
        EXPECT_TRUE(SameScreen(Snapshot(), want));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ReadoutTest, ::testing::ValuesIn(ReadoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScreenTest, MovingWithinACellDrawsNothing) {
    RedrawScreen();
    PointAt(100, 200);
    ShowPosition();
    EXPECT_EQ(GetColor(), White);
    SurfaceTakeChanged();
    PointAt(107, 206);
    ShowPosition();
    EXPECT_FALSE(SurfaceTakeChanged());
    PointAt(460, 206); // off the field: the last readout stays
    ShowPosition();
    EXPECT_FALSE(SurfaceTakeChanged());
}

TEST_F(ScreenTest, ReadoutStaysEmptyAfterARedrawUntilAnotherCell) {
    RedrawScreen();
    const Pixels empty = Snapshot();
    PointAt(100, 200);
    ShowPosition();
    RedrawScreen();
    EXPECT_TRUE(SameScreen(Snapshot(), empty)) << "the redraw clears the readout";
    EXPECT_EQ(LastCol, 11);
    EXPECT_EQ(LastRow, 22);
    ShowPosition();
    PointAt(101, 201);
    ShowPosition();
    EXPECT_TRUE(SameScreen(Snapshot(), empty)) << "the same cell is not drawn again";
    PointAt(110, 201);
    ShowPosition();
    Pixels want = empty;
    PutReadout(want, "12", ", 22");
    EXPECT_TRUE(SameScreen(Snapshot(), want));
}

// RedrawScreen ends with the readout: a pointer on a new cell shows at once.
TEST_F(ScreenTest, RedrawEndsWithTheReadout) {
    PointAt(100, 200);
    RedrawScreen();
    Pixels want = ExpectedEditingScreen(false);
    PutReadout(want, "11", ", 22");
    EXPECT_TRUE(SameScreen(Snapshot(), want));
}

// ---- the picture view ---------------------------------------------------------------------

struct PictureCase {
    const char* Name;
    int Column, Row; // Board indices of the one live cell
    int FirstX, FirstY;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.Name;
}

const PictureCase PictureCases[] = {
    {"TopLeftCell",     2,  2,  1,  1 },
    {"BottomRightCell", 51, 51, 50, 50},
    {"MiddleCell",      30, 7,  29, 6 },
};

class PictureTest : public ScreenTest, public ::testing::WithParamInterface<PictureCase> {};

// 12 tiles across, 9 down, one pixel a cell; the margins stay black.
TEST_P(PictureTest, OneLiveCellGivesAHundredAndEightPixels) {
    const PictureCase& c   = GetParam();
    Board(c.Column, c.Row) = 1;
    RedrawScreen();
    ASSERT_TRUE(KeyboardPush({0x39, 32}));
    ShowPicture();
    Pixels want(ScreenWidth * ScreenHeight, Black);
    for (int j = 0; j < 9; j++)
        for (int i = 0; i < 12; i++) At(want, c.FirstX + 50 * i, c.FirstY + 50 * j) = White;
    EXPECT_TRUE(SameScreen(Snapshot(), want));
    int white = 0;
    for (uint8_t p : Snapshot()) white += p == White;
    EXPECT_EQ(white, 108);
}

INSTANTIATE_TEST_SUITE_P(Cells, PictureTest, ::testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScreenTest, ByteTwoIsBlackOnTheGridAndWhiteInThePicture) {
    Board(2, 2) = 2;
    RedrawScreen();
    const Pixels grid = Snapshot();
    for (int y = 10; y <= 17; y++)
        for (int x = 10; x <= 17; x++) ASSERT_EQ(At(grid, x, y), Black);
    ASSERT_TRUE(KeyboardPush({0x1C, 13}));
    ShowPicture();
    const Pixels picture = Snapshot();
    EXPECT_EQ(At(picture, 1, 1), White);
    EXPECT_EQ(At(picture, 551, 401), White);
}

// A busy board, bytes other than 0 and 1 and a filled ring among them: each tile's pixel is
// white where its field byte is not 0, under the full viewport and under a moved one, whose
// origin shifts every pixel and whose edges clip them one by one.
TEST_F(ScreenTest, BusyPictureAsEachPixelSays) {
    std::mt19937 random(12);
    for (uint8_t& cell : Board.Cells) cell = uint8_t(random() % 4 == 0 ? random() : random() & 1);
    const ViewPortType views[] = {
        {0, 0, 639, 479, true },
        {7, 3, 420, 301, true },
        {7, 3, 420, 301, false},
    };
    for (const ViewPortType& view : views) {
        SCOPED_TRACE("viewport from " + std::to_string(view.X1) + ", clip " +
                     std::to_string(view.Clip));
        RedrawScreen();
        SetViewPort(view.X1, view.Y1, view.X2, view.Y2, view.Clip);
        ASSERT_TRUE(KeyboardPush({0x1C, 13}));
        ShowPicture();
        Pixels want(ScreenWidth * ScreenHeight, Black);
        for (int a = 0; a < 9; a++)
            for (int b = 0; b < 12; b++)
                for (int m = 1; m <= 50; m++)
                    for (int k = 1; k <= 50; k++) {
                        const int x = view.X1 + 50 * b + k, y = view.Y1 + 50 * a + m;
                        const bool inside = !view.Clip || (x <= view.X2 && y <= view.Y2);
                        if (Board(k + 1, m + 1) != 0 && inside && x < ScreenWidth &&
                            y < ScreenHeight)
                            At(want, x, y) = White;
                    }
        EXPECT_TRUE(SameScreen(Snapshot(), want));
        SetViewPort(0, 0, 639, 479, true);
    }
}

TEST_F(ScreenTest, AllBlackPictureForAnEmptyBoard) {
    RedrawScreen();
    ASSERT_TRUE(KeyboardPush({0x1C, 13}));
    ShowPicture();
    EXPECT_TRUE(SameScreen(Snapshot(), Pixels(ScreenWidth * ScreenHeight, Black)));
}

// The view takes one key and nothing else: the mouse is not read, a second key waits.
TEST_F(ScreenTest, OnlyAKeyEndsThePicture) {
    PointAt(100, 200);
    RedrawScreen();
    HeadlessSetMouse(300, 300, 1);
    ASSERT_TRUE(KeyboardPush({0x1E, 'a'}));
    ASSERT_TRUE(KeyboardPush({0x30, 'b'}));
    const uint32_t polls = HeadlessPolls();
    ShowPicture();
    EXPECT_EQ(HeadlessPolls(), polls);
    EXPECT_EQ(PointerX, 100);
    EXPECT_EQ(PointerButtons, 0);
    EXPECT_FALSE(PointerVisible);
    ASSERT_EQ(KeyboardCount(), 1);
    KeyCode left{};
    ASSERT_TRUE(KeyboardPeek(left));
    EXPECT_EQ(left.Char, 'b');
    EXPECT_EQ(LastCol, 11) << "the readout memory survives the picture";
}

// A key without a character (an arrow, a function key) is one whole press: it ends this
// view and leaves nothing behind to end the next one.
TEST_F(ScreenTest, AnExtendedKeyEndsThePictureInOnePress) {
    RedrawScreen();
    ASSERT_TRUE(KeyboardPush({0x3B, 0}));
    ASSERT_TRUE(KeyboardPush({0x1C, 13}));
    ShowPicture();
    EXPECT_EQ(KeyboardCount(), 1);
    ShowPicture();
    EXPECT_EQ(KeyboardCount(), 0);
}

TEST_F(ScreenTest, PictureHidesTheDrawnArrowAndLeavesItHidden) {
    Start(false, nullptr);
    Board(2, 2) = 1;
    RedrawScreen();
    ASSERT_TRUE(PointerVisible);
    ASSERT_TRUE(KeyboardPush({0x1C, 13}));
    ShowPicture();
    EXPECT_FALSE(PointerVisible);
    int white = 0;
    for (uint8_t p : Snapshot()) white += p == White;
    EXPECT_EQ(white, 108) << "no arrow on the picture";
}

TEST_F(ScreenTest, PictureReturnsWhenTheRunEnds) {
    RedrawScreen();
    HeadlessRequestClose();
    ShowPicture();
    EXPECT_FALSE(PointerVisible);
    EXPECT_EQ(KeyboardCount(), 0);
}

} // namespace
