// web_keys_test.cpp -- the page host's decisions: keys, locks, buttons, positions, colours
#include "platform/hosts/keytable.h"
#include "platform/hosts/web/web_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Checks the decisions of the page host as plain functions, with no browser: values a browser
// event would carry go in, and PC-style codes, bits, pixels or colours are compared with fixed
// expectations. Key translation is driven by a table of cases, one test per row, while the other
// tests spell out their inputs. They share no changing state and can run in any order. The shared
// key table is also checked against itself, since lookups by usage number and by browser name must
// end at the same row.
struct WebKeyCase {
    const char* Name;
    const char* Code; // KeyboardEvent.code
    const char* Text; // KeyboardEvent.key
    bool Ctrl, Alt;
    // Char is 0 where the key gives no ASCII character: arrows, function keys, a dead key, a
    // letter outside ASCII, and also Alt with a letter or Ctrl with a digit. Ctrl with a letter
    // gives its place in the alphabet, so C is 3 and Z is 26, shifted or not.
    uint8_t Scan, Char;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const WebKeyCase& c, std::ostream* out) {
    *out << c.Name;
}

// clang-format off
static const WebKeyCase WebKeyCases[] = {
    // name          code            text           ctrl   alt    scan  char
    {"Letter",       "KeyA",         "a",           false, false, 0x1E, 'a'},
    {"ShiftLetter",  "KeyA",         "A",           false, false, 0x1E, 'A'},
    {"OtherLayout",  "KeyZ",         "y",           false, false, 0x2C, 'y'},
    {"CtrlLetter",   "KeyC",         "c",           true,  false, 0x2E, 3  },
    {"CtrlShiftZ",   "KeyZ",         "Z",           true,  false, 0x2C, 26 },
    {"AltLetter",    "KeyX",         "x",           false, true,  0x2D, 0  },
    {"CtrlDigit",    "Digit1",       "1",           true,  false, 0x02, 0  },
    {"Digit",        "Digit0",       "0",           false, false, 0x0B, '0'},
    {"ShiftDigit",   "Digit1",       "!",           false, false, 0x02, '!'},
    {"Enter",        "Enter",        "Enter",       false, false, 0x1C, 13 },
    {"CtrlEnter",    "Enter",        "Enter",       true,  false, 0x1C, 13 },
    {"NumpadEnter",  "NumpadEnter",  "Enter",       false, false, 0x1C, 13 },
    {"Escape",       "Escape",       "Escape",      false, false, 0x01, 27 },
    {"Space",        "Space",        " ",           false, false, 0x39, 32 },
    {"Backspace",    "Backspace",    "Backspace",   false, false, 0x0E, 8  },
    {"Left",         "ArrowLeft",    "ArrowLeft",   false, false, 0x4B, 0  },
    {"NumpadFour",   "Numpad4",      "ArrowLeft",   false, false, 0x4B, 0  },
    {"NumpadDigit",  "Numpad4",      "4",           false, false, 0x4B, '4'},
    {"PageUp",       "PageUp",       "PageUp",      false, false, 0x49, 0  },
    {"Home",         "Home",         "Home",        false, false, 0x47, 0  },
    {"DeadKey",      "Quote",        "Dead",        false, false, 0x28, 0  },
    {"NotAscii",     "KeyE",         "\xc4\x99",    false, false, 0x12, 0  },
    {"F1",           "F1",           "F1",          false, false, 0x3B, 0  },
    {"F12",          "F12",          "F12",         false, false, 0x86, 0  },
};
// clang-format on

class WebKeyTranslation : public testing::TestWithParam<WebKeyCase> {};

TEST_P(WebKeyTranslation, GivesThePcScanCodeAndCharacter) {
    const WebKeyCase& c = GetParam();
    // No case expects 0xEE in either field, so a translation that returns true but leaves a field
    // unwritten fails below.
    KeyCode key{0xEE, 0xEE};
    ASSERT_TRUE(WebTranslateKey(c.Code, c.Text, c.Ctrl, c.Alt, key));
    EXPECT_EQ(key.Scan, c.Scan);
    EXPECT_EQ(key.Char, c.Char);
}

