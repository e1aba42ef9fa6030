// headless_test.cpp -- the headless host: script lines, polls and passes, virtual time and
// pacing, mouse functions, shots and the trace
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/dos/system.h"
#include "platform/dos/trace.h"
#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/script_parse.h"
#include "platform/interface/host.h"
#include "platform/surface/graph.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- the parser ----

struct GoodLine {
    // One script line without its newline; the test adds what goes around it.
    const char* Text;
    ScriptActionKind Kind;
    // Expected numbers in the order they stand on the line. A number the line leaves out is
    // expected as 0, so "key 0x4b" must give 0x4B, 0, 0 and "mouse 10 20" must give no buttons.
    uint32_t A, B, C;
    // Stays "" for the kinds that take no file, so the one comparison works for the whole table.
    const char* File;
};

// clang-format off
const GoodLine GoodLines[] = {
    // text                          kind                       numbers              file
    {"mouse 10 20",                  ScriptActionKind::Mouse,  10, 20, 0,           ""},
    {"mouse 0x27F 479 7",            ScriptActionKind::Mouse,  639, 479, 7,         ""},
    {"  mouse\t1  2   3  ",          ScriptActionKind::Mouse,  1, 2, 3,             ""},
    {"mouse 1 2 4 # middle",         ScriptActionKind::Mouse,  1, 2, 4,             ""},
    {"key 0x1C 13",                  ScriptActionKind::Key,    0x1C, 13, 0,         ""},
    {"key 0x4b",                     ScriptActionKind::Key,    0x4B, 0, 0,          ""},
    {"key 0XFF 0xff",                ScriptActionKind::Key,    255, 255, 0,         ""},
    {"shift 0x40",                   ScriptActionKind::Shift,  0x40, 0, 0,          ""},
    {"passes 1",                     ScriptActionKind::Passes, 1, 0, 0,             ""},
    {"passes 4294967295",            ScriptActionKind::Passes, 4294967295u, 0, 0,   ""},
    {"wait 0",                       ScriptActionKind::Wait,   0, 0, 0,             ""},
    {"wait 500#half a second",       ScriptActionKind::Wait,   500, 0, 0,           ""},
    {"wait 5\r",                     ScriptActionKind::Wait,   5, 0, 0,             ""},
    {"shot out/screen.png",          ScriptActionKind::Shot,   0, 0, 0,             "out/screen.png"},
    {"close",                        ScriptActionKind::Close,  0, 0, 0,             ""},
};
// clang-format on

TEST(ScriptParser, GoodLinesGiveTheirAction) {
    // The rows cover both number bases, either letter case in hex, tabs and repeated blanks, a
    // trailing comment with or without a space before it, and a carriage return at the end of the
    // line.
    for (const GoodLine& good : GoodLines) {
        std::vector<ScriptAction> actions;
        std::string error;
        ASSERT_TRUE(ParseScript(std::string("# lead\n\n") + good.Text + "\n", actions, error))
            << good.Text << ": " << error;
        // Fatal on purpose: with no action parsed, the index below would read past the end of the
        // vector.
        ASSERT_EQ(actions.size(), 1u) << good.Text;
        const ScriptAction& action = actions[0];
        EXPECT_EQ(action.Kind, good.Kind) << good.Text;
        EXPECT_EQ(action.Line, 3) << good.Text;
        EXPECT_EQ(action.Value[0], good.A) << good.Text;
        EXPECT_EQ(action.Value[1], good.B) << good.Text;
        EXPECT_EQ(action.Value[2], good.C) << good.Text;
        EXPECT_EQ(action.File, good.File) << good.Text;
    }
}

// The message is compared whole, so rewording a parser error means editing this table too. The
// limits sit one past the accepted range, for example 65536 for a position, 8 for the buttons and
// 0 for passes.
struct BadScript {
    const char* Text;
    const char* Error;
};

