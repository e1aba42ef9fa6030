// redraw_equality_test.cpp -- RedrawScreen's quick fills leave exactly what plain flood fills leave
#include "platform/interface/host.h"
#include "screen/screen.h"

#include "automaton/board.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/graph.h"
#include "pointer/pointer.h"
#include "screen/fills.h"
#include "tests/support/startscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The one RedrawScreen with its cells flood-filled the plain way.
void PlainRedraw() {
    RedrawScreenWithPlainFills(true);
    RedrawScreen();
    RedrawScreenWithPlainFills(false);
}

// Everything a redraw can leave behind that a later step could see.
struct World {
    std::vector<uint8_t> Pixels;
    std::vector<uint8_t> Cells;
    std::vector<uint8_t> ArrowBackground; // the block under the keyboard arrow
    bool Visible;
    uint16_t Colour, Col, Row;
    std::string ColText, RowText;
};

World Capture() {
    World w;
    w.Pixels.assign(SurfacePixels(), SurfacePixels() + ScreenWidth * ScreenHeight);
    w.Cells.assign(Board.Cells, Board.Cells + sizeof Board.Cells);
    if (CursorBackground != nullptr)
        w.ArrowBackground.assign(CursorBackground, CursorBackground + ImageSize(0, 0, 8, 8));
    w.Visible = PointerVisible;
    w.Colour  = GetColor();
    w.Col     = LastCol;
    w.Row     = LastRow;
    w.ColText = ColText;
    w.RowText = RowText;
    return w;
}

::testing::AssertionResult SameWorld(const World& quick, const World& plain) {
    for (size_t i = 0; i < plain.Pixels.size(); i++)
        if (quick.Pixels[i] != plain.Pixels[i])
            return ::testing::AssertionFailure()
                   << "pixel (" << i % ScreenWidth << ", " << i / ScreenWidth << ") is "
                   << int(quick.Pixels[i]) << ", the plain redraw left " << int(plain.Pixels[i]);
    if (quick.Cells != plain.Cells) return ::testing::AssertionFailure() << "the boards differ";
    if (quick.ArrowBackground != plain.ArrowBackground)
        return ::testing::AssertionFailure() << "the block under the arrow differs";
    if (quick.Visible != plain.Visible || quick.Colour != plain.Colour || quick.Col != plain.Col ||
        quick.Row != plain.Row || quick.ColText != plain.ColText || quick.RowText != plain.RowText)
        return ::testing::AssertionFailure() << "the pointer, colour or readout state differs";
    return ::testing::AssertionSuccess();
}

// Cell bytes mostly 0 and 1, with some of the other bytes a board file can bring; the ring too.
void FillBoard(unsigned seed, int otherPercent) {
    std::mt19937 random(seed);
    for (uint8_t& cell : Board.Cells) {
        const int roll = int(random() % 100);
        cell           = roll < otherPercent ? uint8_t(2 + random() % 254) : uint8_t(roll & 1);
    }
}

enum class Act {
    Redraw,     // the redraw under test, or the plain one
    NewBoard,   // FillBoard(Seed, Value)
    Checkers,   // every cell unlike its four neighbours
    Generation, // NextGeneration, as a held button does before its redraw
    MoveTo,     // the pointer to (X, Y): the mouse moved, or the keyboard arrow moved
    Paint,      // the main loop's paint of the cell under the pointer, Value 1 white, 0 black
    Picture,    // the picture view, left with a key
    BreakGrid,  // black over the grid under the shown arrow, saved as the arrow's background
    ViewPort,   // SetViewPort(X, Y, X2, Y2, Value != 0)
    ProbeFill,  // a bar in whatever fill style the redraw left
};

struct Step {
    Act Kind;
    int X = 0, Y = 0, X2 = 0, Y2 = 0, Value = 0;
    unsigned Seed = 0;
};

const Step Redraw     = {Act::Redraw};
const Step Generation = {Act::Generation};
const Step Checkers   = {Act::Checkers};
const Step Picture    = {Act::Picture};
const Step BreakGrid  = {Act::BreakGrid};
const Step ProbeFill  = {Act::ProbeFill};

