// pattern_test.cpp -- the RLE and plaintext readers and writers, and placing patterns
#include "tools/board/pattern.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <ostream>

// The pattern as rows of '.' and 'O', one string a row, for readable expectations.
static std::vector<std::string> Rows(const PatternType& pattern) {
    std::vector<std::string> rows;
    for (int y = 0; y < pattern.Height; y++) {
        std::string row;
        for (int x = 0; x < pattern.Width; x++) row += pattern.At(x, y) ? 'O' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A function that returns a value can't use ASSERT, so a refused text marks the test failed and
// the caller goes on with whatever the reader left in the pattern.
static PatternType MustRead(const std::string& text) {
    PatternType pattern;
    PatternError error;
    EXPECT_TRUE(ReadPattern(text, pattern, error)) << "line " << error.Line << ": " << error.Reason;
    return pattern;
}

// Well-known patterns, written out as collections hand them around; rows joined by '/'.
struct GoodPattern {
    const char* Name;
    const char* Text;
    // The joined rows show the size as well as the cells, since dead cells at the end of a row are
    // written out. In DollarRuns, o3$bo$o! puts a cell in row 1, moves down three rows past the
    // blank rows 2 and 3, and goes on in rows 4 and 5: O./../../.O/O.
    const char* Expected;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const GoodPattern& c, std::ostream* out) {
    *out << c.Name;
}

//   name                    text                                                     rows
static const GoodPattern GoodPatterns[] = {
    {"GliderRle",            "#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n", ".O./..O/OOO"              },
    {"GliderCells",          "!Name: Glider\n!\n.O.\n..O\nOOO\n",                     ".O./..O/OOO"              },
    {"RunCountsOverNine",    "x = 12, y = 2\n12o$10bo!\n",                            "OOOOOOOOOOOO/..........O."},
    {"RowWrappedOverLines",  "x = 7, y = 2, rule = B3/S23\n2o\nb\n2o$\n7o!\n",        "OO.OO../OOOOOOO"          },
    {"CountBrokenByLineEnd", "x = 12, y = 1\n1\n2o!\n",                               "OOOOOOOOOOOO"             },
    {"DollarRuns",           "x = 2, y = 5\no3$bo$o!\n",                              "O./../../.O/O."           },
    {"TrailingDeadOmitted",  "x = 4, y = 3\no$$o!\n",                                 "O.../..../O..."           },
    {"CrLfAndSpaces",        "x=3 , y= 2\r\nb o $\r\n3o !\r\n",                       ".O./OOO"                  },
    {"CommentsInTheBody",    "x = 2, y = 2\no$\n#C a note\noo!\nafter the end",       "O./OO"                    },
    {"UnknownKeyIgnored",    "x = 1, y = 1, rule = B23/S23, z = 4\no!\n",             "O"                        },
    {"CellsBlankRows",       "!c\n.O\n\nO\n\n\n",                                     ".O/../O."                 },
    {"CellsLeadingBlankRow", "\n..O\n",                                               ".../..O"                  },
    {"CellsTrailingSpaces",  "O.  \n.O\t\n",                                          "O./.O"                    },
};

class GoodPatternTest : public testing::TestWithParam<GoodPattern> {};

// ReadPattern gets the text alone, with no word of its format, so these cases also check that the
// right reader is chosen.
TEST_P(GoodPatternTest, ReadsTheCells) {
    const GoodPattern& good = GetParam();
    std::string joined;
    // The empty string marks the first row. That works because no case here has width 0: once a
    // row is in, joined is no longer empty and the next one gets its slash.
    for (const std::string& row : Rows(MustRead(good.Text)))
        joined += (joined.empty() ? "" : "/") + row;
    EXPECT_EQ(joined, good.Expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, GoodPatternTest, testing::ValuesIn(GoodPatterns),
                         [](const auto& info) { return std::string(info.param.Name); });

// The largest size taken; 51 x 1 is among the refused cases. 49$ goes from row 0 to row 49 and 49b
// skips columns 0 to 48, so the single live cell lands in the last corner, where an error of one
// in either bound would lose it.
TEST(PatternRle, FullFieldSizeIsTaken) {
    PatternType pattern = MustRead("x = 50, y = 50\n49$49bo!\n");
    ASSERT_EQ(pattern.Width, 50);
    ASSERT_EQ(pattern.Height, 50);
    int live = 0;
    for (uint8_t cell : pattern.Cells) live += cell;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(pattern.At(49, 49), 1);
}

// The rule is the rest of the header line, not an item that ends at the next comma: T50,50 has a
// comma of its own, and even a trailing comma is kept. Spaces at the end are dropped. A header
// without a rule gives the empty string, as plaintext does.
TEST(PatternRule, RleKeepsTheHeaderRuleAndCellsHaveNone) {
    EXPECT_EQ(MustRead("x = 1, y = 1, rule = B3/S23\no!\n").Rule, "B3/S23");
    EXPECT_EQ(MustRead("x = 1, y = 1, rule = B23/S23:T50,50\no!\n").Rule, "B23/S23:T50,50");
    EXPECT_EQ(MustRead("x = 1, y = 1, rule = B3/S23,\no!\n").Rule, "B3/S23,");
    EXPECT_EQ(MustRead("x = 1, y = 1, rule = B3/S23, \no!\n").Rule, "B3/S23,");
    EXPECT_EQ(MustRead("x = 1, y = 1\no!\n").Rule, "");
    EXPECT_EQ(MustRead("O\n").Rule, "");
}

// Malformed and oversized files, with the line the reader must blame.
struct BadPattern {
    const char* Name;
    const char* Text;
    int Line;
    // Looked for anywhere in the reason, so the wording around it can change without breaking the
    // case.
    const char* ReasonPart;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const BadPattern& c, std::ostream* out) {
    *out << c.Name;
}

// name, text, the line blamed and a part of the reason
static const BadPattern BadPatterns[] = {
    {"HeaderWithoutY",          "x = 3\nooo!\n",                                            1, "lacks"                                         },
    {"HeaderNotANumber",        "#C\nx = a, y = 1\n!\n",                                    2, "whole number"                                  },
    {"HeaderItemWithoutEquals", "x = 1, y\n!\n",                                            1, "key = value"                                   },
    {"BodyBeforeHeader",        "#N Glider\nbob$2bo$3o!\n",                                 2, "expected the header"                           },
    {"OnlyComments",            "#N nothing\n#C here\n",                                    2, "no header"                                     },
    {"NoEndMark",               "x = 3, y = 1\nooo\n\n",                                    3, "without '!'"                                   },
    {"UnknownTag",              "x = 3, y = 2\nbo$\nozo!\n",                                3, "unexpected character 'z'"                      },
    {"RowWiderThanHeader",      "x = 2, y = 2\no$\n\n3o!\n",                                4, "row 2 is wider than x = 2"                     },
    {"DeadRunWiderThanHeader",  "x = 2, y = 1\n3bo!\n",                                     2, "wider"                                         },
    {"CellsBelowTheRows",       "x = 1, y = 2\no$o$o!\n",                                   2, "below the 2 rows"                              },
    {"RunCountZero",            "x = 3, y = 3\nbo$\n0o!\n",                                 3, "run count 0"                                   },
    {"RunCountHuge",            "x = 3, y = 3\n123456789o!\n",                              2, "too large"                                     },
    {"RleTooWide",              "#C wide\nx = 51, y = 1\n51o!\n",                           2, "51 x 1"                                        },
    {"RleTooTall",              "x = 1, y = 60\n!\n",                                       1, "1 x 60"                                        },
    {"CellsUnknownChar",        "!Name: x\n.O.\n.#.\n",                                     3, "unexpected character '#'"                      },
    {"CellsControlChar",        ".O\x01\n",                                                 1, "byte 1"                                        },
    {"CellsRowTooWide",         ".\n...................................................\n", 2, "51 cells"                                      },
 // Life 1.05 and 1.06, and RLE with the states of rules that have more than two
    {"RleStateB",               "x = 2, y = 1\nAB!\n",                                      2,
     "cell state B (state 2): a board holds dead and alive cells only"                                                                         },
    {"RleStateX",               "x = 3, y = 2\n3A$\n2X!\n",                                 3, "cell state X (state 24)"                       },
    {"RleStatePA",              "x = 2, y = 1\n.pA!\n",                                     2, "cell state pA (state 25)"                      },
    {"RleStateYO",              "x = 1, y = 1\nyO!\n",                                      2, "cell state yO (state 255)"                     },
    {"RleLonePrefix",           "x = 1, y = 1\nq!\n",                                       2, "state prefix 'q': a board holds dead and alive"},
    {"RleHugeWidth",            "x = 99999999999, y = 1\no!\n",                             1, "x = 99999999999 is too large"                  },
    {"RleWideHeader",           "x = 60, y = 1\no!\n",                                      1, "60 x 1 cells, too large"                       },
    {"Life106TooWide",          "#Life 1.06\n0 0\n50 0\n",                                  3, "51 x 1 cells, too large"                       },
    {"Life106TooTall",          "#Life 1.06\n0 -25\n0 25\n",                                3, "1 x 51 cells, too large"                       },
    {"Life106HugeNumber",       "#Life 1.06\n99999999999 0\n",                              2, "too large"                                     },
    {"Life106ThreeNumbers",     "#Life 1.06\n1 2 3\n",                                      2, "expected a cell as two whole numbers"          },
    {"Life106OneNumber",        "#Life 1.06\n0 0\n7\n",                                     3, "expected a cell"                               },
    {"Life106Words",            "#Life 1.06\nzero one\n",                                   2, "expected a cell"                               },
    {"Life105BadCharacter",     "#Life 1.05\n#P 0 0\n.*o\n",                                3, "unexpected character 'o'"                      },
    {"Life105BadBlock",         "#Life 1.05\n#P x 0\n*\n",                                  2, "the block position"                            },
    {"Life105HugeBlock",        "#Life 1.05\n#P 0 -99999999999\n*\n",                       2, "too large"                                     },
    {"Life105BlocksTooFar",     "#Life 1.05\n#P 0 0\n*\n#P 0 50\n*\n",                      5, "1 x 51 cells, too large"                       },
};

class BadPatternTest : public testing::TestWithParam<BadPattern> {};

TEST_P(BadPatternTest, IsRefusedWithItsLine) {
    const BadPattern& bad = GetParam();
    PatternType pattern;
    PatternError error;
    // Fatal, because the line and reason checked below mean something only once the text has been
    // refused.
    ASSERT_FALSE(ReadPattern(bad.Text, pattern, error));
    EXPECT_EQ(error.Line, bad.Line) << error.Reason;
    EXPECT_NE(error.Reason.find(bad.ReasonPart), std::string::npos) << error.Reason;
}

INSTANTIATE_TEST_SUITE_P(Patterns, BadPatternTest, testing::ValuesIn(BadPatterns),
                         [](const auto& info) { return std::string(info.param.Name); });

// The breaks add up to 30000 x 99999 = 2999970000 rows, more than a 32-bit int can hold
// (2147483647). A plain int sum would overflow, and could bring a later cell back inside the
// pattern. Row ends past the last row are accepted by themselves; a live cell after them is
// refused.
TEST(PatternRle, EndlessRowBreaksStayBelowThePatternAndOnlyCellsThereAreRefused) {
    std::string breaks;
    for (int i = 0; i < 30000; i++) breaks += "99999$";
    PatternType pattern;
    PatternError error;
    EXPECT_TRUE(ReadRle("x = 1, y = 1\no" + breaks + "!\n", pattern, error)) << error.Reason;
    EXPECT_FALSE(ReadRle("x = 1, y = 1\no" + breaks + "\no!\n", pattern, error));
    EXPECT_EQ(error.Line, 3);
    EXPECT_NE(error.Reason.find("below"), std::string::npos);
}

TEST(PatternCells, FiftyOneRowsAreRefusedAtTheRowThatOverflows) {
    std::string text = "!Name: tall\n!\n";
    for (int i = 0; i < 51; i++) text += "O\n";
    PatternType pattern;
    PatternError error;
    ASSERT_FALSE(ReadCells(text, pattern, error));
    EXPECT_EQ(error.Line, 53);
    EXPECT_NE(error.Reason.find("at most 50 rows"), std::string::npos);
}

// Blank lines at the end are not rows. If they counted, this text would have 53 rows and be
// refused, although its pattern fits the field exactly.
TEST(PatternCells, FiftyRowsAndTrailingBlankLinesAreTaken) {
    std::string text;
    for (int i = 0; i < 50; i++) text += std::string(50, 'O') + "\n";
    text += "\n\n\n";
    PatternType pattern = MustRead(text);
    EXPECT_EQ(pattern.Width, 50);
    EXPECT_EQ(pattern.Height, 50);
}

// Blank lines and spaces before the header are skipped. An x alone is not enough to make a header,
// as xylophone shows, and empty text falls to plaintext.
TEST(PatternDetect, RleByCommentOrHeaderElsePlaintext) {
    EXPECT_TRUE(LooksLikeRle("#N x\n"));
    EXPECT_TRUE(LooksLikeRle("\n  x = 1, y = 1\no!"));
    EXPECT_TRUE(LooksLikeRle("x=1,y=1\no!"));
    EXPECT_FALSE(LooksLikeRle("!Name: x\n.O\n"));
    EXPECT_FALSE(LooksLikeRle(".O\nO.\n"));
    EXPECT_FALSE(LooksLikeRle("xylophone\n"));
    EXPECT_FALSE(LooksLikeRle(""));
}

// A board with field cells from a seeded generator, the ring left zero.
static BoardType RandomBoard(unsigned seed, int livePercent) {
    BoardType board{};
    std::mt19937 random(seed);
    // The remainder runs from 0 to 99, so 0 percent gives no live cell and 100 fills the field.
    // The standard fixes the numbers mt19937 gives for a seed, so a failing board comes out the
    // same on another machine.
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) board(c, r) = static_cast<int>(random() % 100) < livePercent;
    return board;
}

// Compares the field and leaves the ring out. The assertion ends this helper at the first
// difference, not the test that called it, so a broken format gives one message instead of up to
// 2500.
static void ExpectSameField(const BoardType& a, const BoardType& b) {
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++)
            ASSERT_EQ(a(c, r), b(c, r)) << "board column " << c << ", row " << r;
}

// Written out and read back, placed where the reader puts it, the field comes back whole. Life
// 1.06 writes only live cells, around the field's centre, which import puts back there.
struct RoundTrip {
    const char* Name;
    unsigned Seed; // the random field's, added to the live percent
    std::string (*Write)(const PatternType& field);
    bool (*Read)(const std::string& text, PatternType& pattern, PatternError& error);
    // Gives the readout column and row, counted from 1, for the pattern's top left cell. The RLE
    // and plaintext entries carry the whole 50 x 50 field, which centring puts at 1, 1; the Life
    // 1.06 entry needs the corner that comes from its own coordinates.
    void (*Corner)(const PatternType& pattern, int& col, int& row);
    const char* Rule; // the rule read back; nullptr: the format carries none
};

// The seed bases lie 1000 or more apart and the live percent adds at most 100, so no two formats
// share a random field; the line length test below uses 3000 for the same reason. Life 1.06 is
// read through ReadPattern, which must also recognise the format.
const RoundTrip RoundTrips[] = {
    {"RLE",       1000, [](const PatternType& f) { return WriteRle(f, "B23/S23:T50,50"); },
     [](const std::string& t, PatternType& p, PatternError& e) { return ReadRle(t, p, e); },
     CentredCorner, "B23/S23:T50,50"},
    {"plaintext", 2000, WriteCells,
     [](const std::string& t, PatternType& p, PatternError& e) { return ReadCells(t, p, e); },
     CentredCorner, nullptr         },
    {"Life 1.06", 4000, WriteLife106,
     [](const std::string& t, PatternType& p, PatternError& e) { return ReadPattern(t, p, e); },
     DefaultCorner, nullptr         },
};

// The parameter is the percentage of live cells.
class RoundTripTest : public testing::TestWithParam<int> {};

TEST_P(RoundTripTest, EachFormatGivesBackTheField) {
    for (const RoundTrip& format : RoundTrips) {
        // Names the format in failures from the helper as well, whose own messages give only the
        // board position.
        SCOPED_TRACE(format.Name);
        BoardType board  = RandomBoard(format.Seed + GetParam(), GetParam());
        std::string text = format.Write(PatternFromField(board));
        PatternType pattern;
        PatternError error;
        ASSERT_TRUE(format.Read(text, pattern, error)) << error.Line << ": " << error.Reason << "\n"
                                                       << text;
        if (format.Rule != nullptr) {
            EXPECT_EQ(pattern.Rule, format.Rule);
        }
        int col = 0, row = 0;
        format.Corner(pattern, col, row);
        // Starts all dead, which matters for Life 1.06: its pattern may cover less than the field,
        // and the cells outside it must read back as dead.
        BoardType back{};
        PlacePattern(pattern, col, row, back);
        ExpectSameField(board, back);
    }
}

// The header counts too, and getline has removed the newline, so 70 is the length of the visible
// text.
TEST_P(RoundTripTest, RleLinesStayWithinSeventyCharacters) {
    std::string rle =
        WriteRle(PatternFromField(RandomBoard(3000 + GetParam(), GetParam())), "B23/S23:T50,50");
    std::istringstream lines(rle);
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 70u) << line;
}

