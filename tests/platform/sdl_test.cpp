// sdl_test.cpp -- the window host's own decisions: keys, shift byte, buttons, driver, pace, tone
#include "platform/hosts/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// SDL's numbers, fixed by its interface: scancodes are USB usage ids, then modifier bits.
enum Scancode {
    // Letters run upward from 4 in alphabetical order, so Q is 4 + 16 = 20. The digits start at 30
    // with 1, and 0 comes last at 39.
    ScanA        = 4,
    ScanB        = 5,
    ScanQ        = 20,
    ScanX        = 27,
    ScanZ        = 29,
    Scan1        = 30,
    Scan0        = 39,
    ScanReturn   = 40,
    ScanEscape   = 41,
    ScanBack     = 42,
    ScanTab      = 43,
    ScanSpace    = 44,
    ScanMinus    = 45,
    ScanCapsLock = 57,
    ScanF1       = 58,
    ScanF10      = 67,
    ScanF11      = 68,
    ScanF12      = 69,
    ScanPrint    = 70,
    ScanScroll   = 71,
    ScanHome     = 74,
    ScanPageUp   = 75,
    ScanPageDown = 78,
    ScanRight    = 79,
    ScanLeft     = 80,
    ScanDown     = 81,
    ScanUp       = 82,
    ScanKpEnter  = 88,
    ScanKp2      = 90,
    ScanKp3      = 91,
    ScanKp4      = 92,
    ScanKp6      = 94,
    ScanKp7      = 95,
    ScanKp8      = 96,
    ScanKp9      = 97,
    ScanLShift   = 225,
};

// Left and right modifiers have bits of their own, so code that cares about Ctrl, Alt or Shift has
// to test both. The cases below use either side for that reason.
constexpr uint16_t ModLShift = 0x0001;
constexpr uint16_t ModRShift = 0x0002;
constexpr uint16_t ModLCtrl  = 0x0040;
constexpr uint16_t ModRCtrl  = 0x0080;
constexpr uint16_t ModLAlt   = 0x0100;
constexpr uint16_t ModRAlt   = 0x0200;
constexpr uint16_t ModNum    = 0x1000;
constexpr uint16_t ModCaps   = 0x2000;
constexpr uint16_t ModScroll = 0x8000;

// One key press: the first fields are what SDL reports, and Scan, Char and TakesText are what the
// translation must make of it.
struct KeyCase {
    const char* Name;
    int Scancode;
    int Symbol; // SDL's key symbol: the character for printable keys
    uint16_t Mods;
    uint8_t Scan;
    uint8_t Char;
    // True in the table only where Char is 0 and neither Ctrl nor Alt is held: the character is
    // then left to a text event.
    bool TakesText;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.Name;
}

