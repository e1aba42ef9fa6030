// win32_test.cpp -- the Windows host's own decisions, which need no window: keys by make code,
// full screen keys
#include "platform/hosts/keytable.h"
#include "platform/hosts/win32/win32_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr uint32_t Extended = 1u << 24;

// A key-down message's lParam: one repeat, the make code, the E0 prefix.
uint32_t KeyDown(int make, bool extended) {
    return 1u | static_cast<uint32_t>(make) << 16 | (extended ? Extended : 0);
}

// The same physical key by its PC make code (with E0 or not) and by its USB usage: Windows'
// messages must give what SDL's and the browser's give for it.
TEST(Win32Keys, MakeCodesGiveTheKeysTheUsagesGive) {
    const struct {
        int Make;
        bool Extended;
        int Usage;
        const char* Name;
    } keys[] = {
        {0x01, false, 41, "Escape"      },
        {0x02, false, 30, "1"           },
        {0x0E, false, 42, "Backspace"   },
        {0x0F, false, 43, "Tab"         },
        {0x10, false, 20, "Q"           },
        {0x1C, false, 40, "Enter"       },
        {0x1C, true,  88, "keypad Enter"},
        {0x1E, false, 4,  "A"           },
        {0x39, false, 44, "Space"       },
        {0x3B, false, 58, "F1"          },
        {0x44, false, 67, "F10"         },
        {0x57, false, 68, "F11"         },
        {0x58, false, 69, "F12"         },
        {0x47, true,  74, "Home"        },
        {0x49, true,  75, "Page Up"     },
        {0x51, true,  78, "Page Down"   },
        {0x4D, true,  79, "Right"       },
        {0x4B, true,  80, "Left"        },
        {0x50, true,  81, "Down"        },
        {0x48, true,  82, "Up"          },
        {0x4B, false, 92, "keypad 4"    },
        {0x48, false, 96, "keypad 8"    },
        {0x35, true,  84, "keypad /"    },
    };
    for (const auto& k : keys) {
        const KeyTableRow* byUsage = KeyRowForUsage(k.Usage);
        ASSERT_NE(byUsage, nullptr) << k.Name;
        KeyCode key{};
        ASSERT_TRUE(Win32TranslateKey(KeyDown(k.Make, k.Extended), 0, false, key)) << k.Name;
        EXPECT_EQ(key.Scan, byUsage->Scan) << k.Name;
        EXPECT_EQ(key.Char, byUsage->Char) << k.Name;
    }
}

// Modifiers, locks, Print Screen, the Windows keys and releases never reach the buffer.
TEST(Win32Keys, KeysLeftOutGiveNothing) {
    const struct {
        int Make;
        bool Extended;
        const char* Name;
    } keys[] = {
        {0x1D, false, "Left Ctrl"   },
        {0x1D, true,  "Right Ctrl"  },
        {0x2A, false, "Left Shift"  },
        {0x36, false, "Right Shift" },
        {0x38, false, "Left Alt"    },
        {0x38, true,  "Right Alt"   },
        {0x3A, false, "Caps Lock"   },
        {0x46, false, "Scroll Lock" },
        {0x37, true,  "Print Screen"},
        {0x5B, true,  "Left Windows"},
        {0x9E, false, "A released"  },
        {0x02, true,  "1 with E0"   },
    };
    for (const auto& k : keys) {
        KeyCode key{};
        EXPECT_FALSE(Win32TranslateKey(KeyDown(k.Make, k.Extended), 0, false, key)) << k.Name;
    }
}

// Ctrl with a letter is its control character, the letter told by the virtual key (capitals).
TEST(Win32Keys, CtrlWithALetterGivesItsControlCharacter) {
    KeyCode key{};
    ASSERT_TRUE(Win32TranslateKey(KeyDown(0x1E, false), 'A', true, key));
    EXPECT_EQ(key.Scan, 0x1E);
    EXPECT_EQ(key.Char, 1);
    ASSERT_TRUE(Win32TranslateKey(KeyDown(0x2C, false), 'Z', true, key));
    EXPECT_EQ(key.Char, 26);
    ASSERT_TRUE(Win32TranslateKey(KeyDown(0x1E, false), 'A', false, key));
    EXPECT_EQ(key.Char, 0) << "without Ctrl the character comes with WM_CHAR";
    EXPECT_TRUE(Win32KeyTakesText(key, false, false));
    EXPECT_FALSE(Win32KeyTakesText(key, true, false)) << "Alt with a key gives no text";
}

TEST(Win32Keys, F11AndAltEnterAreTheWindowsOwn) {
    EXPECT_TRUE(Win32HostKey(KeyDown(0x57, false), false));
    EXPECT_TRUE(Win32HostKey(KeyDown(0x1C, false), true));
    EXPECT_FALSE(Win32HostKey(KeyDown(0x1C, false), false)) << "Enter alone is a key";
    EXPECT_FALSE(Win32HostKey(KeyDown(0x58, false), false)) << "F12 is a key";
}

} // namespace