// clang-format off
const BadScript BadScripts[] = {
    // script                                 the message
    {"jump 1 2",                              "line 1: unknown action 'jump'"},
    {"passes 1\nMouse 1 2",                   "line 2: unknown action 'Mouse'"},
    {"mouse 1",                               "line 1: mouse takes 2 to 3 numbers, not 1"},
    {"mouse 1 2 3 4",                         "line 1: mouse takes 2 to 3 numbers, not 4"},
    {"mouse 1 2 8",                           "line 1: '8' is not a number from 0 to 7"},
    {"mouse -1 2",                            "line 1: '-1' is not a number from 0 to 65535"},
    {"mouse 65536 2",                         "line 1: '65536' is not a number from 0 to 65535"},
    {"# one\n\nkey",                          "line 3: key takes 1 to 2 numbers, not 0"},
    {"key 256",                               "line 1: '256' is not a number from 0 to 255"},
    {"key 0x1C 13 1",                         "line 1: key takes 1 to 2 numbers, not 3"},
    {"key 0x",                                "line 1: '0x' is not a number from 0 to 255"},
    {"key 0x1G",                              "line 1: '0x1G' is not a number from 0 to 255"},
    {"key 1e",                                "line 1: '1e' is not a number from 0 to 255"},
    {"shift",                                 "line 1: shift takes one number, not 0"},
    {"shift 0x100",                           "line 1: '0x100' is not a number from 0 to 255"},
    {"passes 0",                              "line 1: '0' is not a number from 1 to 4294967295"},
    {"passes 4294967296",                     "line 1: '4294967296' is not a number from 1 to 4294967295"},
    {"wait 99999999999999999999",             "line 1: '99999999999999999999' is not a number from 0 to 4294967295"},
    {"wait 10ms",                             "line 1: '10ms' is not a number from 0 to 4294967295"},
    {"wait",                                  "line 1: wait takes one number, not 0"},
    {"shot",                                  "line 1: shot takes one file name"},
    {"shot a.png b.png",                      "line 1: shot takes one file name"},
    {"shot screen.bmp",                       "line 1: shot file 'screen.bmp' is not a .png name"},
    {"shot .png",                             "line 1: shot file '.png' is not a .png name"},
    {"close now",                             "line 1: close takes no numbers, not 1"},
};
// clang-format on

TEST(ScriptParser, MalformedLineIsNamedWithItsReason) {
    // Most scripts here have no final newline, so the parser must also judge a last line that
    // simply stops.
    for (const BadScript& bad : BadScripts) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(ParseScript(bad.Text, actions, error)) << bad.Text;
        EXPECT_EQ(error, bad.Error) << bad.Text;
    }
}

