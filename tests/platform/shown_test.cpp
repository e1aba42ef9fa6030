// shown_test.cpp -- input quoted in messages: control characters escaped, long items cut
#include "platform/dos/shown.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Shown, ControlCharactersAreEscapedAndTheRestKept) {
    const struct {
        std::string Text;
        const char* Expected;
    } cases[] = {
        {"B3/S23",               "B3/S23"             },
        {"\x1b]0;title\x07",     "\\x1b]0;title\\x07" },
        {"\x1b[2J\x1b[H",        "\\x1b[2J\\x1b[H"    },
        {"a\nb\rc\td",           "a\\x0ab\\x0dc\\x09d"},
        {std::string("nul\0end", 7),                    "nul\\x00end"},
        {"del\x7f",                      "del\\x7f"                                  },
        {"csi\xc2\x9b"
         "2J",                      "csi\\u009b2J"}, // UTF-8's C1 CSI
        {"\xc3\xa9t\xc3\xa9 \xe2\x86\x92",                      "\xc3\xa9t\xc3\xa9 \xe2\x86\x92"               }, // letters stay
        {"C:\\boards\\a.l50",                      "C:\\boards\\a.l50"         },
 // A raw C1 byte is CSI to an eight-bit terminal; a byte of no UTF-8 character is escaped.
        {"\x9b"
         "2J\x9bH",                      "\\x9b2J\\x9bH"                },
        {"a\x80\x9f",                      "a\\x80\\x9f"                },
        {"caf\xe9",                      "caf\\xe9"                  }, // Latin-1
        {"end\xe2\x86",                      "end\\xe2\\x86"            }, // a character cut short
        {"\xc0\x80\xed\xa0\x80",                      "\\xc0\\x80\\xed\\xa0\\x80"         }, // overlong, a surrogate
        {"\xf4\x90\x80\x80",                      "\\xf4\\x90\\x80\\x80"                }, // beyond U+10FFFF
  // Continuation bytes of 0x80..0x9F inside characters stay.
        {"\xc3\x9b \xe2\x86\x92 \xf0\x9f\x98\x80",                      "\xc3\x9b \xe2\x86\x92 \xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.Text), c.Expected) << c.Expected;
}

TEST(Shown, LongItemIsCutAtACharacterAndItsLengthSaid) {
    EXPECT_EQ(Shown(std::string(64, 'x')), std::string(64, 'x'));
    EXPECT_EQ(Shown(std::string(65, 'x')), std::string(64, 'x') + "... (65 bytes)");
    EXPECT_EQ(Shown(std::string(16 << 20, 'y'), 8), "yyyyyyyy... (16777216 bytes)");
    // Seven bytes in, an 'é' would be split: the cut comes before it.
    EXPECT_EQ(Shown("abcdef\xc3\xa9gh", 7), "abcdef... (10 bytes)");
    // Escapes are made after the cut, so none is split.
    EXPECT_EQ(Shown("ab\x1b\x1b", 3), "ab\\x1b... (4 bytes)");
    EXPECT_EQ(Shown(std::string(1000, 'z'), 0), std::string(1000, 'z'));
}

} // namespace