// Empty, sparse, half, dense and full fields.
INSTANTIATE_TEST_SUITE_P(LivePercent, RoundTripTest, testing::Values(0, 3, 50, 90, 100));

// A run of one is written without a count and dead cells at the end of a row are left out: .O.
// becomes bo and ..O becomes 2bo. The last row ends with the ! and no $ before it.
TEST(PatternWriteRle, GliderComesOutInTheUsualForm) {
    PatternType glider = MustRead(".O.\n..O\nOOO\n");
    EXPECT_EQ(WriteRle(glider, "B3/S23"), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
}

TEST(PatternWriteRle, EmptyRowsBecomeOneDollarRunAndTrailingOnesVanish) {
    PatternType pattern = MustRead("O\n.\n.\n.\nO\n.\n.\n");
    pattern.Height      = 7; // the reader dropped the trailing blank rows; keep them
    // Width is 1, so seven rows need seven cells; Cells has to grow along with Height, and the new
    // ones are dead.
    pattern.Cells.resize(7, 0);
    // From row 1 to row 5 is four row ends, which take in the three blank rows between. Rows 6 and
    // 7 leave no trace in the body, but the header still says y = 7.
    EXPECT_EQ(WriteRle(pattern, ""), "x = 1, y = 7\no4$o!\n");
}

// No two neighbours in a row are equal, so nothing shortens into a longer run and a row takes
// about 50 tags. The 50 rows therefore need many lines, which puts the line breaking to work.
TEST(PatternWriteRle, CheckerboardBreaksLinesBetweenTokensOnly) {
    BoardType board{};
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) board(c, r) = uint8_t((c + r) % 2);
    std::string rle = WriteRle(PatternFromField(board), "B23/S23:T50,50");
    std::istringstream lines(rle);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        ASSERT_LE(line.size(), 70u);
        // A line ends with a tag, never inside a run count.
        EXPECT_NE(std::string("bo$!").find(line.back()), std::string::npos) << line;
    }
}

