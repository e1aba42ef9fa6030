// readers_test.cpp -- one shape in every format, Life 1.05 blocks, refusals, rules and placement
#include "automaton/board.h"
#include "tools/board/pattern.h"

#include <gtest/gtest.h>

#include <ostream>

// Rows are split by '/', so the text holds the size as well as the cells: a 3 x 3 pattern reads
// like ".OO/OO./.O.", and one extra dead row would add "/...". A pattern of height 0 gives an
// empty string.
static std::string Joined(const PatternType& pattern) {
    std::string joined;
    for (int y = 0; y < pattern.Height; y++) {
        if (y > 0) joined += '/';
        for (int x = 0; x < pattern.Width; x++) joined += pattern.At(x, y) ? 'O' : '.';
    }
    return joined;
}

// The UTF-8 byte order mark. The table wraps it in std::string before adding text, because two C
// strings cannot be joined with +.
static const char* const Bom = "\xEF\xBB\xBF";

// The same five cells, .OO / OO. / .O., as each format writes them.
struct ShapeCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* Name;
    std::string Text;
    // When false, the two origin values below are not compared.
    bool HasOrigin;
    int OriginX, OriginY;
    // The rule as the reader should store it: the file's own spelling ("23/3" stays as it is),
    // B3/S23 for a Life 1.05 #N line, and empty when the file names no rule.
    const char* Rule;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.Name;
}

// What Joined must give for every row of the table, whatever the format.
static const char* const Shape = ".OO/OO./.O.";

// name                   text                                                  origin      rule
static const ShapeCase ShapeCases[] = {
    {"RleBo",                "#N S\nx = 3, y = 3, rule = B3/S23\nb2o$2o$bo!\n",                 false, 0,  0,  "B3/S23"},
    {"RleStateLetters",      "x = 3, y = 3, rule = B3/S23\n.2A$2A$.A!\n",                       false, 0,  0,  "B3/S23"},
    {"RleLettersMixed",      "x = 3, y = 3\n.2o$2A$bA!\n",                                      false, 0,  0,  ""      },
    {"RleWithBom",           std::string(Bom) + "x = 3, y = 3\nb2o$2o$bo!\n",                   false, 0,  0,  ""      },
    {"CellsO",               "!Name: S\n.OO\nOO.\n.O.\n",                                       false, 0,  0,  ""      },
    {"CellsStar",            ".**\n**.\n.*.\n",                                                 false, 0,  0,  ""      },
    {"CellsWithBom",         std::string(Bom) + "!Name: S\r\n.OO\r\nOO.\r\n.O.\r\n",            false, 0,  0,  ""      },
    {"Life105",              "#Life 1.05\n#D an S\n#N\n#P -1 -1\n.**\n**.\n.*.\n",              true,  -1, -1, "B3/S23"},
    {"Life105TwoBlocks",     "#Life 1.05\n#P -1 -1\n.**\n#P -1 0\n**.\n.*.\n",                  true,  -1, -1, ""      },
    {"Life105NoBlockLine",   "#Life 1.05\n#R 23/3\n.**\n**.\n.*.\n",                            false, 0,  0,  "23/3"  },
    {"Life105BareBlockLine", "#Life 1.05\n#N\n#P\n.**\n**.\n.*.\n",                             true,  0,  0,  "B3/S23"},
    {"Life105BareAfterOne",  "#Life 1.05\n#P 7 7\n#P \t\n.**\n**.\n.*.\n",                      true,  0,  0,  ""      },
    {"Life105WithBom",       std::string(Bom) + "#Life 1.05\n#P 3 4\n.**\n**.\n.*.\n",          true,  3,  4,  ""      },
    {"Life106",              "#Life 1.06\n0 -1\n1 -1\n-1 0\n0 0\n0 1\n",                        true,  -1, -1, ""      },
    {"Life106Headerless",    "0 -1\n1 -1\n-1 0\n0 0\n0 1\n",                                    true,  -1, -1, ""      },
    {"Life106Repeats",       "#Life 1.06\r\n+1 -1\r\n0 -1\r\n 1 -1\r\n-1 0\r\n0 0\r\n0 1\r\n",  true,  -1,
     -1,                                                                                                       ""      },
    {"Life106WithBom",       std::string(Bom) + "#Life 1.06\n10 9\n11 9\n9 10\n10 10\n10 11\n", true,  9,
     9,                                                                                                        ""      },
};

