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