TEST(PatternWriteCells, EveryRowIsWrittenWhole) {
    BoardType board{};
    board(2, 2)       = 1;
    std::string cells = WriteCells(PatternFromField(board));
    // 50 rows of 50 cells and a newline each, 2550 characters: unlike RLE, dead cells at the end
    // of a row and blank rows are written out.
    EXPECT_EQ(cells.size(), 50u * 51u);
    EXPECT_EQ(cells.substr(0, 51), "O" + std::string(49, '.') + "\n");
}

// Bytes other than 1 read as dead, so 2 and 255 in the first row come out as dots. Board column 2,
// row 2 is the pattern's cell 0, 0.
TEST(PatternFromField, OnlyByteOneIsAliveAndTheRingIsLeftOut) {
    BoardType board{};
    board(2, 2)       = 1;
    board(3, 2)       = 2;
    board(4, 2)       = 255;
    board(1, 2)       = 1; // ring
    board(52, 52)     = 1; // corner
    PatternType field = PatternFromField(board);
    EXPECT_EQ(Rows(field)[0].substr(0, 4), "O...");
    // The total catches what the first four cells can't show, such as a ring or corner cell that
    // slipped in elsewhere.
    int live = 0;
    for (uint8_t cell : field.Cells) live += cell;
    EXPECT_EQ(live, 1);
}