// The second script is good on its first line and bad on its second. Had it been applied line by
// line, the poll would give 9 9; the parse has to succeed as a whole before it replaces what was
// loaded. This test has no fixture, so it resets the host itself.
TEST(ScriptParser, MalformedScriptLeavesTheLoadedOneInPlace) {
    HeadlessReset();
    std::string error;
    ASSERT_TRUE(ScriptParse("mouse 3 4\n", error));
    EXPECT_FALSE(ScriptParse("mouse 9 9\nbogus\n", error));
    uint16_t buttons = 0, x = 0, y = 0;
    MouseGetState(buttons, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

// ---- polls, passes and the end of the script ----

class Headless : public ::testing::Test {
protected:
    // The host, the clock and the surface are shared by the whole test process, so each test
    // starts by clearing them. The reset comes first and the change mark is dropped last, because
    // opening the graphics may itself mark the surface as changed.
    void SetUp() override {
        HeadlessReset();
        int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        SurfaceTakeChanged(); // what earlier tests drew is not this test's to present
    }
    // Also runs after a failed assertion, so a trace opened by a test that stopped early does not
    // go on recording the calls of later tests.
    void TearDown() override { TraceOpen(nullptr); }

    // A failed ASSERT here leaves this helper but not the calling test, which then goes on without
    // the script it asked for; read the first failure reported.
    static void Load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(ScriptParse(text, error)) << error;
    }

    // The defaulted comparison lets a test check buttons and position in one EXPECT_EQ.
    struct MouseSeen {
        uint16_t Buttons, X, Y;
        bool operator==(const MouseSeen&) const = default;
    };
    // One call is one poll: the script moves on by taking lines up to a passes line, a close line
    // or its end, and the state returned already includes them.
    static MouseSeen Poll() {
        MouseSeen seen{};
        MouseGetState(seen.Buttons, seen.X, seen.Y);
        return seen;
    }

    // Changes one pixel, so the surface has something to present.
    static void Draw() {
        // Kept between calls so that consecutive calls write different colours: 1, 2 and so on to
        // 15, then 0. Writing the same colour twice would leave the picture as it was.
        static uint16_t colour = 0;
        colour                 = uint16_t((colour + 1) % 16);
        PutPixel(0, 0, colour);
    }
};

// The poll that takes a passes line counts as the first of its passes. Here polls 1 to 3 see the
// first mouse line, poll 4 takes the second together with the shift line, poll 5 takes the last
// line, and poll 6 finds nothing and asks to close. Poll 7 shows that the request stays. Reading
// the shift state or asking for the close does not count as a poll, hence 7 at the end.
TEST_F(Headless, PassesHoldTheInputForThatManyPolls) {
    Load("mouse 10 20 1\npasses 3\nmouse 30 40\nshift 0x02\npasses 1\nmouse 50 60 2\n");
    const MouseSeen held{1, 10, 20};
    EXPECT_EQ(Poll(), held);
    EXPECT_EQ(Poll(), held);
    EXPECT_EQ(Poll(), held);
    EXPECT_EQ(Poll(), (MouseSeen{0, 30, 40}));
    EXPECT_EQ(HostShiftState(), ShiftLeftHeld);
    EXPECT_FALSE(CloseRequested());
    EXPECT_EQ(Poll(), (MouseSeen{2, 50, 60})) << "the last lines, up to the end";
    EXPECT_FALSE(CloseRequested()) << "the poll that takes the last lines still sees them";
    Poll();
    EXPECT_TRUE(CloseRequested()) << "nothing left: the run ends";
    Poll();
    EXPECT_TRUE(CloseRequested());
    EXPECT_EQ(HeadlessPolls(), 7u);
}

// A script without actions is still a loaded script, so it ends at once, unlike a host with no
// script. Loading it is not enough to request the close; that takes a poll.
TEST_F(Headless, EmptyScriptClosesAtTheFirstPoll) {
    Load("# nothing but a comment\n");
    EXPECT_FALSE(CloseRequested());
    Poll();
    EXPECT_TRUE(CloseRequested());
}

// The close line stops the taking of lines just as passes does, so the mouse line after it is left
// for the next poll. The request is not withdrawn when that poll finds more to do.
TEST_F(Headless, CloseLineEndsThePollThatTakesIt) {
    Load("mouse 1 1 1\nclose\nmouse 2 2\n");
    EXPECT_EQ(Poll(), (MouseSeen{1, 1, 1}));
    EXPECT_TRUE(CloseRequested());
    EXPECT_EQ(Poll(), (MouseSeen{0, 2, 2})) << "a program that polls on takes the rest";
    EXPECT_TRUE(CloseRequested());
}

// The parser accepts positions up to 65535; the limit to the 640 by 480 surface is applied later,
// turning 700 into 639 and 65535 into 479.
TEST_F(Headless, PositionsAreClampedToTheSurface) {
    Load("mouse 700 65535 1\n");
    EXPECT_EQ(Poll(), (MouseSeen{1, 639, 479}));
}

// The hook takes signed values and clamps at both ends: -5 becomes 0 and 900 becomes 479. The 50
// polls of the loop and the one after it make 51.
TEST_F(Headless, WithoutAScriptPollsSeeTheHooksAndNeverClose) {
    HeadlessSetMouse(100, 200, 4);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Poll(), (MouseSeen{4, 100, 200}));
    HeadlessSetMouse(-5, 900, 0);
    EXPECT_EQ(Poll(), (MouseSeen{0, 0, 479}));
    EXPECT_FALSE(CloseRequested());
    EXPECT_EQ(HeadlessPolls(), 51u);
    HeadlessRequestClose();
    EXPECT_TRUE(CloseRequested());
}