// Keypad digits share the scan codes of the arrow and paging keys, and Num Lock doesn't alter that
// for Keypad7. A letter with Ctrl gives its place in the alphabet, so CtrlB is 2 and CtrlZ is 26;
// a digit with Ctrl keeps Char 0.
const KeyCase KeyCases[] = {
  // name          scancode      symbol mods      scan  char text
    {"Left",        ScanLeft,     0,   0,         0x4B, 0,  true },
    {"Right",       ScanRight,    0,   0,         0x4D, 0,  true },
    {"Up",          ScanUp,       0,   0,         0x48, 0,  true },
    {"Down",        ScanDown,     0,   0,         0x50, 0,  true },
    {"Home",        ScanHome,     0,   0,         0x47, 0,  true },
    {"PageUp",      ScanPageUp,   0,   0,         0x49, 0,  true },
    {"PageDown",    ScanPageDown, 0,   0,         0x51, 0,  true },
    {"Enter",       ScanReturn,   13,  0,         0x1C, 13, false},
    {"KeypadEnter", ScanKpEnter,  13,  0,         0x1C, 13, false},
    {"Space",       ScanSpace,    ' ', 0,         0x39, 32, false},
    {"Esc",         ScanEscape,   27,  0,         0x01, 27, false},
    {"Backspace",   ScanBack,     8,   0,         0x0E, 8,  false},
    {"Tab",         ScanTab,      9,   0,         0x0F, 9,  false},
    {"Keypad4",     ScanKp4,      0,   0,         0x4B, 0,  true },
    {"Keypad6",     ScanKp6,      0,   0,         0x4D, 0,  true },
    {"Keypad8",     ScanKp8,      0,   0,         0x48, 0,  true },
    {"Keypad2",     ScanKp2,      0,   0,         0x50, 0,  true },
    {"Keypad7",     ScanKp7,      0,   ModNum,    0x47, 0,  true },
    {"Keypad9",     ScanKp9,      0,   0,         0x49, 0,  true },
    {"Keypad3",     ScanKp3,      0,   0,         0x51, 0,  true },
    {"A",           ScanA,        'a', 0,         0x1E, 0,  true },
    {"ShiftA",      ScanA,        'a', ModLShift, 0x1E, 0,  true },
    {"Q",           ScanQ,        'q', ModCaps,   0x10, 0,  true },
    {"Z",           ScanZ,        'z', 0,         0x2C, 0,  true },
    {"CtrlA",       ScanA,        'a', ModLCtrl,  0x1E, 1,  false},
    {"CtrlB",       ScanB,        'b', ModRCtrl,  0x30, 2,  false},
    {"CtrlZ",       ScanZ,        'z', ModLCtrl,  0x2C, 26, false},
    {"AltX",        ScanX,        'x', ModLAlt,   0x2D, 0,  false},
    {"Digit1",      Scan1,        '1', 0,         0x02, 0,  true },
    {"Digit0",      Scan0,        '0', 0,         0x0B, 0,  true },
    {"CtrlDigit",   Scan1,        '1', ModLCtrl,  0x02, 0,  false},
    {"Minus",       ScanMinus,    '-', 0,         0x0C, 0,  true },
    {"F1",          ScanF1,       0,   0,         0x3B, 0,  true },
    {"F10",         ScanF10,      0,   0,         0x44, 0,  true },
    {"F12",         ScanF12,      0,   0,         0x86, 0,  true },
};

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesThePcScanCodeAndCharacter) {
    const KeyCase& c = GetParam();
    // No row expects 0xEE, so a translation that succeeds but leaves Scan or Char unwritten fails
    // here.
    KeyCode key{0xEE, 0xEE};
    ASSERT_TRUE(SdlTranslateKey(c.Scancode, c.Symbol, c.Mods, key));
    EXPECT_EQ(key.Scan, c.Scan);
    EXPECT_EQ(key.Char, c.Char);
    EXPECT_EQ(SdlKeyTakesText(key, c.Mods), c.TakesText);
    // A key the host keeps for itself would never be typed. Plain Enter passes here, because it
    // takes Alt to make it a host key.
    EXPECT_FALSE(SdlHostKey(c.Scancode, c.Mods));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslation, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest builds the test's name from this string, so each Name
                             // must be unique and hold only letters, digits or underscores.
                             return std::string(info.param.Name);
                         });

TEST(KeyTranslation, KeysOutsideTheTableNeverReachTheBuffer) {
    // The casts give the list a single element type, which the loop needs to deduce it from
    // enumerators and a plain 0.
    for (int scancode : {int(ScanLShift), int(ScanCapsLock), int(ScanScroll), int(ScanPrint), 0}) {
        KeyCode key{};
        EXPECT_FALSE(SdlTranslateKey(scancode, 0, 0, key)) << "scancode " << scancode;
    }
}

TEST(HostKeys, FullScreenTogglesAreTakenByTheHost) {
    // F11 counts with or without a modifier, whereas Enter needs Alt, from either side and on
    // either Enter key.
    EXPECT_TRUE(SdlHostKey(ScanF11, 0));
    EXPECT_TRUE(SdlHostKey(ScanF11, ModLShift));
    EXPECT_TRUE(SdlHostKey(ScanReturn, ModLAlt));
    EXPECT_TRUE(SdlHostKey(ScanReturn, ModRAlt));
    EXPECT_TRUE(SdlHostKey(ScanKpEnter, ModLAlt));
    EXPECT_FALSE(SdlHostKey(ScanReturn, ModLCtrl));
    EXPECT_FALSE(SdlHostKey(ScanSpace, ModLAlt));
    EXPECT_FALSE(SdlHostKey(ScanF12, 0));
}

