// crop_test.cpp -- the readers' crop: a window of a pattern larger than the field, in every format
#include "automaton/board.h"
#include "tools/board/pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

// A 63 x 57 pattern whose four corners are alive, so that every format's rectangle is the same.
constexpr int Wide = 63, Tall = 57;
static bool Alive(int x, int y) {
    const bool corner = (x == 0 || x == Wide - 1) && (y == 0 || y == Tall - 1);
    return corner || (x * 7 + y * 3) % 5 == 0;
}

static PatternType Whole() {
    PatternType pattern;
    pattern.Width  = Wide;
    pattern.Height = Tall;
    for (int y = 0; y < Tall; y++)
        for (int x = 0; x < Wide; x++) pattern.Cells.push_back(Alive(x, y));
    return pattern;
}

// Life 1.05 in two blocks, the second below the first; Life 1.06 around an origin inside.
static std::string Life105() {
    std::string text = "#Life 1.05\n#P -20 -9\n";
    for (int y = 0; y < Tall; y++) {
        if (y == 30) text += "#P -20 21\n";
        for (int x = 0; x < Wide; x++) text += Alive(x, y) ? '*' : '.';
        text += '\n';
    }
    return text;
}

static std::string Life106() {
    std::string text = "#Life 1.06\n";
    for (int y = 0; y < Tall; y++)
        for (int x = 0; x < Wide; x++)
            if (Alive(x, y)) text += std::to_string(x - 20) + " " + std::to_string(y - 9) + "\n";
    return text + "0 -9\n"; // written twice, counted once
}

struct CropFormat {
    const char* Name;
    std::function<std::string()> Text;
    bool HasOrigin;
};

void PrintTo(const CropFormat& c, std::ostream* out) {
    *out << c.Name;
}

static const CropFormat CropFormats[] = {
    {"Rle",     [] { return WriteRle(Whole(), "B3/S23"); },           false},
    {"Cells",   [] { return "!Name: wide\n" + WriteCells(Whole()); }, false},
    {"Life105", Life105,                                              true },
    {"Life106", Life106,                                              true },
};

class CropTest : public testing::TestWithParam<CropFormat> {};