// The single poll takes all four lines, leaving the clock at 40, a key in the queue and passes
// still to run. With the tone and the close request added, each check after the reset has
// something that could have survived it.
TEST_F(Headless, ResetForgetsEverything) {
    Load("mouse 5 5 1\nwait 40\nkey 0x1C 13\npasses 9\n");
    Poll();
    Sound(440);
    HeadlessRequestClose();
    HeadlessReset();
    EXPECT_EQ(TimerMs(), 0u);
    EXPECT_EQ(HeadlessPolls(), 0u);
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(KeyboardCount(), 0);
    EXPECT_FALSE(CloseRequested());
    EXPECT_EQ(Poll(), (MouseSeen{0, 0, 0}));
    EXPECT_FALSE(CloseRequested()) << "no script is left to end";
}

// ---- the mouse functions ----

TEST_F(Headless, ResetAnswersByTheInstalledMouse) {
    // No script and no setting is involved here: after a reset of the host a mouse counts as
    // installed, and the hook can take it away and give it back between calls.
    EXPECT_EQ(MouseReset(), 0xFFFF);
    HeadlessSetMouseInstalled(false);
    EXPECT_EQ(MouseReset(), 0);
    HeadlessSetMouseInstalled(true);
    EXPECT_EQ(MouseReset(), 0xFFFF);
}

// The variable is read when a script is loaded, not when the mouse is reset, so each change of the
// setting needs a new Load before it shows.
TEST_F(Headless, NoMouseSettingIsReadForAScript) {
    setenv("LIFE50_MOUSE", "none", 1);
    Load("passes 1\n");
    EXPECT_EQ(MouseReset(), 0);
    setenv("LIFE50_MOUSE", "yes", 1);
    Load("passes 1\n");
    EXPECT_EQ(MouseReset(), 0xFFFF);
    // The environment belongs to the whole process; left set, it would reach the scripts of later
    // tests.
    unsetenv("LIFE50_MOUSE");
}

// The second poll is still within the two passes, so it reports the position set by the program
// with button 1 from the script. The third poll takes the next mouse line, which replaces both.
TEST_F(Headless, SetPositionMovesThePointerUntilTheNextMouseLine) {
    Load("mouse 10 10 1\npasses 2\nmouse 20 20 0\n");
    Poll();
    MouseSetPosition(300, 200);
    EXPECT_EQ(Poll(), (MouseSeen{1, 300, 200})) << "buttons stay as set";
    EXPECT_EQ(Poll(), (MouseSeen{0, 20, 20}));
}

// ---- virtual time and pacing ----

TEST_F(Headless, FullRedrawsArePacedOneFrameApart) {
    // The first present does not wait, so the four frames end at 0, 16, 32 and 48. The clock is
    // virtual and moves by exactly the wait, which allows exact comparisons.
    for (int frame = 0; frame < 4; ++frame) {
        Draw();
        HostFrameDone();
        EXPECT_EQ(HeadlessPresents(), static_cast<uint32_t>(frame + 1));
        EXPECT_EQ(TimerMs(), static_cast<uint32_t>(16 * frame)) << "frame " << frame;
    }
    Delay(40); // 88: more than a frame since the last present at 48
    Draw();
    HostFrameDone();
    EXPECT_EQ(TimerMs(), 88u) << "no wait once a frame has passed";
    // The clock is at 93 after this delay and the last present was at 88, so the next is due at 88
    // + 16 = 104 and the host waits 11.
    Delay(5);
    Draw();
    HostFrameDone();
    EXPECT_EQ(TimerMs(), 104u) << "waits out the rest of the frame";
    // The count of presents stays at 6: four from the loop and one from each of the two drawings
    // after it.
    HostFrameDone();
    EXPECT_EQ(TimerMs(), 104u) << "nothing drawn: nothing to present or wait for";
    EXPECT_EQ(HeadlessPresents(), 6u);
}