// The largest coordinate is read, one more is too large, in a cell and in a block's place.
TEST(PatternCoordinates, TheLimitIsReadAndOneBeyondIsTooLarge) {
    // The origins of refused rows are placeholders that are not checked.
    const struct {
        const char* Text;
        bool Read;
        int OriginX, OriginY;
    } cases[] = {
        {"#Life 1.06\n1000000000 -1000000000\n",       true,  1000000000,  -1000000000},
        {"#Life 1.06\n1000000001 0\n",                 false, 0,           0          },
        {"#Life 1.06\n0 -1000000001\n",                false, 0,           0          },
        {"#Life 1.05\n#P -1000000000 1000000000\n*\n", true,  -1000000000, 1000000000 },
        {"#Life 1.05\n#P 1000000001 0\n*\n",           false, 0,           0          },
    };
    for (const auto& c : cases) {
        PatternType pattern;
        PatternError error;
        // An assertion and not an expectation: with the wrong outcome, neither the pattern nor the
        // reason below would mean anything.
        ASSERT_EQ(ReadPattern(c.Text, pattern, error), c.Read) << c.Text << error.Reason;
        if (!c.Read) {
            // The wording is checked too, so that a refusal for some other fault in the text does
            // not pass as the limit being kept.
            EXPECT_NE(error.Reason.find("too large"), std::string::npos) << error.Reason;
            continue;
        }
        // Each accepted text has one live cell, so the pattern's top-left corner is that cell and
        // the origin must equal the coordinates written.
        EXPECT_EQ(pattern.OriginX, c.OriginX) << c.Text;
        EXPECT_EQ(pattern.OriginY, c.OriginY) << c.Text;
        EXPECT_EQ(LiveCells(pattern), 1) << c.Text;
    }
}

// Holds no state of its own; it ties the tests below to a row of ShapeCases.
class ShapeTest : public testing::TestWithParam<ShapeCase> {};

// Goes through ReadPattern, so telling the format apart is tested along with reading it. In
// Life105TwoBlocks, one row at y -1 and two rows from y 0 must merge into one 3 x 3 pattern at -1,
// -1. In Life106Repeats, "+1 -1" and " 1 -1" are the same cell.
TEST_P(ShapeTest, ReadsTheSameCellsWhereTheFileSays) {
    const ShapeCase& shape = GetParam();
    PatternType pattern;
    PatternError error;
    ASSERT_TRUE(ReadPattern(shape.Text, pattern, error)) << error.Line << ": " << error.Reason;
    EXPECT_EQ(Joined(pattern), Shape);
    EXPECT_EQ(pattern.HasOrigin, shape.HasOrigin);
    if (shape.HasOrigin) {
        EXPECT_EQ(pattern.OriginX, shape.OriginX);
        EXPECT_EQ(pattern.OriginY, shape.OriginY);
    }
    EXPECT_EQ(pattern.Rule, shape.Rule);
}

// The lambda names each test after its row, as in
// Formats/ShapeTest.ReadsTheSameCellsWhereTheFileSays/RleBo, so one format can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Formats, ShapeTest, testing::ValuesIn(ShapeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Calls the Life 1.05 reader directly, without format detection. The first block covers x -10..-7
// and y -5..-4, the second x 5 and y 3..5.
TEST(Life105, BlocksFarApartKeepTheirDistanceAndTheDeadCellsWritten) {
    PatternType pattern;
    PatternError error;
    ASSERT_TRUE(ReadLife105("#Life 1.05\n#D two blocks\n#P -10 -5\n**..\n**\n#P 5 3\n*\n\n*\n",
                            pattern, error))
        << error.Reason;
    // x -10..5 and y -5..5: the block's written dead cells count, its blank line is a dead row.
    EXPECT_EQ(pattern.Width, 16);
    // Both ends count: 5 - (-10) + 1 = 16 columns and 5 - (-5) + 1 = 11 rows.
    EXPECT_EQ(pattern.Height, 11);
    EXPECT_EQ(pattern.OriginX, -10);
    EXPECT_EQ(pattern.OriginY, -5);
    EXPECT_EQ(LiveCells(pattern), 6);
    // At counts from the pattern's corner, not from the file's coordinates: the cell written at 5,
    // 3 is found at 5 + 10, 3 + 5, which is 15, 8.
    for (auto [x, y] : {
             std::pair{0,  0 },
             {1,  0 },
             {0,  1 },
             {1,  1 },
             {15, 8 },
             {15, 10}
    })
        EXPECT_EQ(pattern.At(x, y), 1) << x << ", " << y;
    // The blank line in the second block, at y 4. Were it skipped, the last cell would move up
    // into this row.
    EXPECT_EQ(pattern.At(15, 9), 0);
}

