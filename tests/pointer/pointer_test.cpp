// pointer_test.cpp -- the pointer service: keyboard emulation, the drawn arrow, driver mode
#include "platform/interface/host.h"
#include "pointer/pointer.h"

#include "platform/dos/keyboard.h"
#include "platform/dos/trace.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/graph.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<uint8_t>;

// Copies the surface, one byte a pixel and row after row, so a snapshot keeps its values while
// drawing goes on. Comparing two snapshots compares the whole screen.
Pixels Snapshot() {
    const uint8_t* p = SurfacePixels();
    return Pixels(p, p + ScreenWidth * ScreenHeight);
}

uint8_t At(const Pixels& s, int x, int y) {
    // Rows lie one after another, so (8, 108) is at 108 * ScreenWidth + 8. Neither coordinate is
    // checked; the caller must keep both on the screen.
    return s[y * ScreenWidth + x];
}

void OpenSurface() {
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    // With the viewport over the whole screen, PutPixel and Bar take the same coordinates that At
    // reads from a snapshot, until a test sets another viewport.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
}

// A surface where every pixel differs from its neighbours, so a misplaced restore shows.
void PaintPattern() {
    // A step right adds 7 and a step down adds 3, modulo 16: (200, 100) gets 1700 % 16 = 4 and
    // (201, 100) gets 11. The arrow's own colours 0 and 15 occur in the pattern too, so an arrow
    // pixel can fall on its own colour and show no change.
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++)
            PutPixel(int16_t(x), int16_t(y), uint16_t((x * 7 + y * 3) % 16));
}

class PointerTest : public ::testing::Test {
protected:
    // Order matters here: the host is reset before the mouse setting is made, and that setting and
    // the open surface must both be in place when PointerInit runs. False gives keyboard
    // emulation, true gives driver mode.
    void StartPointer(bool mouseInstalled) {
        HeadlessReset();
        HeadlessSetMouseInstalled(mouseInstalled);
        OpenSurface();
        PointerReset();
        PointerInit();
    }
};

// ---- keyboard emulation: the key table and the poll's steps -------------------------------

constexpr KeyCode Left     = {0x4B, 0};
// The first value is the scan code, the second the character: 13 for Enter, 32 for Space, 0 for a
// key that gives no character.
constexpr KeyCode Right    = {0x4D, 0};
constexpr KeyCode GreyLeft = {0x4B, 0xE0}; // the arrow block's key, not the keypad's
constexpr KeyCode Up       = {0x48, 0};
constexpr KeyCode Down     = {0x50, 0};
constexpr KeyCode Home     = {0x47, 0};
constexpr KeyCode PageUp   = {0x49, 0};
constexpr KeyCode PageDown = {0x51, 0};
constexpr KeyCode Enter    = {0x1C, 13};
constexpr KeyCode Space    = {0x39, 32};
constexpr KeyCode Esc      = {0x01, 27};
constexpr KeyCode LetterA  = {0x1E, 'a'};
constexpr KeyCode F1       = {0x3B, 0};
constexpr KeyCode AltCode  = {0x00, 0xE9}; // a character typed with Alt and keypad digits

constexpr uint8_t Caps   = CapsLockOn;
constexpr uint8_t Scroll = ScrollLockOn;
// A value outside the range of a scan code, so that an empty buffer differs from a waiting
// AltCode, whose scan code is 0.
constexpr int None       = -1; // no key waits

// One poll of a case: what happens before it and the state expected after it. The keys in Arrive
// are pushed first, then Taken keys are removed from the front, then the shift byte is set and the
// poll runs.
struct Poll {
    uint8_t Shift;               // the shift byte this poll reads
    std::vector<KeyCode> Arrive; // keys entering the buffer before it
    int16_t X, Y, Buttons, Step; // expected after it
    bool Pending;
    int Waiting;   // keys in the buffer after it
    int Front;     // scan code of the first of them, None when empty
    // Comes last and has a default, so that most rows can leave it out. In PendingReadTakesNext
    // the letter waits, Right arrives and the other reader takes the letter; the poll then drops
    // Right in the letter's place, and X stays at 319.
    int Taken = 0; // keys another reader (the picture view) takes before this poll
};