// A poll may show a waiting picture but does not wait for the frame to end, unlike HostFrameDone.
// The first poll presents at time 0 because nothing was presented before it.
TEST_F(Headless, PollsPresentOnlyWhenAFrameHasPassed) {
    Draw();
    Poll();
    EXPECT_EQ(HeadlessPresents(), 1u);
    Draw();
    Poll();
    KeyCode key{};
    // A keyboard peek goes through the same present check as a mouse poll, so a program that looks
    // at the keyboard alone still gets its picture shown.
    KeyboardPeek(key);
    EXPECT_EQ(HeadlessPresents(), 1u) << "a frame has not passed";
    EXPECT_EQ(TimerMs(), 0u) << "polls never move the clock";
    Delay(16);
    EXPECT_EQ(HeadlessPresents(), 2u) << "the delay shows what waited";
    Poll();
    EXPECT_EQ(HeadlessPresents(), 2u) << "nothing new drawn";
    Load("wait 20\n");
    Draw();
    Poll(); // presents before it takes the wait: 16 - 16 < 16 is not yet a frame
    EXPECT_EQ(HeadlessPresents(), 2u);
    // The wait moved the clock from 16 to 36, which is 20 past the last present, so this peek
    // finds the frame over.
    KeyboardPeek(key);
    EXPECT_EQ(HeadlessPresents(), 3u) << "the peek after the wait";
}

// Both waits in front of the passes line are taken by one poll: 7 + 16 = 23. The second poll adds
// 1000. TimerMs and HostTicksMs read the same clock, so either can be used to check it.
TEST_F(Headless, WaitLinesAddUp) {
    Load("wait 7\nwait 0x10\npasses 1\nwait 1000\n");
    Poll();
    EXPECT_EQ(TimerMs(), 23u);
    Poll();
    EXPECT_EQ(HostTicksMs(), 1023u);
}

// ---- shots ----

struct PngImage {
    png_uint_32 Width = 0, Height = 0;
    int BitDepth = 0, ColourType = 0;
    std::vector<png_color> Palette;
    // One byte per pixel, row after row without padding, so pixel (x, y) is at y * Width + x.
    std::vector<uint8_t> Pixels;
};

// Expects an image with one 8-bit channel, as the shots are: the buffer has Width * Height bytes
// and no conversion is asked of libpng. Returns false when the file cannot be opened or libpng
// reports an error.
bool ReadPng(const std::string& path, PngImage& image) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info  = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it has to be set before the first
    // read call. The jump arrives with a nonzero value and lands in the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &image.Width, &image.Height, &image.BitDepth, &image.ColourType,
                 nullptr, nullptr, nullptr);
    png_colorp colours = nullptr;
    int count          = 0;
    // The palette is copied because the pointer leads into memory that libpng frees with the read
    // structure below.
    if (png_get_PLTE(png, info, &colours, &count)) image.Palette.assign(colours, colours + count);
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
    std::vector<png_bytep> rows(image.Height);
    // libpng wants one pointer per row; pointing them into the flat buffer avoids a second copy.
    for (png_uint_32 y = 0; y < image.Height; ++y) rows[y] = &image.Pixels[y * image.Width];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

// Adds a folder of its own and a blank surface, for tests that write files or compare pixels.
class Shots : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        Dir = MakeTempDir();
        ASSERT_FALSE(Dir.empty());
        // Starts all pixels at colour 0, then drops the change mark the clearing left, so that a
        // present counted or traced in a test comes from that test's drawing.
        SetBkColor(0);
        ClearDevice();
        SurfaceTakeChanged();
    }
    void TearDown() override {
        RemoveTree(Dir);
        Headless::TearDown();
    }
    std::string Dir;
};