// The bits add up independently: Caps Lock 0x40, Scroll Lock 0x10 and right Shift 0x01 make 0x51.
// Num Lock, Ctrl and Alt add nothing to the byte, even together.
TEST(ShiftByte, ReportsShiftKeysAndLocksAsTheBiosDoes) {
    const struct {
        uint16_t Mods;
        uint8_t Shift;
    } cases[] = {
  // SDL modifiers                         shift byte
        {0,                               0x00},
        {ModRShift,                       0x01},
        {ModLShift,                       0x02},
        {ModLShift | ModRShift,           0x03},
        {ModScroll,                       0x10},
        {ModCaps,                         0x40},
        {ModCaps | ModScroll | ModRShift, 0x51},
        {ModNum | ModLCtrl | ModRAlt,     0x00},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlShiftByte(c.Mods), c.Shift) << "mods " << c.Mods;
}

TEST(Buttons, MiddleAndRightSwapIntoThePcOrder) {
    EXPECT_EQ(SdlButtonBit(1), 1); // left
    EXPECT_EQ(SdlButtonBit(3), 2); // right
    EXPECT_EQ(SdlButtonBit(2), 4); // middle
    EXPECT_EQ(SdlButtonBit(4), 0); // side buttons mean nothing to the driver
    // SdlButtonBits takes SDL's mask, where button n is bit n - 1, so 0x2 is the middle button and
    // 0x4 the right. Left and right, 0x5, become 1 + 2 = 3, and with all five held the side
    // buttons drop out, leaving 7.
    EXPECT_EQ(SdlButtonBits(0x1), 1);
    EXPECT_EQ(SdlButtonBits(0x2), 4);
    EXPECT_EQ(SdlButtonBits(0x4), 2);
    EXPECT_EQ(SdlButtonBits(0x5), 3);
    EXPECT_EQ(SdlButtonBits(0x1F), 7);
}

TEST(VideoDriver, OnlyDriversThatShowAWindowCount) {
    for (const char* name : {"x11", "wayland", "kmsdrm", "windows", "cocoa"})
        EXPECT_TRUE(SdlDriverIsDisplay(name)) << name;
    // The match is exact and case-sensitive, so "X11" is refused although "x11" is accepted.
    for (const char* name : {"offscreen", "dummy", "evdev", "", "X11"})
        EXPECT_FALSE(SdlDriverIsDisplay(name)) << name;
    // SDL names no driver, by a null pointer, until video is initialised; that has to count as no
    // display.
    EXPECT_FALSE(SdlDriverIsDisplay(nullptr));
}

// A present a little late still counts for the frame it was due in, so ms-rounded waits keep
// the display's rate; a late one beyond that, or the first, starts its frame when it happens.
TEST(Pace, PresentsKeepToTheFrameGrid) {
    const uint64_t last = 5000000;
    // A last present of 0 means there was none yet, so the frame starts at the given time.
    EXPECT_EQ(SdlFrameStartUs(0, 123456), 123456u);
    EXPECT_EQ(SdlFrameStartUs(last, last + FrameUs), last + FrameUs);
    // 900 us late snaps back to the due time, but a quarter frame, 16667 / 4 = 4166 us, does not.
    // The tolerance must also cover the 999 us used in the loop below.
    EXPECT_EQ(SdlFrameStartUs(last, last + FrameUs + 900), last + FrameUs);
    EXPECT_EQ(SdlFrameStartUs(last, last + FrameUs + FrameUs / 4), last + FrameUs + FrameUs / 4);
    EXPECT_EQ(SdlFrameStartUs(last, last + 10 * FrameUs), last + 10 * FrameUs);
    EXPECT_EQ(SdlFrameStartUs(last, last + 100), last + 100) << "early: a frame of its own";
    // Sixty presents each woken up to a ms late fill one second, not more.
    uint64_t at = last;
    // Each result feeds the next call, so lateness that was not absorbed would add up to 60 * 999
    // = 59940 us, over three frames.
    for (int i = 0; i < 60; i++) at = SdlFrameStartUs(at, at + FrameUs + 999);
    EXPECT_EQ(at, last + 60 * FrameUs);
}