// The polls of a case run in order on one pointer, so position, step, buttons and waiting keys
// carry over from one row to the next.
struct PollCase {
    const char* Name;
    int16_t StartX, StartY;
    std::vector<Poll> Polls;
};

// Lets GoogleTest print a failing case by its name instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const PollCase& c) {
    return out << c.Name;
}

// clang-format off
const PollCase PollCases[] = {
    // Name                  start X, Y    shift   keys            X    Y  Btn Step Pend Wait Front
    {"StartsCentred",        319, 239, {{0,      {},             319, 239, 0,  8,  false, 0, None}}},
    {"LeftClampsAtZero",     3,   100, {{0,      {Left},         0,   100, 0,  8,  false, 0, None}}},
    {"RightClampsAtMaxX",    636, 100, {{0,      {Right},        639, 100, 0,  8,  false, 0, None}}},
    {"UpClampsAtZero",       100, 5,   {{0,      {Up},           100, 0,   0,  8,  false, 0, None}}},
    {"DownClampsAtMaxY",     100, 475, {{0,      {Down},         100, 479, 0,  8,  false, 0, None}}},
    {"LeftAtEdgeStays",      0,   100, {{0,      {Left},         0,   100, 0,  8,  false, 0, None}}},
    {"GreyArrowActsAlike",   319, 239, {{0,      {GreyLeft},     311, 239, 0,  8,  false, 0, None}}},
    {"HomeThenRightMovesOne", 319, 239, {{0,     {Home, Right},  319, 239, 0,  1,  false, 1, 0x4D},
                                         {0,     {},             320, 239, 0,  1,  false, 0, None}}},
    {"StepHoldsUntilChanged", 319, 239, {{0,     {Home},         319, 239, 0,  1,  false, 0, None},
                                         {0,     {Down},         319, 240, 0,  1,  false, 0, None},
                                         {0,     {Up},           319, 239, 0,  1,  false, 0, None}}},
    {"PageUpMovesThirtyTwo", 319, 239, {{0,      {PageUp},       319, 239, 0,  32, false, 0, None},
                                        {0,      {Left},         287, 239, 0,  32, false, 0, None},
                                        {0,      {Down},         287, 271, 0,  32, false, 0, None}}},
    {"PageDownBackToEight",  319, 239, {{0,      {PageUp},       319, 239, 0,  32, false, 0, None},
                                        {0,      {PageDown},     319, 239, 0,  8,  false, 0, None},
                                        {0,      {Right},        327, 239, 0,  8,  false, 0, None}}},
    {"EnterPressLastsOnePoll", 319, 239, {{0,    {Enter},        319, 239, 1,  8,  false, 0, None},
                                          {0,    {},             319, 239, 0,  8,  false, 0, None}}},
    {"EnterPressEndsWithNextKey", 319, 239, {{0, {Enter},        319, 239, 1,  8,  false, 0, None},
                                             {0, {Right},        327, 239, 0,  8,  false, 0, None}}},
    {"SpaceAndEscPressOnce", 319, 239, {{0,      {Space},        319, 239, 2,  8,  false, 0, None},
                                        {0,      {Esc},          319, 239, 4,  8,  false, 0, None},
                                        {0,      {},             319, 239, 0,  8,  false, 0, None}}},
    {"CapsLockToggles",      319, 239, {{Caps,   {Enter},        319, 239, 1,  8,  false, 0, None},
                                        {Caps,   {},             319, 239, 1,  8,  false, 0, None},
                                        {Caps,   {Space},        319, 239, 3,  8,  false, 0, None},
                                        {Caps,   {Enter},        319, 239, 2,  8,  false, 0, None},
                                        {Caps,   {Esc},          319, 239, 6,  8,  false, 0, None},
                                        {0,      {},             319, 239, 0,  8,  false, 0, None}}},
    {"RightShiftHolds",      319, 239, {{0x01,   {Enter},        319, 239, 1,  8,  false, 0, None},
                                        {0x01,   {},             319, 239, 1,  8,  false, 0, None},
                                        {0,      {},             319, 239, 0,  8,  false, 0, None}}},
    {"LeftShiftDrags",       319, 239, {{0x02,   {Enter},        319, 239, 1,  8,  false, 0, None},
                                        {0x02,   {Right},        327, 239, 1,  8,  false, 0, None},
                                        {0x02,   {Enter},        327, 239, 0,  8,  false, 0, None}}},
    {"ScrollLockFreezes",    319, 239, {{0,      {Enter},        319, 239, 1,  8,  false, 0, None},
                                        {Scroll, {Right, Right}, 319, 239, 1,  8,  false, 2, 0x4D},
                                        {Scroll, {Space},        319, 239, 1,  8,  false, 3, 0x4D},
                                        {0,      {},             327, 239, 0,  8,  false, 2, 0x4D},
                                        {0,      {},             335, 239, 0,  8,  false, 1, 0x39},
                                        {0,      {},             335, 239, 2,  8,  false, 0, None}}},
    {"ScrollLockKeepsPending", 319, 239, {{0,    {LetterA, Left}, 319, 239, 0, 8,  true,  2, 0x1E},
                                          {Scroll, {},           319, 239, 0,  8,  true,  2, 0x1E},
                                          {0,    {},             311, 239, 0,  8,  false, 0, None}}},
    {"LetterLeftThenNextActed", 319, 239, {{0,   {LetterA, Right}, 319, 239, 0, 8, true,  2, 0x1E},
                                           {0,   {},             327, 239, 0,  8,  false, 0, None}}},
    {"FunctionKeyRemoved",   319, 239, {{0,      {F1, Right},    319, 239, 0,  8,  false, 1, 0x4D},
                                        {0,      {},             327, 239, 0,  8,  false, 0, None}}},
    {"ScanZeroLeftForAPoll", 319, 239, {{0,      {AltCode},      319, 239, 0,  8,  true,  1, 0x00},
                                        {0,      {},             319, 239, 0,  8,  false, 0, None}}},
    {"PendingTakenElsewhere", 319, 239, {{0,     {LetterA},      319, 239, 0,  8,  true,  1, 0x1E},
                                         {0,     {},             319, 239, 0,  8,  false, 0, None, 1}}},
    {"PendingReadTakesNext", 319, 239, {{0,      {LetterA},      319, 239, 0,  8,  true,  1, 0x1E},
                                        {0,      {Right},        319, 239, 0,  8,  false, 0, None, 1}}},
};
// clang-format on