// The position in the table below is the colour number. Colour 6 breaks the pattern of its
// neighbours: its green is 0x55, not 0xAA, which makes it brown.
struct ExpectedColour {
    uint8_t Red, Green, Blue;
};

// clang-format off
const ExpectedColour StandardPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
// clang-format on

TEST_F(Shots, ShotIsAnIndexedPngOfTheSurface) {
    // Puts each colour on a diagonal, from (0, 0) to (600, 450), so swapped axes or a wrong row
    // length would move them. The far corner is set as well, to show that the last row and column
    // are written.
    for (int colour = 0; colour < 16; ++colour)
        PutPixel(int16_t(colour * 40), int16_t(colour * 30), uint16_t(colour));
    PutPixel(639, 479, 9);
    const std::string path = Dir + "/surface.png";
    std::string error;
    ASSERT_TRUE(HeadlessWriteShot(path.c_str(), error)) << error;

    PngImage image;
    ASSERT_TRUE(ReadPng(path, image));
    EXPECT_EQ(image.Width, 640u);
    EXPECT_EQ(image.Height, 480u);
    EXPECT_EQ(image.BitDepth, 8);
    EXPECT_EQ(image.ColourType, PNG_COLOR_TYPE_PALETTE);
    // The palette must have just the 16 colours; the assertion also guards the indexing in the
    // loop.
    ASSERT_EQ(image.Palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(image.Palette[i].red, StandardPalette[i].Red) << "colour " << i;
        EXPECT_EQ(image.Palette[i].green, StandardPalette[i].Green) << "colour " << i;
        EXPECT_EQ(image.Palette[i].blue, StandardPalette[i].Blue) << "colour " << i;
    }
    const uint8_t* surface = SurfacePixels();
    // Has to pass before the comparison below, which reads as many bytes from the surface as the
    // image holds.
    ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(ScreenWidth * ScreenHeight));
    EXPECT_TRUE(std::equal(image.Pixels.begin(), image.Pixels.end(), surface));
    // Checks against fixed positions too, not just the surface: colour 3 must be at 90 * 640 + 120
    // = 57720.
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(image.Pixels[colour * 30 * 640 + colour * 40], colour);
    EXPECT_EQ(image.Pixels.back(), 9);
}

TEST_F(Shots, ShotLineWritesWhenItIsTaken) {
    const std::string first  = Dir + "/first.png";
    const std::string second = Dir + "/second.png";
    // The path becomes part of a script line, so it must hold no blanks and no '#': the parser
    // would split it or cut it off there.
    Load("shot " + first + "\npasses 1\nshot " + second + "\n");
    SetFillStyle(SolidFill, 15);
    Bar(0, 0, 9, 9);
    // This poll takes the first shot and stops at the passes line. The file has to show the
    // surface as it is now, with 15 at (5, 5), whatever is drawn later.
    Poll();
    Bar(0, 0, 9, 9);
    SetFillStyle(SolidFill, 4);
    // Overwrites the single pixel (5, 5) between the two shots; it is the one both files are
    // compared at.
    Bar(5, 5, 5, 5);
    EXPECT_FALSE(FileExists(second));
    Poll();
    PngImage before, after;
    ASSERT_TRUE(ReadPng(first, before));
    ASSERT_TRUE(ReadPng(second, after));
    EXPECT_EQ(before.Pixels[5 * 640 + 5], 15);
    EXPECT_EQ(after.Pixels[5 * 640 + 5], 4);
}