INSTANTIATE_TEST_SUITE_P(Keys, WebKeyTranslation, testing::ValuesIn(WebKeyCases),
                         [](const testing::TestParamInfo<WebKeyCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters and digits.
                             return std::string(info.param.Name);
                         });

// These keys must be refused by the return value, since a caller has no other sign that there is
// nothing to store. The empty name stands for an event that names no physical key and is refused
// as well.
TEST(WebKeyTranslation, ModifiersAndLocksNeverReachTheBuffer) {
    for (const char* code : {"ShiftLeft", "ShiftRight", "ControlLeft", "AltRight", "CapsLock",
                             "ScrollLock", "NumLock", "PrintScreen", "MetaLeft", ""}) {
        KeyCode key{};
        EXPECT_FALSE(WebTranslateKey(code, "", false, false, key)) << code;
    }
}

// The window and the page name the same physical keys: both columns of the shared table
// agree on a few anchors, and no browser name appears twice.
TEST(KeyTable, UsagesAndBrowserNamesAreTheSameKeys) {
    const struct {
        int Usage;
        const char* Code;
    } anchors[] = {
        {4,   "KeyA"         },
        {29,  "KeyZ"         },
        {30,  "Digit1"       },
        {40,  "Enter"        },
        {44,  "Space"        },
        {58,  "F1"           },
        {79,  "ArrowRight"   },
        {80,  "ArrowLeft"    },
        {88,  "NumpadEnter"  },
        {92,  "Numpad4"      },
        {100, "IntlBackslash"},
    };
    for (const auto& anchor : anchors) {
        // Two failed lookups would both be null and compare equal, so the row's presence is
        // settled first.
        ASSERT_NE(KeyRowForUsage(anchor.Usage), nullptr) << anchor.Code;
        // Pointers are compared: both lookups must reach the very same row, not two rows with like
        // contents.
        EXPECT_EQ(KeyRowForUsage(anchor.Usage), KeyRowForCode(anchor.Code)) << anchor.Code;
    }
    for (int usage = 0; usage < 256; usage++) {
        const KeyTableRow* row = KeyRowForUsage(usage);
        if (row == nullptr) continue;
        // If two rows shared a browser name, the lookup by name could give only one of them, and
        // the usage of the other would fail here.
        EXPECT_EQ(KeyRowForCode(row->Code), row) << row->Code;
    }
}

TEST(WebHostKeys, PageMovingKeysAreTakenBrowserShortcutsAreNot) {
    EXPECT_FALSE(WebKeyKeepsDefault("ArrowDown", false, false, false));
    EXPECT_FALSE(WebKeyKeepsDefault("Space", false, false, false));
    // The third flag alone does not hand a key to the browser: Space stays taken with it, while
    // KeyL below is left alone.
    EXPECT_FALSE(WebKeyKeepsDefault("Space", false, false, true));
    EXPECT_FALSE(WebKeyKeepsDefault("Tab", false, false, false));
    EXPECT_FALSE(WebKeyKeepsDefault("KeyA", false, false, false));
    EXPECT_FALSE(WebKeyKeepsDefault("Escape", false, false, false));
    EXPECT_TRUE(WebKeyKeepsDefault("KeyR", true, false, false));
    EXPECT_TRUE(WebKeyKeepsDefault("KeyL", false, false, true));
    EXPECT_TRUE(WebKeyKeepsDefault("F5", false, false, false));
    EXPECT_TRUE(WebKeyKeepsDefault("F12", false, false, false));
}