// Col and Row are readout positions, 1 to 50, one less than the board's own indices.
struct CentreCase {
    int Width, Height, Col, Row;
};

// The expected values follow (50 - size) / 2 + 1, rounded down. Width 3 leaves 47 free columns: 23
// go to the left, so the pattern starts at column 24, and the odd one goes to the right. Width 49
// leaves one, on the right, and starts at column 1.
TEST(PatternCentre, TopLeftCornerCentresThePattern) {
    const CentreCase cases[] = {
  // width height  col  row
        {3,  3,  24, 24},
        {50, 50, 1,  1 },
        {1,  1,  25, 25},
        {4,  2,  24, 25},
        {49, 1,  1,  25},
    };
    for (const CentreCase& test : cases) {
        // Cells stays empty: the corner has to come from the width and height alone.
        PatternType pattern;
        pattern.Width  = test.Width;
        pattern.Height = test.Height;
        int col = 0, row = 0;
        CentredCorner(pattern, col, row);
        EXPECT_EQ(col, test.Col) << test.Width << " x " << test.Height;
        EXPECT_EQ(row, test.Row) << test.Width << " x " << test.Height;
    }
}

// A board with marks in the ring and around the place a pattern goes.
class PlaceTest : public testing::Test {
protected:
    BoardType Marked{};
    void SetUp() override {
        // Placing writes 0 and 1, so a 7 or 9 that is still there proves the byte was not touched.
        // The right column and bottom row stay 0, apart from their corners.
        for (int i = 1; i <= 52; i++) Marked(i, 1) = Marked(1, i) = 7;
        Marked(52, 52) = 9;
    }
};