Step NewBoard(unsigned seed, int otherPercent) {
    return {Act::NewBoard, 0, 0, 0, 0, otherPercent, seed};
}
Step MoveTo(int x, int y) {
    return {Act::MoveTo, x, y};
}
Step Paint(int value) {
    return {Act::Paint, 0, 0, 0, 0, value};
}
Step ViewPort(const int (&v)[5]) {
    return {Act::ViewPort, v[0], v[1], v[2], v[3], v[4]};
}

void RunStep(const Step& s, bool mouse, void (*redraw)()) {
    switch (s.Kind) {
    case Act::Redraw:
        redraw();
        break;
    case Act::NewBoard:
        FillBoard(s.Seed, s.Value);
        break;
    case Act::Checkers:
        for (int r = 1; r <= 52; r++)
            for (int c = 1; c <= 52; c++) Board(c, r) = uint8_t((c + r) % 2);
        break;
    case Act::Generation:
        NextGeneration();
        break;
    case Act::MoveTo:
        if (mouse) {
            HeadlessSetMouse(int16_t(s.X), int16_t(s.Y), 0);
            PointerPoll();
        } else {
            PointerMoveTo(int16_t(s.X), int16_t(s.Y));
        }
        break;
    case Act::Paint: // as the main loop paints
        SetFillStyle(SolidFill, s.Value == 1 ? 15 : 0);
        PointerHide();
        FloodFill(PointerX, PointerY, 4);
        PointerShow();
        Board((PointerX - 10) / 9 + 2, (PointerY - 10) / 9 + 2) = uint8_t(s.Value);
        break;
    case Act::Picture:
        KeyboardPush({0x1C, 13});
        ShowPicture();
        break;
    case Act::BreakGrid:
        PointerHide();
        SetColor(0);
        Line(int16_t(PointerX), int16_t(PointerY + 4), int16_t(PointerX + 8),
             int16_t(PointerY + 4));
        Line(int16_t(PointerX + 4), int16_t(PointerY), int16_t(PointerX + 4),
             int16_t(PointerY + 8));
        PointerShow();
        break;
    case Act::ViewPort:
        SetViewPort(int16_t(s.X), int16_t(s.Y), int16_t(s.X2), int16_t(s.Y2), s.Value != 0);
        break;
    case Act::ProbeFill:
        Bar(2, 468, 7, 475);
        break;
    }
}

struct Program {
    bool Mouse;
    const char* Argument; // the board file named, or nullptr
    int16_t X, Y;         // the pointer at start-up
};

// A fresh program: surface, pointer service, readout memory, command line.
void Start(const Program& setup) {
    StartScreen(setup.Mouse, setup.Argument);
    // Taken fresh from the heap: the same bytes in both runs until the first arrow is drawn.
    if (CursorBackground != nullptr) std::memset(CursorBackground, 0, ImageSize(0, 0, 8, 8));
    if (setup.Mouse) {
        HeadlessSetMouse(setup.X, setup.Y, 0);
        PointerPoll();
    } else {
        PointerX = setup.X;
        PointerY = setup.Y;
    }
}

std::vector<World> Play(const Program& setup, const std::vector<Step>& steps, void (*redraw)()) {
    Start(setup);
    std::vector<World> after;
    for (const Step& s : steps) {
        RunStep(s, setup.Mouse, redraw);
        after.push_back(Capture());
    }
    return after;
}

void ExpectSameAsPlain(const Program& setup, const std::vector<Step>& steps) {
    const std::vector<World> quick = Play(setup, steps, RedrawScreen);
    const std::vector<World> plain = Play(setup, steps, PlainRedraw);
    for (size_t i = 0; i < steps.size(); i++)
        ASSERT_TRUE(SameWorld(quick[i], plain[i])) << "after step " << i + 1;
}

std::string Describe(const Program& s) {
    return std::string(s.Mouse ? "mouse" : "keyboard") + (s.Argument ? ", board file" : "") +
           ", pointer at (" + std::to_string(s.X) + ", " + std::to_string(s.Y) + ")";
}