class PointerPollTest : public PointerTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(PointerPollTest, FollowsTheKeyTable) {
    const PollCase& c = GetParam();
    StartPointer(false);
    // Set after StartPointer, because PointerInit puts the emulated pointer in the centre. The
    // arrow is hidden, so nothing drawn has to move along.
    PointerX  = c.StartX;
    PointerY  = c.StartY;
    int index = 0;
    for (const Poll& p : c.Polls) {
        SCOPED_TRACE("poll " + std::to_string(++index));
        // A refused key would make the rest of the case meaningless, so the test stops here
        // instead of going on with wrong expectations.
        for (const KeyCode& k : p.Arrive) ASSERT_TRUE(KeyboardPush(k));
        KeyCode taken{};
        for (int i = 0; i < p.Taken; i++) ASSERT_TRUE(KeyboardTake(taken));
        HeadlessSetShift(p.Shift);
        PointerPoll();
        // The step is added and the result held to the screen: Left from 3 would reach -5 and
        // gives 0, Right from 636 would reach 644 and gives 639.
        EXPECT_EQ(PointerX, p.X);
        EXPECT_EQ(PointerY, p.Y);
        // Enter is 1, Space 2 and Esc 4. Without a shift state a press lasts for one poll. With
        // Caps Lock the keys toggle their bits: Enter, Space, Enter, Esc give 1, 3, 2, 6, and
        // turning the lock off clears them.
        EXPECT_EQ(PointerButtons, p.Buttons);
        // Home sets the step to 1, PageUp to 32 and PageDown back to 8; it then holds for the
        // later arrow keys, across and down alike.
        EXPECT_EQ(PointerStep, p.Step);
        // True when the poll met a key it does not handle and left it for another reader. If the
        // key is still there at the next poll, that poll removes it and acts on the key behind it,
        // as in LetterLeftThenNextActed.
        EXPECT_EQ(KeyPending, p.Pending);
        // A poll acts on one key at most, so after Home and Right arrive together Right still
        // waits. Under Scroll Lock no key is taken: two waiting keys become three when Space
        // arrives.
        EXPECT_EQ(KeyboardCount(), p.Waiting);
        KeyCode front{};
        // The key is looked at and not taken, since the next row counts on it still being in the
        // buffer.
        EXPECT_EQ(KeyboardPeek(front) ? int(front.Scan) : None, p.Front);
    }
}