TEST_F(PlaceTest, SetsTheRectangleAndKeepsTheRest) {
    Marked(11, 11) = 1; // inside the rectangle, dead in the pattern: cleared
    Marked(14, 11) = 1; // just right of it: kept
    Marked(11, 14) = 2; // just below it: kept
    // The rectangle covers board columns and rows 11 to 13. Dead cells of the pattern are written
    // as well as live ones, which is what clears the mark at 11, 11, while 14 is the first column
    // and row outside.
    PlacePattern(MustRead(".O.\n..O\nOOO\n"), 10, 10, Marked);
    // Readout column x, row y is Marked(x + 1, y + 1).
    EXPECT_EQ(Marked(11, 11), 0);
    EXPECT_EQ(Marked(12, 11), 1);
    EXPECT_EQ(Marked(13, 12), 1);
    EXPECT_EQ(Marked(11, 13), 1);
    EXPECT_EQ(Marked(12, 13), 1);
    EXPECT_EQ(Marked(13, 13), 1);
    EXPECT_EQ(Marked(14, 11), 1);
    EXPECT_EQ(Marked(11, 14), 2);
    EXPECT_EQ(Marked(1, 5), 7);
    EXPECT_EQ(Marked(52, 52), 9);
}

TEST_F(PlaceTest, WrapsAroundTheFieldEdgesNeverIntoTheRing) {
    // On the board these are columns 50, 51, 2 and rows 51, 2, 3: after index 51 comes 2, stepping
    // over the ring at 52 and 1. The pattern's top right cell therefore lands at 2, 51.
    PlacePattern(MustRead("O.O\n...\nO.O\n"), 49, 50, Marked);
    // Columns 49, 50, 1 and rows 50, 1, 2.
    EXPECT_EQ(Marked(50, 51), 1);
    EXPECT_EQ(Marked(2, 51), 1);
    EXPECT_EQ(Marked(50, 3), 1);
    EXPECT_EQ(Marked(2, 3), 1);
    // The dead middle cell of the pattern's top row, in the last field column.
    EXPECT_EQ(Marked(51, 51), 0);
    EXPECT_EQ(Marked(52, 51), 0); // the ring is not the pattern's, and held 0 here
    for (int i = 1; i <= 52; i++) {
        EXPECT_EQ(Marked(i, 1), 7);
        EXPECT_EQ(Marked(1, i), 7);
    }
}

// At corner 1, 1 a 50 x 50 pattern just fits without wrapping, so an error of one in the placing
// would miss a field row or column or spill into the ring.
TEST_F(PlaceTest, FullFieldAtTheCornerCoversEveryFieldCell) {
    std::string text;
    for (int i = 0; i < 50; i++) text += std::string(50, 'O') + "\n";
    PlacePattern(MustRead(text), 1, 1, Marked);
    int live = 0;
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) live += Marked(c, r) == 1;
    EXPECT_EQ(live, 2500);
    EXPECT_EQ(Marked(52, 52), 9);
}