class RedrawEquality : public ::testing::Test {
protected:
    void TearDown() override { PlatformStart(nullptr); }
};

// Over the field in the middle of a cell, with the block's last column and row on the next
// cells' first ones, on a grid crossing, on a frame, at the field's far corner; over the menu,
// the readout and the screen's corners.
const int16_t Places[][2] = {
    {100, 100},
    {101, 182},
    {17,  17 },
    {9,   9  },
    {455, 455},
    {458, 300},
    {500, 30 },
    {520, 420},
    {0,   0  },
    {635, 475},
};

// Generations held on the button, and redraws over boards far apart, in both pointer modes,
// with and without a board file: each redraw starts over the last one, the keyboard arrow
// (when there is one) shown over it.
TEST_F(RedrawEquality, RandomBoardsEveryPlaceBothModes) {
    unsigned seed = 1;
    for (bool mouse : {true, false})
        for (const char* argument : {static_cast<const char*>(nullptr), "x.board"})
            for (const auto& place : Places) {
                const Program setup = {mouse, argument, place[0], place[1]};
                SCOPED_TRACE(Describe(setup));
                seed += 3;
                ExpectSameAsPlain(setup, {NewBoard(seed, 0), Redraw, Generation, Redraw,
                                          NewBoard(seed + 1, 20), Redraw, NewBoard(seed + 2, 5),
                                          Generation, Redraw, ProbeFill});
                if (HasFatalFailure()) return;
            }
}

// Painting, moving, the picture view and a new series between the redraws, as a session
// goes; the keyboard arrow is moved over cells whose colour the next redraw changes.
TEST_F(RedrawEquality, SessionStepsBetweenRedraws) {
    for (bool mouse : {true, false})
        for (const char* argument : {static_cast<const char*>(nullptr), "x.board"}) {
            const Program setup = {mouse, argument, 104, 204};
            SCOPED_TRACE(Describe(setup));
            ExpectSameAsPlain(setup, {Redraw, Paint(1), MoveTo(113, 204), Paint(1),
                                      MoveTo(122, 213), Paint(1), Generation, Redraw,
                                      MoveTo(113, 208), Generation, Redraw, Picture, Redraw,
                                      MoveTo(300, 300), NewBoard(77, 0), Redraw, Paint(0), Redraw});
            if (HasFatalFailure()) return;
        }
}

// A grid line missing under the arrow's saved background comes back with the menu's hide,
// so the fills run into the neighbouring cells: the order of the fills then shows. The
// redraw itself keeps to the plain fills there, so these cases hold it to that choice.
TEST_F(RedrawEquality, BrokenGridUnderTheArrow) {
    for (const auto& place : Places) {
        const Program setup = {false, nullptr, place[0], place[1]};
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPlain(
            setup, {NewBoard(9, 0), Redraw, BreakGrid, Checkers, Redraw, Generation, Redraw});
        if (HasFatalFailure()) return;
    }
}

// Moved or unclipped viewports: the cells are filled, grid drawn and bars placed relative to
// the viewport's origin and clipped by it. Under any viewport but the whole screen the redraw
// keeps to the plain fills, so there these cases hold it to that choice.
TEST_F(RedrawEquality, AnyViewport) {
    const int views[][5] = {
        {0,  0,  639, 479, 0}, // the whole screen, unclipped
        {5,  7,  600, 470, 1}, // moved and clipped
        {0,  0,  300, 200, 1}, // clipped through the cells
        {30, 20, 639, 479, 0}, // moved, unclipped
    };
    for (bool mouse : {true, false})
        for (const auto& v : views) {
            const Program setup = {mouse, "x.board", 200, 150};
            SCOPED_TRACE(Describe(setup) + ", viewport from (" + std::to_string(v[0]) + ", " +
                         std::to_string(v[1]) + ")");
            ExpectSameAsPlain(setup, {NewBoard(11, 0), ViewPort(v), Redraw, Generation, Redraw});
            if (HasFatalFailure()) return;
        }
}

} // namespace