// The case name becomes part of the test name, which may hold letters, digits and underscores
// only; a new row needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(Keys, PointerPollTest, ::testing::ValuesIn(PollCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PointerTest, EmulationStartsCentredHiddenWithStepEight) {
    HeadlessSetMouse(100, 200, 1); // a mouse that no driver reports must not matter
    StartPointer(false);
    EXPECT_TRUE(PointerEmulated);
    EXPECT_FALSE(PointerVisible);
    EXPECT_FALSE(KeyPending);
    EXPECT_EQ(XScale, 1);
    // The centre is half the largest coordinate, rounded down: 639 / 2 = 319 and 479 / 2 = 239.
    EXPECT_EQ(PointerX, 319);
    EXPECT_EQ(PointerY, 239);
    EXPECT_EQ(PointerButtons, 0);
    EXPECT_EQ(PointerStep, 8);
    // Emulation draws its own arrow and needs a buffer for the screen beneath it; in driver mode
    // this pointer stays null.
    EXPECT_NE(CursorBackground, nullptr);
}

TEST_F(PointerTest, EmulatedPollReadsTheShiftByteOnce) {
    StartPointer(false);
    // Read after the start, so that whatever PointerInit asks of the host is not counted.
    const uint32_t before = HeadlessPolls();
    ASSERT_TRUE(KeyboardPush(Right));
    PointerPoll();
    EXPECT_EQ(HeadlessPolls(), before + 1);
}

// ---- the drawn arrow ------------------------------------------------------------------------

struct Spot {
    int16_t X, Y;
};

std::ostream& operator<<(std::ostream& out, const Spot& s) {
    return out << "(" << s.X << ", " << s.Y << ")";
}

class ArrowTest : public PointerTest, public ::testing::WithParamInterface<Spot> {
protected:
    // The pattern is painted after the surface is opened and before the arrow is first shown, so
    // the block that PointerShow saves holds the pattern.
    void SetUp() override {
        StartPointer(false);
        PaintPattern();
        PointerX = GetParam().X;
        PointerY = GetParam().Y;
    }
};

// Only the 9 x 9 block from the hot spot may change; the probe pixel up-left never does.
TEST_P(ArrowTest, ShowDrawsInsideTheBlockAndHideRestoresAll) {
    const Pixels before = Snapshot();
    const Spot s        = GetParam();
    PointerShow();
    EXPECT_TRUE(PointerVisible);
    const Pixels shown = Snapshot();
    int changed        = 0;
    for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++) {
            if (At(shown, x, y) == At(before, x, y)) continue;
            changed++;
            // The block takes in both ends: from (319, 239) it runs to (327, 247). Near an edge it
            // is cut off by the screen.
            EXPECT_TRUE(x >= s.X && x <= s.X + 8 && y >= s.Y && y <= s.Y + 8)
                << "arrow pixel outside its block at (" << x << ", " << y << ")";
        }
    // The exact number cannot be given, as it depends on how many arrow pixels meet their own
    // colour in the pattern and on how much an edge cuts off.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(At(shown, s.X, s.Y), 15) << "the tip is the white outline";
    PointerHide();
    EXPECT_FALSE(PointerVisible);
    EXPECT_TRUE(Snapshot() == before);
}

// The places lie around the point where the block stops fitting: 631 + 8 = 639 just fits, 632 is
// one column too far, and 639 leaves a single column. Downwards, 471 fits, 475 is cut and 479
// leaves one row. (634, 474) is cut on both sides.
INSTANTIATE_TEST_SUITE_P(Places, ArrowTest,
                         ::testing::Values(Spot{319, 239}, Spot{0, 0}, Spot{639, 100},
                                           Spot{635, 100}, Spot{631, 200}, Spot{100, 479},
                                           Spot{100, 471}, Spot{100, 475}, Spot{639, 479},
                                           Spot{634, 474}, Spot{632, 300}));