// Having no live cells is a valid result and not an error, even for an empty text, which has no
// header to tell its format by.
TEST(PatternEmpty, EveryFormatReadsAFileWithoutLiveCellsAsNoCells) {
    for (const char* text : {"x = 4, y = 4\n!\n", "!Name: none\n....\n", "#Life 1.06\n",
                             "#Life 1.05\n#P 0 0\n...\n", ""}) {
        PatternType pattern;
        PatternError error;
        ASSERT_TRUE(ReadPattern(text, pattern, error)) << text << ": " << error.Reason;
        EXPECT_EQ(LiveCells(pattern), 0) << text;
    }
}

// The lines before the first that is not blank are looked at to tell the format, then read
// again by its reader: the outcome and the line of a refusal are the reader's own. Only
// plaintext refuses a blank line holding a carriage return.
TEST(PatternDetect, LinesBeforeThePatternAreReadAsItsReaderReadsThem) {
    using Reader = bool (*)(const std::string&, PatternType&, PatternError&, PatternCrop*);
    const struct {
        const char* Text;
        Reader Own;
        bool Accepted;
        int Line;
    } cases[] = {
        {"\n \t\n\r\nx = 1, y = 1\no!\n", ReadRle,     true,  0},
        {"\r\t\n.O\n",                    ReadCells,   false, 1},
        {"\n\n\t\r\t\n\r\n.O\n",          ReadCells,   false, 3},
        {"\n\n\n.O\nOO\n",                ReadCells,   true,  0},
        {" \t\n\r \n#Life 1.06\n0 0\n",   ReadLife106, true,  0},
        {"\r\n\r\n#Life 1.05\n*x\n",      ReadLife105, false, 4},
    };
    for (const auto& c : cases) {
        // Separate results for the two paths, so that neither can pass on what the other left
        // behind.
        PatternType read, own;
        PatternError error, ownError;
        EXPECT_EQ(ReadPattern(c.Text, read, error), c.Accepted) << c.Text;
        // A function pointer carries no default arguments, so the crop has to be passed, here as
        // null.
        EXPECT_EQ(c.Own(c.Text, own, ownError, nullptr), c.Accepted) << c.Text;
        EXPECT_EQ(error.Line, c.Line) << c.Text;
        EXPECT_EQ(ownError.Line, c.Line) << c.Text;
        // Compared after refusals as well: both paths must leave the same cells in the pattern.
        EXPECT_EQ(Joined(read), Joined(own)) << c.Text;
    }
}

// Leading blanks and a byte order mark do not hide the format. Two whole numbers on the first line
// mean Life 1.06 without its header, while three fall through to plaintext.
TEST(PatternDetect, FormatFromTheFirstLineNotTheName) {
    const std::pair<const char*, PatternFormat> cases[] = {
        {"#Life 1.05\n*\n",            PatternFormat::Life105},
        {"\n  #Life 1.06\n0 0\n",      PatternFormat::Life106},
        {"-3 4\n",                     PatternFormat::Life106},
        {"\xEF\xBB\xBF#Life 1.06\n",   PatternFormat::Life106},
        {"\xEF\xBB\xBFx = 1, y = 1\n", PatternFormat::Rle    },
        {"#C note\nx = 1, y = 1\n",    PatternFormat::Rle    },
        {"!Name: x\n.O\n",             PatternFormat::Cells  },
        {"*.*\n",                      PatternFormat::Cells  },
        {"3 4 5\n",                    PatternFormat::Cells  },
    };
    // Compared as int, so that a failure prints plain numbers.
    for (const auto& [text, format] : cases)
        EXPECT_EQ(static_cast<int>(DetectFormat(text)), static_cast<int>(format)) << text;
}