TEST(WebHostShift, ShiftKeysAndLocksGiveTheBiosBits) {
    EXPECT_EQ(WebShiftByte(false, false, 0), 0);
    EXPECT_EQ(WebShiftByte(false, true, 0), ShiftRightHeld);
    EXPECT_EQ(WebShiftByte(true, false, 0), ShiftLeftHeld);
    EXPECT_EQ(WebShiftByte(false, false, LockCaps), CapsLockOn);
    EXPECT_EQ(WebShiftByte(false, false, LockScroll), ScrollLockOn);
    // Held keys and locks add up in one byte, none hiding another.
    EXPECT_EQ(WebShiftByte(true, true, LockCaps | LockScroll),
              ShiftLeftHeld | ShiftRightHeld | CapsLockOn | ScrollLockOn);
}

// The browser numbers the middle button 1 and the right one 2, while the PC gives right bit 2 and
// middle bit 4. A plain shift by the button number would therefore swap them: 1 << 1 is 2, not 4.
TEST(WebHostMouse, ButtonsInThePcOrder) {
    EXPECT_EQ(WebButtonBit(0), 1); // left
    EXPECT_EQ(WebButtonBit(2), 2); // right
    EXPECT_EQ(WebButtonBit(1), 4); // middle
    EXPECT_EQ(WebButtonBit(3), 0); // back
    EXPECT_EQ(WebButtonBit(4), 0); // forward
}

TEST(WebHostMouse, CanvasOffsetsBecomeSurfacePixelsClamped) {
    // Scale 2: the two device pixels of a surface pixel both map to it.
    EXPECT_EQ(WebSurfacePixel(0, 1280, 640), 0);
    EXPECT_EQ(WebSurfacePixel(1, 1280, 640), 0);
    EXPECT_EQ(WebSurfacePixel(2, 1280, 640), 1);
    // 1101 * 640 / 1280 is 550.5, and the fraction is dropped, not rounded up.
    EXPECT_EQ(WebSurfacePixel(1101, 1280, 640), 550);
    EXPECT_EQ(WebSurfacePixel(1279, 1280, 640), 639);
    // Outside the canvas while the pointer is captured: the nearest edge.
    EXPECT_EQ(WebSurfacePixel(-5, 1280, 640), 0);
    // The offset one past the last scales to 640, which is no pixel of the surface, so it is held
    // at 639.
    EXPECT_EQ(WebSurfacePixel(1280, 1280, 640), 639);
    EXPECT_EQ(WebSurfacePixel(5000, 960, 480), 479);
    // Scale 1 and a canvas not laid out yet.
    EXPECT_EQ(WebSurfacePixel(300, 640, 640), 300);
    // A canvas of width 0 gives no scale to divide by; the answer is pixel 0.
    EXPECT_EQ(WebSurfacePixel(300, 0, 640), 0);
}

TEST(WebHostVideo, PaletteInCanvasByteOrder) {
    uint32_t rgba[16];
    WebPaletteRgba(rgba);
    // Colour 6 has green at 0x55 where the other low colours use 0xAA, so a palette made straight
    // from the colour's bits would fail on it.
    const struct {
        int Index;
        uint8_t Bytes[4];
    } colours[] = {
        {0,  {0x00, 0x00, 0x00, 0xFF}},
        {1,  {0x00, 0x00, 0xAA, 0xFF}},
        {4,  {0xAA, 0x00, 0x00, 0xFF}},
        {6,  {0xAA, 0x55, 0x00, 0xFF}},
        {7,  {0xAA, 0xAA, 0xAA, 0xFF}},
        {14, {0xFF, 0xFF, 0x55, 0xFF}},
        {15, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& colour : colours) {
        uint8_t bytes[4];
        // Copying the bytes checks the order in memory, not the number's value. Colour 4, bytes AA
        // 00 00 FF, is the number 0xFF0000AA on a little-endian machine.
        std::memcpy(bytes, &rgba[colour.Index], 4); // canvas memory order, little-endian
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(bytes[i], colour.Bytes[i]) << "colour " << colour.Index << " byte " << i;
    }
}