// At the right edge the block is one column wide: only the arrow's left side shows.
TEST_F(PointerTest, AtTheRightEdgeOnlyTheLeftColumnShows) {
    for (const int16_t y : {int16_t(0), int16_t(100), int16_t(475)}) {
        SCOPED_TRACE("y = " + std::to_string(y));
        StartPointer(false);
        PaintPattern();
        PointerX            = GetMaxX();
        PointerY            = y;
        const Pixels before = Snapshot();
        PointerShow();
        const Pixels shown = Snapshot();
        // From y = 475 the block would reach row 483, so the loop ends at row 479 after five rows.
        for (int row = y; row <= y + 8 && row < ScreenHeight; row++)
            EXPECT_EQ(At(shown, 639, row), 15);
        PointerHide();
        EXPECT_TRUE(Snapshot() == before);
    }
}

TEST_F(PointerTest, ArrowIsWhiteOutlineAroundBlack) {
    StartPointer(false);
    PaintPattern();
    PointerX = 200;
    PointerY = 100;
    PointerShow();
    const Pixels s = Snapshot();
    // The points of CursorArrow are offsets from the hot spot, so the pointer's position is added
    // to them.
    for (const PointType& v : CursorArrow) EXPECT_EQ(At(s, 200 + v.X, 100 + v.Y), 15);
    EXPECT_EQ(At(s, 202, 102), 0) << "inside the arrow";
    // The far corner of the block is saved and put back with the rest but is not covered by the
    // arrow, so it keeps its pattern colour, 1780 % 16 = 4.
    EXPECT_EQ(At(s, 208, 108), (208 * 7 + 108 * 3) % 16) << "outside the arrow";
    EXPECT_EQ(At(s, 199, 99), (199 * 7 + 99 * 3) % 16) << "the probe pixel";
}

// The arrow pixel by pixel from the hot spot: W the white outline, B the black inside, . the
// screen left as it was.
TEST_F(PointerTest, ArrowHasItsExactShape) {
    const char* const shape[9] = {
        "WWWWWWWWW", "WBBBBBBW.", "WBBBBBW..", "WBBBBBBW.", "WBBBBBBBW",
        "WBBBBBBW.", "WBWBBBW..", "WW.WBW...", "W...W....",
    };
    StartPointer(false);
    // One plain colour that is neither 0 nor 15 tells outline, inside and untouched screen apart
    // at every pixel, which the pattern could not do.
    SetFillStyle(SolidFill, 9);
    Bar(0, 0, GetMaxX(), GetMaxY());
    PointerX = 200;
    PointerY = 100;
    PointerShow();
    const Pixels s = Snapshot();
    std::string drawn;
    for (int y = 0; y < 9; y++) {
        for (int x = 0; x < 9; x++) {
            const uint8_t p = At(s, 200 + x, 100 + y);
            // Any other colour becomes a question mark, which matches nothing in the wanted shape
            // and so fails the comparison.
            drawn += p == 15 ? 'W' : p == 0 ? 'B' : p == 9 ? '.' : '?';
        }
        drawn += '\n';
    }
    std::string want;
    for (const char* row : shape) want += std::string(row) + '\n';
    EXPECT_EQ(drawn, want);
}