// The first list spells the board's rule in other ways: digits in another order, survival first,
// no slash, lower case, or with a 50 x 50 torus. The second holds other rules, the right rule on
// another grid, and texts that are not a full rule.
TEST(PatternRuleNote, OnlyTheBoardsRuleOnItsOwnGridGoesWithoutANote) {
    for (const char* rule : {"", "B23/S23", "b23/s23", "B32/S32", "S23/B23", "23/23", "B23S23",
                             "B23/S23:T50,50", "B23/S23:t50,50"})
        EXPECT_EQ(RuleNote(rule), "") << rule;
    for (const char* rule : {"B3/S23", "23/3", "S23/B3", "B23/S23:T20,20", "B23/S23:P50,50",
                             "B3/S23:T50,50", "B23/S2", "Life", "B23/B23", "B23/S23,"}) {
        // The note quotes the rule exactly as the file gave it, including text that is no rule at
        // all, such as "Life".
        EXPECT_EQ(RuleNote(rule), std::string("the pattern is for rule ") + rule +
                                      "; it will evolve under B23/S23 on this 50 x 50 board")
            << rule;
    }
}

// Readout column and row of the top-left cell where import puts a pattern by default.
struct DefaultCornerCase {
    // The pattern's size in cells, which decides whether it fits at its origin and where its
    // centre falls.
    int Width, Height;
    bool HasOrigin;
    int OriginX, OriginY;
    // The expected corner, counted from 1 to 50.
    int Col, Row;
};

// An origin coordinate maps to origin + 26, so -25 gives 1 and 24 gives 50. Centred, a side of n
// cells starts at (50 - n) / 2 + 1, rounded down: 24 for 3, 25 for 2 or 1. In the fifth row the
// vertical origin 0 would fit at row 26, yet 25 is expected: when one axis does not fit, both are
// centred.
TEST(PatternDefaultCorner, OriginAtTheCentreCellWhenItFitsElseCentred) {
    const DefaultCornerCase cases[] = {
  // width height origin        col  row
        {3,  3,  true,  -1,  -1,  25, 25},
        {3,  3,  false, -1,  -1,  24, 24},
        {1,  1,  true,  -25, -25, 1,  1 },
        {1,  1,  true,  24,  24,  50, 50},
        {2,  1,  true,  24,  0,   25, 25}, // would run past column 50: centred
        {1,  1,  true,  -26, 0,   25, 25}, // would start left of column 1: centred
        {50, 50, true,  -25, -25, 1,  1 },
        {3,  1,  true,  100, 100, 24, 25},
    };
    for (const DefaultCornerCase& test : cases) {
        // Size and origin are all that is set; no cells are needed to work out the corner.
        PatternType pattern;
        pattern.Width     = test.Width;
        pattern.Height    = test.Height;
        pattern.HasOrigin = test.HasOrigin;
        pattern.OriginX   = test.OriginX;
        pattern.OriginY   = test.OriginY;
        // Zero lies outside 1 to 50, so a corner that was never written fails the checks.
        int col = 0, row = 0;
        DefaultCorner(pattern, col, row);
        EXPECT_EQ(col, test.Col) << test.OriginX << ", " << test.OriginY;
        EXPECT_EQ(row, test.Row) << test.OriginX << ", " << test.OriginY;
    }
}

// Array index 27 is coordinate 0 on both axes, so a coordinate is the index less 27: 2 gives -25,
// 51 gives 24 and 30 gives 3. This matches DefaultCorner, which puts origin 0 at column 26, so a
// written file can go back to the same place.
TEST(PatternWriteLife106, CellsAroundColumn26Row26) {
    BoardType board{};
    board(2, 2)   = 1; // readout column 1, row 1
    board(27, 27) = 1; // column 26, row 26
    board(51, 30) = 1; // column 50, row 29
    board(30, 30) = 2; // not a live cell
    // The whole text is compared, so the cell holding 2 must leave no line behind.
    EXPECT_EQ(WriteLife106(PatternFromField(board)), "#Life 1.06\n-25 -25\n0 0\n24 3\n");
}