TEST_F(Shots, UnwritableShotIsAnError) {
    // The folder in the middle does not exist, so no file can be created there. The error has to
    // name the full path, since a script may ask for several shots.
    const std::string path = Dir + "/missing/shot.png";
    std::string error;
    EXPECT_FALSE(HeadlessWriteShot(path.c_str(), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// A shot that cannot be written leaves the file that was there as it was, for root too.
TEST_F(Shots, FailedShotLeavesTheOldFileWhole) {
    const std::string path = Dir + "/kept.png";
    WriteBytes(path, {'o', 'l', 'd'});
    // Read-only for everyone. An ordinary user could not open the file for writing, but root is
    // not held back by these bits, and the shot has to be refused in both cases.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(HeadlessWriteShot(path.c_str(), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// ---- loading a script file ----

TEST_F(Shots, LoadNamesTheFileAndTheLine) {
    std::string error;
    EXPECT_FALSE(ScriptLoad((Dir + "/absent.script").c_str(), error));
    EXPECT_NE(error.find("absent.script"), std::string::npos) << error;
    // A folder opens but cannot be read: refused, not played as an empty script.
    EXPECT_FALSE(ScriptLoad(Dir.c_str(), error));
    // The reason comes from the system's own text for EISDIR, so the expected message is built
    // with strerror and not written out.
    EXPECT_EQ(error, "cannot read " + Dir + ": " + std::strerror(EISDIR));

    const std::string path = Dir + "/bad.script";
    const std::string text = "mouse 1 1\npasses 1\nkey\n";
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_FALSE(ScriptLoad(path.c_str(), error));
    // The loader puts the file name in front of the parser's message and leaves the line number as
    // the parser counted it.
    EXPECT_EQ(error, path + ": line 3: key takes 1 to 2 numbers, not 0");

    // Reuses the same path after three refused loads, showing that a failure does not stand in the
    // way of a later good file.
    const std::string good = "mouse 8 9 2\n";
    WriteBytes(path, std::vector<uint8_t>(good.begin(), good.end()));
    ASSERT_TRUE(ScriptLoad(path.c_str(), error)) << error;
    EXPECT_EQ(Poll(), (MouseSeen{2, 8, 9}));
}

TEST_F(Shots, ScriptedProgramRefusesAMalformedScript) {
    const std::string program = BinaryPath("life50-scripted");
    if (!FileExists(program)) GTEST_SKIP() << "life50-scripted is not built";
    const std::string text = "passes 1\nwait soon\n";
    WriteBytes(Dir + "/bad.script", std::vector<uint8_t>(text.begin(), text.end()));
    // The program runs inside the temporary folder, so the script can be given by its bare name.
    const ProgramRun run = RunProgram(program, {"bad.script"}, {}, Dir);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Output, "") << "the program itself must not start";
    // Running it with no script at all ends with the same status as a malformed one.
    EXPECT_EQ(RunProgram(program, {}, {}, Dir).Status, 2);
}

TEST_F(Shots, ScriptedProgramTakesTheArgumentsAfterTheScript) {
    const std::string program = BinaryPath("life50-scripted");
    if (!FileExists(program)) GTEST_SKIP() << "life50-scripted is not built";
    const std::string text = "close\n";
    WriteBytes(Dir + "/end.script", std::vector<uint8_t>(text.begin(), text.end()));
    // The board file does not exist before the run, so finding it afterwards proves that the
    // second argument reached the program. The close line lets the program end at its first poll.
    const ProgramRun run = RunProgram(program, {"end.script", "board.l50"}, {}, Dir);
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(ReadBytes(Dir + "/board.l50").size(), 2704u) << "the board file is written back";
    EXPECT_EQ(ReadBytes(Dir + "/end.script"), std::vector<uint8_t>(text.begin(), text.end()))
        << "the script must not be taken for the board file";
}

TEST_F(Shots, ScriptedProgramReadsTheTraceAndMouseSettings) {
    const std::string program = BinaryPath("life50-scripted");
    if (!FileExists(program)) GTEST_SKIP() << "life50-scripted is not built";
    const std::string text = "passes 2\n";
    WriteBytes(Dir + "/rest.script", std::vector<uint8_t>(text.begin(), text.end()));
    const std::string trace = "LIFE50_TRACE=" + Dir + "/trace.log";

    ASSERT_EQ(RunProgram(program, {"rest.script"}, {trace}, Dir).Status, 0);
    std::string log = ReadText(Dir + "/trace.log");
    // Searching backwards from position 0 can match just at the start, so this checks that the log
    // begins with the mouse reset.
    EXPECT_EQ(log.rfind("mouse 0 -> 0xFFFF\n", 0), 0u) << log;
    EXPECT_NE(log.find("mouse 3 -> "), std::string::npos) << log;

    // Writes to the same log again. As the next check wants the new reset line at the very start,
    // opening a trace must replace the old content and not append to it.
    ASSERT_EQ(RunProgram(program, {"rest.script"}, {trace, "LIFE50_MOUSE=none"}, Dir).Status, 0);
    log = ReadText(Dir + "/trace.log");
    EXPECT_EQ(log.rfind("mouse 0 -> 0x0000\n", 0), 0u) << log;
    EXPECT_EQ(log.find("mouse 3"), std::string::npos) << "keyboard emulation polls the shift byte";
    EXPECT_NE(log.find("key 2 -> 0x00\n"), std::string::npos) << log;
}

TEST_F(Headless, TerminationSignalIsACloseRequest) {
    // Has to come before the signal is raised: under the default action SIGTERM would end the test
    // process.
    PlatformStart(nullptr);
    EXPECT_FALSE(CloseRequested());
    // raise returns after the handler has run, so the request can be checked on the next line
    // without waiting.
    std::raise(SIGTERM);
    EXPECT_TRUE(CloseRequested());
    // With a close requested and no key queued, ReadKey gives 0 instead of waiting for a key that
    // would not come.
    EXPECT_EQ(ReadKey(), 0);
    PlatformStart(nullptr); // forgets the signal for the tests that follow
    EXPECT_FALSE(CloseRequested());
}

// ---- the trace ----

TEST_F(Shots, TraceHasOneLineForEachCall) {
    const std::string path = Dir + "/trace.log";
    TraceOpen(path.c_str());
    // Loading leaves no line in the trace. The mouse, shift and key lines all come before the
    // passes line, so the first poll takes them together and both keys are queued for the calls
    // below.
    Load("mouse 320 240 1\nshift 0x40\nkey 0x1C 13\nkey 0x4B\npasses 2\n");
    MouseReset();
    MouseShowCursor();
    uint16_t buttons = 0, x = 0, y = 0;
    MouseGetState(buttons, x, y);
    MouseSetPosition(7, 8);
    MouseHideCursor();
    KeyboardShiftState();
    KeyCode key{};
    // The peek leaves the key in the queue, so the read after it reports the same 0x1C 13 and then
    // removes it.
    KeyboardPeek(key);
    KeyboardRead(key);
    EXPECT_EQ(ReadKey(), 0); // the arrow
    // Both keys are gone by now, so this read reports none and returns.
    KeyboardRead(key);
    Sound(2000);
    Delay(10);
    NoSound();
    // Gives the next call something to present; without a change it would add no line to the
    // trace.
    PutPixel(1, 1, 15);
    HostFrameDone();
    HeadlessRequestClose();
    ReadKey();
    // Closes the trace before it is read back, so that all lines are in the file.
    TraceOpen(nullptr);
    // The whole text is compared, so an extra or reordered line fails as well as a missing one.
    // NoSound appears as a tone of 0.
    EXPECT_EQ(ReadText(path), "mouse 0 -> 0xFFFF\n"
                              "mouse 1\n"
                              "mouse 3 -> 1 320 240\n"
                              "mouse 4 7 8\n"
                              "mouse 2\n"
                              "key 2 -> 0x40\n"
                              "key 1 -> 0x1C 13\n"
                              "key 0 -> 0x1C 13\n"
                              "readkey -> 0x4B 0\n"
                              "key 0 -> none\n"
                              "tone 2000\n"
                              "delay 10\n"
                              "tone 0\n"
                              "present\n"
                              "readkey -> closed\n");
}

} // namespace