TEST_P(CropTest, KeepsTheWindowCellForCellAndCountsTheRestAsCut) {
    const std::string text = GetParam().Text();
    PatternType pattern;
    PatternError error;
    ASSERT_FALSE(ReadPattern(text, pattern, error)) << "taken whole without a crop";
    EXPECT_NE(error.Reason.find("at most 50"), std::string::npos) << error.Reason;

    int total = 0;
    for (int y = 0; y < Tall; y++)
        for (int x = 0; x < Wide; x++) total += Alive(x, y);
    // left, top, and the window's width and height
    const int windows[][4] = {
        {0,        0,        50, 50},
        {13,       7,        50, 50},
        {20,       40,       43, 17},
        {Wide - 1, Tall - 1, 1,  1 },
        {60,       0,        3,  50}
    };
    for (const auto& [left, top, width, height] : windows) {
        SCOPED_TRACE(testing::Message() << "crop at " << left << "," << top);
        PatternCrop crop;
        crop.Left = left;
        crop.Top  = top;
        ASSERT_TRUE(ReadPattern(text, pattern, error, &crop)) << error.Line << ": " << error.Reason;
        EXPECT_EQ(crop.WholeWidth, Wide);
        EXPECT_EQ(crop.WholeHeight, Tall);
        ASSERT_EQ(pattern.Width, width);
        ASSERT_EQ(pattern.Height, height);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                ASSERT_EQ(pattern.At(x, y), Alive(left + x, top + y)) << x << ", " << y;
        EXPECT_EQ(LiveCells(pattern) + crop.LiveCut, total);
        EXPECT_EQ(pattern.HasOrigin, GetParam().HasOrigin);
        if (pattern.HasOrigin) { // the window keeps its place around the pattern's origin
            EXPECT_EQ(pattern.OriginX, left - 20);
            EXPECT_EQ(pattern.OriginY, top - 9);
        }
    }
    for (const auto& [left, top] : {
             std::pair{Wide, 0   },
             {0,    Tall},
             {1000, 1000}
    }) {
        PatternCrop crop;
        crop.Left = left;
        crop.Top  = top;
        EXPECT_FALSE(ReadPattern(text, pattern, error, &crop)) << left << "," << top;
        EXPECT_NE(error.Reason.find("lies outside the pattern's 63 x 57 cells"), std::string::npos)
            << error.Reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, CropTest, testing::ValuesIn(CropFormats),
                         [](const auto& info) { return std::string(info.param.Name); });

// A header far wider than memory would hold as cells: only the window is kept, and runs of
// any length up to the header's width cross it.
TEST(CropRle, AHugeHeaderKeepsOnlyTheWindowAndLongRunsCrossIt) {
    const std::string text = "x = 20000000, y = 3\n19999990b5o$$3000000o!\n";
    PatternCrop crop;
    crop.Left = 19999992;
    PatternType pattern;
    PatternError error;
    ASSERT_TRUE(ReadRle(text, pattern, error, &crop)) << error.Reason;
    EXPECT_EQ(pattern.Width, 8);
    EXPECT_EQ(pattern.Height, 3);
    EXPECT_EQ(LiveCells(pattern), 3);
    for (int x = 0; x < 8; x++) EXPECT_EQ(pattern.At(x, 0), x < 3) << x;
    EXPECT_EQ(crop.LiveCut, 2 + 3000000);

    crop      = PatternCrop();
    crop.Left = 2999998;
    ASSERT_TRUE(ReadRle(text, pattern, error, &crop)) << error.Reason;
    EXPECT_EQ(pattern.Width, 50);
    EXPECT_EQ(LiveCells(pattern), 2); // the long run's last two cells
    EXPECT_EQ(pattern.At(0, 2) + pattern.At(1, 2), 2);
}

// A crop changes nothing for a pattern that fits from its top-left.
TEST(CropSmall, APatternThatFitsIsReadTheSameAndNothingIsCut) {
    for (const char* text :
         {"x = 3, y = 3\nbo$2bo$3o!\n", ".O\n..O\nOOO\n", "#Life 1.05\n#P\n.*\n..*\n***\n",
          "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n"}) {
        PatternType plain, cropped;
        PatternError error;
        PatternCrop crop;
        ASSERT_TRUE(ReadPattern(text, plain, error)) << text;
        ASSERT_TRUE(ReadPattern(text, cropped, error, &crop)) << text << error.Reason;
        EXPECT_EQ(cropped.Cells, plain.Cells) << text;
        EXPECT_EQ(cropped.Width, 3);
        EXPECT_EQ(crop.LiveCut, 0);
        EXPECT_EQ(crop.WholeWidth, 3);
        EXPECT_EQ(cropped.HasOrigin, plain.HasOrigin);
        EXPECT_EQ(cropped.OriginX, plain.OriginX);
    }
}

// A pattern of many more cells than the field, whose box grows to the left and up at its end:
// cells past the window dropped on the way are still counted as cut, the window is exact.
TEST(CropCoordinates, CellsDroppedOnTheWayAreCutAndTheWindowFollowsTheBox) {
    constexpr int Side = 300; // 90000 cells, far past what is kept at once
    for (const bool life105 : {false, true}) {
        SCOPED_TRACE(life105 ? "Life 1.05" : "Life 1.06");
        std::string text = life105 ? "#Life 1.05\n#P 1000 1000\n" : "#Life 1.06\n";
        for (int y = 0; y < Side; y++) {
            if (life105) {
                text += std::string(Side, '*') + "\n";
                continue;
            }
            for (int x = 0; x < Side; x++)
                text += std::to_string(1000 + x) + " " + std::to_string(1000 + y) + "\n";
        }
        // Last, a glider at the far top-left: the box's corner, so the window's.
        text += life105 ? "#P 0 0\n.*\n..*\n***\n" : "1 0\n2 1\n0 2\n1 2\n2 2\n";
        for (const auto& [left, top] : {
                 std::pair{0,    0  },
                 {1000, 990}
        }) {
            PatternCrop crop;
            crop.Left = left;
            crop.Top  = top;
            PatternType pattern;
            PatternError error;
            ASSERT_TRUE(ReadPattern(text, pattern, error, &crop)) << error.Reason;
            EXPECT_EQ(crop.WholeWidth, 1000 + Side);
            EXPECT_EQ(crop.WholeHeight, 1000 + Side);
            ASSERT_EQ(pattern.Width, 50);
            ASSERT_EQ(pattern.Height, 50);
            const int inside = left == 0 ? 5 : 50 * 40; // the glider, or 40 rows of the square
            EXPECT_EQ(LiveCells(pattern), inside) << left << "," << top;
            EXPECT_EQ(crop.LiveCut, Side * Side + 5 - inside) << left << "," << top;
            if (left == 0) {
                EXPECT_EQ(pattern.At(1, 0) + pattern.At(2, 1) + pattern.At(0, 2), 3);
            } else {
                EXPECT_EQ(pattern.At(0, 10) + pattern.At(49, 49) + pattern.At(0, 9), 2);
            }
        }
    }
}
