// font_test.cpp -- the glyph table: coverage, proportions and the shapes that must not blur
#include "platform/surface/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Column 0 is the top bit of the row byte and column 7 the lowest; for column 3 the mask is 0x80
// >> 3 = 0x10. The bool result adds up as 0 or 1 in the counts below.
bool Ink(char c, int row, int col) {
    return GlyphRows(c)[row] & (0x80 >> col);
}

int RowInk(char c, int row) {
    int n = 0;
    for (int col = 0; col < GlyphWidth; ++col) n += Ink(c, row, col);
    return n;
}

int ColumnInk(char c, int col) {
    int n = 0;
    for (int row = 0; row < GlyphHeight; ++row) n += Ink(c, row, col);
    return n;
}

// Scans downwards and stops at the first row with ink. A blank glyph gives -1, which no real row
// can equal.
int TopRow(char c) {
    for (int row = 0; row < GlyphHeight; ++row) {
        if (RowInk(c, row) > 0) return row;
    }
    return -1;
}

int BottomRow(char c) {
    for (int row = GlyphHeight - 1; row >= 0; --row) {
        if (RowInk(c, row) > 0) return row;
    }
    return -1;
}

std::string Name(char c) {
    return std::string("'") + c + "'";
}

TEST(Font, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<std::string> seen;
    for (char c = FirstGlyph; c <= LastGlyph; ++c) {
        const uint8_t* rows = GlyphRows(c);
        // The length is given explicitly because glyph rows may be zero, and a zero byte would
        // otherwise end the string early.
        const std::string shape(reinterpret_cast<const char*>(rows), GlyphHeight);
        EXPECT_TRUE(seen.insert(shape).second) << Name(c) << " repeats an earlier glyph";
        int ink = 0;
        for (int row = 0; row < GlyphHeight; ++row) ink += RowInk(c, row);
        if (c == ' ')
            EXPECT_EQ(ink, 0) << "space is blank";
        else
            EXPECT_GT(ink, 0) << Name(c) << " is blank";
    }
}

TEST(Font, CharactersOutsideTheTableAreBlank) {
    // Where char is signed, the cast of 0xB3 gives a negative value, so the lookup must refuse
    // codes below FirstGlyph as well as above LastGlyph.
    for (char c : {'\0', '\n', '\x1f', '\x7f', static_cast<char>(0xB3)}) {
        for (int row = 0; row < GlyphHeight; ++row) EXPECT_EQ(GlyphRows(c)[row], 0) << int(c);
    }
}

// The right-hand column is the gap between characters; only the joining underline uses it.
TEST(Font, RightColumnStaysEmptyAsTheGap) {
    for (char c = FirstGlyph; c <= LastGlyph; ++c) {
        if (c == '_') continue;
        EXPECT_EQ(ColumnInk(c, GlyphWidth - 1), 0) << Name(c);
    }
}

TEST(Font, CapitalsAndDigitsStandSevenRowsOnTheBaseline) {
    const std::string tall = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char c : tall) {
        EXPECT_EQ(TopRow(c), 0) << Name(c);
        // Rows count from 0, so a glyph from row 0 to row 6 is seven rows tall and row 6 is the
        // baseline.
        EXPECT_EQ(BottomRow(c), 6) << Name(c);
    }
}

TEST(Font, LowerCaseSitsOnTheBaselineAndOnlyDescendersGoBelow) {
    const std::string descenders = "gjpqy";
    for (char c = 'a'; c <= 'z'; ++c) {
        const bool descends = descenders.find(c) != std::string::npos;
        EXPECT_EQ(BottomRow(c), descends ? 7 : 6) << Name(c);
        // TopRow is negative just for a blank glyph, so this asks that the letter has ink at all.
        EXPECT_GE(TopRow(c), 0) << Name(c);
    }
    const std::string ascenders = "bdfhklt";
    // The letters i, g, j, p, q and y are in neither list below, so their top row is left free.
    for (char c : ascenders) EXPECT_LE(TopRow(c), 1) << Name(c) << " rises above the x-height";
    const std::string small = "acemnorsuvwxz";
    for (char c : small) EXPECT_EQ(TopRow(c), 2) << Name(c) << " keeps to the x-height";
}

TEST(Font, ZeroAndCapitalODiffer) {
    int differing = 0;
    for (int row = 0; row < GlyphHeight; ++row) {
        for (int col = 0; col < GlyphWidth; ++col)
            differing += Ink('0', row, col) != Ink('O', row, col);
    }
    EXPECT_GE(differing, 2) << "one stray pixel is not enough to tell them apart";
}

TEST(Font, CommaHasATailThatThePeriodLacks) {
    EXPECT_EQ(BottomRow(','), 7) << "the comma's tail hangs below the baseline";
    EXPECT_EQ(BottomRow('.'), 6) << "the period sits on it";
    EXPECT_EQ(BottomRow(';'), 7);
    EXPECT_NE(std::memcmp(GlyphRows(','), GlyphRows('.'), GlyphHeight), 0);
}

} // namespace