// The clock stays exact and rising however long the machine has been up: a nanosecond counter
// times a million passes 64 bits after about five hours.
TEST(Pace, ClockReadsLongUptimesExactly) {
    const uint64_t nano = 1000000000;
    EXPECT_EQ(SdlCounterUs(1500, nano), 1u);
    // 20000 s is past the five-hour mark: 2e13 ticks times a million is 2e19, above the 64-bit
    // limit of about 1.845e19. The odd nanoseconds check that the fraction survives, cut to 123456
    // us.
    EXPECT_EQ(SdlCounterUs(20000 * nano + 123456789, nano), 20000ull * 1000000 + 123456);
    EXPECT_EQ(SdlCounterUs(400ull * 86400 * nano, nano), 400ull * 86400 * 1000000);
    // The limit falls between these two readings, so a plain product would wrap and make the later
    // one smaller.
    EXPECT_LT(SdlCounterUs(18446 * nano, nano), SdlCounterUs(18447 * nano, nano));
    EXPECT_EQ(SdlCounterUs(3 * 10000000 + 5, 10000000), 3000000u);
}

// Lengths of the runs of equal samples; the last run, cut by the end, is left out.
std::vector<int> HalfPeriods(const std::vector<int16_t>& samples) {
    std::vector<int> runs;
    int run = 1;
    for (size_t i = 1; i < samples.size(); i++) {
        if (samples[i] == samples[i - 1]) {
            run++;
            continue;
        }
        // A run is stored only when the sample changes, which is why the last one never gets in.
        // Empty input skips the loop and gives an empty list.
        runs.push_back(run);
        run = 1;
    }
    return runs;
}

// The parameters are the frequency in Hz and the shortest and longest half period allowed, in
// samples.
class SquareWave : public testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(SquareWave, HalfPeriodsMatchTheFrequency) {
    const auto [hz, shortest, longest] = GetParam();
    // 44100 samples at 44100 Hz are exactly one second, which lets the number of runs be compared
    // with the frequency.
    std::vector<int16_t> samples(44100);
    uint32_t phase = 0;
    // In blocks, as the audio device asks for them: the phase carries over.
    for (size_t at = 0; at < samples.size(); at += 512)
        SdlSquareWave(samples.data() + at,
                      static_cast<int>(std::min<size_t>(512, samples.size() - at)),
                      SdlToneStep(static_cast<uint16_t>(hz), 44100), phase);
    const std::vector<int> runs = HalfPeriods(samples);
    ASSERT_FALSE(runs.empty());
    for (int run : runs) {
        EXPECT_GE(run, shortest);
        EXPECT_LE(run, longest);
    }
    // One second holds hz periods, two sign changes each.
    EXPECT_NEAR(static_cast<double>(runs.size()), 2.0 * hz, 2.0);
    // The first run is shortest or shortest + 1 samples long, so this index already lies in the
    // second run, where the sign is opposite. At 2000 Hz that is sample 12.
    EXPECT_EQ(samples[0], -samples[shortest + 1]) << "the wave is symmetric";
    EXPECT_NE(samples[0], 0);
}

// Half a period is 44100 / (2 * hz) samples: 11.025 at 2000 Hz, 5.51 at 4000 and 50.11 at 440.
// Runs therefore alternate between the whole numbers on either side.
INSTANTIATE_TEST_SUITE_P(Tones, SquareWave,
                         testing::Values(std::make_tuple(2000, 11, 12), std::make_tuple(4000, 5, 6),
                                         std::make_tuple(440, 50, 51)));

TEST(SquareWaveSilence, IsZeroAndTheNextToneStartsAtAPeriodsStart) {
    // The filler of 123 shows that silence writes every sample instead of leaving the buffer
    // alone.
    std::vector<int16_t> samples(64, 123);
    uint32_t phase = 0;
    // Seven samples stop inside the first half period of about 11, so the phase is not 0 when the
    // silence begins.
    SdlSquareWave(samples.data(), 7, SdlToneStep(2000, 44100), phase);
    const int16_t first = samples[0];
    // A step of 0 means silence, and it must also reset the phase, or the next tone would start
    // partway through its wave.
    SdlSquareWave(samples.data(), 64, 0, phase);
    for (int16_t s : samples) EXPECT_EQ(s, 0);
    EXPECT_EQ(phase, 0u);
    SdlSquareWave(samples.data(), 1, SdlToneStep(4000, 44100), phase);
    EXPECT_EQ(samples[0], first);
}

} // namespace