TEST_F(PointerTest, ShowTwiceHideOnceLeavesTheScreenAsBefore) {
    StartPointer(false);
    PaintPattern();
    const Pixels before = Snapshot();
    PointerShow();
    // The second show must not save the screen again: the saved block would then hold the arrow,
    // and the hide would put the arrow back instead of the pattern.
    PointerShow();
    PointerHide();
    EXPECT_FALSE(PointerVisible);
    EXPECT_TRUE(Snapshot() == before);
    PointerHide();
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(PointerTest, ArrowGivesBackViewportAndColourLeavesFillSolidBlack) {
    StartPointer(false);
    PaintPattern();
    // The arrow's place, (319, 239), lies outside this viewport, so an arrow drawn through it
    // would be shifted or clipped away.
    SetViewPort(10, 20, 300, 200, ClipOn);
    SetColor(5);
    SetFillStyle(SolidFill, 14);
    PointerShow();
    ViewPortType v{};
    GetViewSettings(v);
    EXPECT_EQ(v.X1, 10);
    EXPECT_EQ(v.Y1, 20);
    EXPECT_EQ(v.X2, 300);
    EXPECT_EQ(v.Y2, 200);
    EXPECT_TRUE(v.Clip);
    EXPECT_EQ(GetColor(), 5);
    const Pixels shown = Snapshot();
    EXPECT_EQ(At(shown, 319, 239), 15) << "the arrow is placed on the screen, not the viewport";
    // The fill is not given back, unlike the viewport and the colour: the caller chose 14, but its
    // bar comes out in 0. Code that fills after a show must set its fill style again.
    Bar(0, 0, 3, 3); // with the caller's viewport: screen (10..13, 20..23)
    const Pixels filled = Snapshot();
    for (int y = 20; y <= 23; y++)
        for (int x = 10; x <= 13; x++) EXPECT_EQ(At(filled, x, y), 0);
    PointerHide();
    GetViewSettings(v);
    EXPECT_EQ(v.X1, 10);
    EXPECT_EQ(v.Y2, 200);
    EXPECT_EQ(GetColor(), 5);
}

// The screen under the block changes only through hide and show; a pixel the arrow does not
// cover, changed behind the service's back, comes back from the saved block.
TEST_F(PointerTest, MoveAtAnEdgeStillHidesAndShows) {
    StartPointer(false);
    PaintPattern();
    PointerX = 0;
    PointerY = 100;
    PointerShow();
    const uint8_t saved = At(Snapshot(), 8, 108);
    // Offset (8, 8) is in the block but outside the arrow. The pattern gives 56 + 324 = 380, and
    // 380 % 16 = 12, so the pixel is changed to 13 and must return to 12.
    PutPixel(8, 108, uint16_t((saved + 1) % 16));
    // Left at X = 0 leaves the position as it is, yet the poll still hides and shows the arrow,
    // and that hide is what restores the pixel.
    ASSERT_TRUE(KeyboardPush(Left));
    PointerPoll();
    EXPECT_EQ(PointerX, 0);
    EXPECT_TRUE(PointerVisible);
    EXPECT_EQ(At(Snapshot(), 8, 108), saved);
}

TEST_F(PointerTest, MoveToKeepsTheCursorState) {
    StartPointer(false);
    PaintPattern();
    const Pixels before = Snapshot();
    PointerMoveTo(40, 50);
    EXPECT_FALSE(PointerVisible);
    EXPECT_TRUE(Snapshot() == before);
    PointerShow();
    // Both coordinates are held to the screen, 700 to 639 and -5 to 0, and the shown arrow is
    // taken from (40, 50) before it appears at the corner.
    PointerMoveTo(700, -5);
    EXPECT_TRUE(PointerVisible);
    EXPECT_EQ(PointerX, 639);
    EXPECT_EQ(PointerY, 0);
    EXPECT_EQ(At(Snapshot(), 639, 0), 15);
    EXPECT_EQ(At(Snapshot(), 40, 50), At(before, 40, 50)) << "the old place was put back";
    PointerHide();
    EXPECT_TRUE(Snapshot() == before);
}

// ---- driver mode --------------------------------------------------------------------------

TEST_F(PointerTest, DriverModeReportsNothingUntilTheFirstPoll) {
    HeadlessSetMouse(100, 200, 1);
    StartPointer(true);
    HeadlessSetMouse(100, 200, 1);
    EXPECT_FALSE(PointerEmulated);
    EXPECT_FALSE(PointerVisible);
    EXPECT_EQ(XScale, 1);
    EXPECT_EQ(PointerX, 0);
    EXPECT_EQ(PointerY, 0);
    EXPECT_EQ(PointerButtons, 0);
    // In driver mode neither the key step nor the background buffer is set up, since the driver
    // moves and draws the pointer.
    EXPECT_EQ(PointerStep, 0);
    EXPECT_EQ(CursorBackground, nullptr);
    PointerPoll();
    EXPECT_EQ(PointerX, 100);
    EXPECT_EQ(PointerY, 200);
    EXPECT_EQ(PointerButtons, 1);
    // The driver's button bits come through as they are: 6 is the bits 2 and 4 together, with no
    // shift state involved.
    HeadlessSetMouse(639, 479, 6);
    PointerPoll();
    EXPECT_EQ(PointerX, 639);
    EXPECT_EQ(PointerY, 479);
    EXPECT_EQ(PointerButtons, 6);
}

TEST_F(PointerTest, DriverMoveToWaitsForTheNextPoll) {
    StartPointer(true);
    HeadlessSetMouse(100, 200, 0);
    PointerPoll();
    // The move goes to the driver alone. PointerX and PointerY keep the last polled position until
    // the next poll reads the new one.
    PointerMoveTo(300, 50);
    EXPECT_EQ(PointerX, 100);
    EXPECT_EQ(PointerY, 200);
    PointerPoll();
    EXPECT_EQ(PointerX, 300);
    EXPECT_EQ(PointerY, 50);
}

TEST_F(PointerTest, DriverCursorIsNeverDrawnIntoTheSurface) {
    StartPointer(true);
    PaintPattern();
    const Pixels before = Snapshot();
    PointerShow();
    // The visible flag is kept in this mode as well, although no pixel of the surface changes.
    EXPECT_TRUE(PointerVisible);
    EXPECT_TRUE(Snapshot() == before);
    PointerHide();
    EXPECT_FALSE(PointerVisible);
}

// A line counts once its newline is read: text after the last newline is dropped, and empty lines
// are kept.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = ReadText(path), line;
    for (char ch : text) {
        if (ch != '\n') {
            line += ch;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

// Show and hide are passed on only when they change something, so the driver never gets
// two show or two hide requests in a row.
TEST_F(PointerTest, DriverGetsShowAndHideAlternately) {
    StartPointer(true);
    const std::string dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string log = dir + "/trace.txt";
    // Opened after StartPointer, so the requests made while starting up are not in the log.
    TraceOpen(log.c_str());
    PointerShow();
    PointerShow();
    PointerHide();
    PointerHide();
    PointerShow();
    PointerMoveTo(20, 30);
    PointerHide();
    PointerMoveTo(40, 50);
    PointerShow();
    // Closes the log before it is read back.
    TraceOpen(nullptr);
    std::string calls;
    for (const std::string& line : ReadLines(log)) {
        if (line == "mouse 1") calls += '1';
        if (line == "mouse 2") calls += '2';
    }
    // The first five calls give 1, 2, 1, with the repeats left out. The move while shown adds 2,
    // 1, the hide adds 2, the move while hidden adds nothing, and the last show adds 1.
    EXPECT_EQ(calls, "1212121") << ReadText(log);
    RemoveTree(dir);
}

// ---- the one allocation ----------------------------------------------------------------------

bool FailNothrowNew = false; // set in a death-test child only

} // namespace

// Replaces the nothrow array form for the whole test program, so it must stand outside the unnamed
// namespace. It passes requests on to the ordinary operator new[], keeping the memory fit for the
// ordinary delete[], and turns an exception into null.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (FailNothrowNew) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

TEST_F(PointerTest, FailedAllocationEndsWithRunTimeError203) {
    const std::string dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    // EXPECT_EXIT looks at the child's standard error only, so standard output goes to a file that
    // the parent can read afterwards.
    const std::string out = dir + "/stdout.txt";
    // The block runs in a child process, so the redirected output and the failure flag do not
    // reach the other tests. The steps of StartPointer are written out because the flag must go up
    // after the surface is open and just before PointerInit. Status 99 means the redirection
    // failed, 98 that PointerInit returned.
    EXPECT_EXIT(
        {
            if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
            HeadlessReset();
            HeadlessSetMouseInstalled(false);
            OpenSurface();
            FailNothrowNew = true;
            PointerInit();
            std::_Exit(98);
        },
        ::testing::ExitedWithCode(203), "");
    EXPECT_EQ(ReadText(out), "Runtime error 203 at 0000:0310.\r\n");
    RemoveTree(dir);
}

} // namespace
