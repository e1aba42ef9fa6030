// board_test.cpp -- the wrap border, the neighbour count and the generation rule
#include "automaton/board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>; // live field cells as (column, row)

// Board and OldBoard are globals that outlive a test, so the fixture empties both before each one.
// Tests then either run a generation through Board, or fill OldBoard themselves and call
// CountNeighbours directly.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearBoard();
        // CountNeighbours reads OldBoard, so cells left by an earlier test would add to the counts
        // of a test that sets just a few bytes of it.
        std::memset(OldBoard.Cells, 0, sizeof OldBoard.Cells);
    }

    // Adds cells to what Board already holds; nothing is cleared here.
    static void Live(const Cells& cells) {
        for (const auto& [c, r] : cells) Board(c, r) = 1;
    }

    // Collects columns and rows 2 to 51. The ring at 1 and 52 is left out, so a mirrored edge cell
    // is not reported twice, and a byte of any value but 0 counts as live.
    static Cells LiveField() {
        Cells live;
        for (int c = 2; c <= 51; ++c) {
            for (int r = 2; r <= 51; ++r) {
                if (Board(c, r) != 0) live.insert({c, r});
            }
        }
        return live;
    }

    // One pass as the main loop makes it: border first, then the generation.
    static Cells Step(const Cells& start) {
        Live(start);
        RefreshWrapBorder();
        NextGeneration();
        return LiveField();
    }
};

// Cell (c, r) lies at 52 * (c - 1) + (r - 1): (3, 5) at 108 and (52, 1) at 2652. With rows first,
// both would land elsewhere.
TEST_F(BoardTest, StorageIsColumnFirst) {
    Board(3, 5) = 9;
    EXPECT_EQ(Board.Cells[52 * 2 + 4], 9);
    Board(52, 1) = 8;
    EXPECT_EQ(Board.Cells[52 * 51], 8);
}

TEST_F(BoardTest, ClearBoardZeroesRingAndCorners) {
    std::memset(Board.Cells, 0xAA, sizeof Board.Cells);
    ClearBoard();
    for (uint8_t b : Board.Cells) ASSERT_EQ(b, 0);
}

// Only field bytes of exactly 1 are live cells: each side of the ring, full of 1s as the wrap
// may leave it, adds nothing, and a field byte other than 1 is no live cell.
TEST_F(BoardTest, FieldPopulationCountsTheFieldsOnesOnly) {
    struct Case {
        const char* Name;
        int FromC, ToC, FromR, ToR; // the bytes set
        uint8_t Byte;
        int Population;
    };
    // clang-format off
    const Case cases[] = {
        {"the whole board 1",      1,  52, 1,  52, 1, 2500},
        {"ring column 1",          1,  1,  1,  52, 1, 0   },
        {"ring column 52",         52, 52, 1,  52, 1, 0   },
        {"ring row 1",             1,  52, 1,  1,  1, 0   },
        {"ring row 52",            1,  52, 52, 52, 1, 0   },
        {"the field's edge cells", 2,  51, 2,  2,  1, 50  },
        {"the field 2",            2,  51, 2,  51, 2, 0   },
    };
    // clang-format on
    for (const Case& k : cases) {
        BoardType board{};
        for (int c = k.FromC; c <= k.ToC; ++c)
            for (int r = k.FromR; r <= k.ToR; ++r) board(c, r) = k.Byte;
        EXPECT_EQ(FieldPopulation(board), k.Population) << k.Name;
    }
}

TEST_F(BoardTest, WrapBorderMirrorsOppositeEdgesAndLeavesCorners) {
    for (int c = 1; c <= 52; ++c) {
        // Cells 50 rows apart differ by 550, which is 38 in a byte, and cells 50 columns apart by
        // 250. A ring cell that the refresh missed therefore cannot match its source by chance.
        for (int r = 1; r <= 52; ++r) Board(c, r) = static_cast<uint8_t>(c * 5 + r * 11);
    }
    // The refresh changes Board in place, so the expected values must come from a copy taken
    // first.
    const BoardType before = Board;
    RefreshWrapBorder();
    for (int i = 2; i <= 51; ++i) {
        EXPECT_EQ(Board(i, 1), before(i, 51)) << "top ring, column " << i;
        EXPECT_EQ(Board(i, 52), before(i, 2)) << "bottom ring, column " << i;
        EXPECT_EQ(Board(1, i), before(51, i)) << "left ring, row " << i;
        EXPECT_EQ(Board(52, i), before(2, i)) << "right ring, row " << i;
    }
    for (int c = 2; c <= 51; ++c) {
        for (int r = 2; r <= 51; ++r) ASSERT_EQ(Board(c, r), before(c, r));
    }
    for (const auto& [c, r] : {
             std::pair{1,  1 },
             {1,  52},
             {52, 1 },
             {52, 52}
    }) {
        EXPECT_EQ(Board(c, r), before(c, r)) << "corner " << c << "," << r;
    }
}

struct RuleCase {
    const char* Name;
    Cells Before;
    Cells After;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.Name;
}

// Deriving from BoardTest gives each case a freshly emptied board as well as the Step helper.
class RuleTest : public BoardTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, OneGeneration) {
    // Whole sets are compared, so a birth in an unexpected place fails the case just as a missing
    // cell does.
    EXPECT_EQ(Step(GetParam().Before), GetParam().After);
}

// Birth and survival both on two or three neighbours.
const RuleCase RuleCases[] = {
    {"AllDeadStaysDead",                {},                   {}                                    },
    {"SingleCellDiesAndBringsNothing",  {{20, 20}},           {}                                    },
    {"DominoBecomesTwoDominoes",        {{10, 10}, {11, 10}}, {{10, 9}, {11, 9}, {10, 11}, {11, 11}}},
    {"BlockSurvivesAndGrowsByItsEdges",
     {{10, 10}, {11, 10}, {10, 11}, {11, 11}},
     {{10, 10},
      {11, 10},
      {10, 11},
      {11, 11},
      {10, 9},
      {11, 9},
      {10, 12},
      {11, 12},
      {9, 10},
      {9, 11},
      {12, 10},
      {12, 11}}                                                                                     },
    {"DominoWrapsLeftToRight",          {{51, 30}, {2, 30}},  {{51, 29}, {2, 29}, {51, 31}, {2, 31}}},
    {"DominoWrapsTopToBottom",          {{30, 51}, {30, 2}},  {{29, 51}, {29, 2}, {31, 51}, {31, 2}}},
 // On a full torus the corners would each see the other diagonally and (2, 2) would come
  // alive between them; here neither corner counts the other.
    {"NoWrapAcrossTheCorner",           {{51, 51}, {3, 3}},   {}                                    },
};

// GoogleTest requires these names to be unique and free of spaces and punctuation, which limits
// what a new case may be called.
INSTANTIATE_TEST_SUITE_P(Patterns, RuleTest, ::testing::ValuesIn(RuleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BoardTest, EdgeCellCountsTheOppositeEdgeOnceTheBorderIsRefreshed) {
    Board(51, 20) = 1;
    Board(20, 51) = 1;
    OldBoard      = Board;
    EXPECT_EQ(CountNeighbours(2, 20), 0) << "before the refresh the ring is still empty";
    RefreshWrapBorder();
    OldBoard = Board;
    for (int r : {19, 20, 21}) EXPECT_EQ(CountNeighbours(2, int16_t(r)), 1) << "row " << r;
    for (int c : {19, 20, 21}) EXPECT_EQ(CountNeighbours(int16_t(c), 2), 1) << "column " << c;
    EXPECT_EQ(CountNeighbours(2, 22), 0);
}

struct CornerCase {
    int16_t FieldC, FieldR;   // a field corner
    int OppositeC, OppositeR; // the field corner diagonally across the wrap
    int RingC, RingR;         // the ring corner it sees instead
};

TEST_F(BoardTest, FieldCornerSeesTheStaleRingCornerNotTheOppositeCorner) {
    const CornerCase cases[] = {
        {2,  2,  51, 51, 1,  1 },
        {51, 2,  2,  51, 52, 1 },
        {2,  51, 51, 2,  1,  52},
        {51, 51, 2,  2,  52, 52},
    };
    for (const CornerCase& k : cases) {
        ClearBoard();
        // For the first case the refresh copies (51, 51) to (1, 51) and (51, 1). Neither touches
        // (2, 2), whose diagonal neighbour (1, 1) stays 0.
        Board(k.OppositeC, k.OppositeR) = 1;
        RefreshWrapBorder();
        OldBoard = Board;
        EXPECT_EQ(CountNeighbours(k.FieldC, k.FieldR), 0)
            << "corner " << k.FieldC << "," << k.FieldR << " must not see the opposite one";
        Board(k.RingC, k.RingR) = 1; // as a board file may leave it
        // This second refresh runs with the ring corner set, to show that the byte survives it and
        // is then counted.
        RefreshWrapBorder();
        EXPECT_EQ(Board(k.RingC, k.RingR), 1) << "the refresh must not touch a ring corner";
        OldBoard = Board;
        EXPECT_EQ(CountNeighbours(k.FieldC, k.FieldR), 1);
    }
}

struct CountCase {
    uint8_t Centre;
    int LiveNeighbours;
    uint8_t Expected;
};

// The expected values fit a count of the bytes equal to 1 in the 3 x 3 block, less one for any
// centre that is not 0. A centre of 2 is not counted but is still taken off: alone it gives 0 - 1,
// which is 255 in a byte, and with three live neighbours 2.
TEST_F(BoardTest, CountTakesAnyNonZeroCentreOffAndWraps) {
    const CountCase cases[] = {
        {0,   0, 0  },
        {1,   0, 0  },
        {1,   3, 3  },
        {0,   8, 8  },
        {2,   0, 255},
        {2,   2, 1  },
        {2,   3, 2  },
        {255, 8, 7  },
    };
    const std::pair<int, int> around[] = {
        {-1, -1},
        {0,  -1},
        {1,  -1},
        {-1, 0 },
        {1,  0 },
        {-1, 1 },
        {0,  1 },
        {1,  1 }
    };
    for (const CountCase& k : cases) {
        // Neighbours set for the previous case would otherwise still be there, as after the case
        // with eight.
        std::memset(OldBoard.Cells, 0, sizeof OldBoard.Cells);
        OldBoard(20, 20) = k.Centre;
        for (int i = 0; i < k.LiveNeighbours; ++i) {
            OldBoard(20 + around[i].first, 20 + around[i].second) = 1;
        }
        EXPECT_EQ(CountNeighbours(20, 20), k.Expected)
            << "centre " << int(k.Centre) << " with " << k.LiveNeighbours << " live";
    }
}

// Counting every non-zero byte would give 3, and adding the bytes up 258, or 2 in a byte. The
// expected 1 comes from the single neighbour that holds exactly 1.
TEST_F(BoardTest, NeighbourBytesOtherThanOneAreNotCounted) {
    OldBoard(19, 20) = 2;
    OldBoard(21, 20) = 255;
    OldBoard(20, 19) = 1;
    EXPECT_EQ(CountNeighbours(20, 20), 1);
}

TEST_F(BoardTest, CentreByteOfTwoDiesAloneAndLivesWithThree) {
    Board(10, 10) = 2; // alone: the count wraps to 255
    Board(30, 30) = 2; // three live neighbours count as two
    Live({
        {29, 29},
        {31, 29},
        {29, 31}
    });
    NextGeneration();
    // A count of 255 is neither two nor three, so the cell dies.
    EXPECT_EQ(Board(10, 10), 0);
    // The survivor is written as 1, so the odd byte 2 does not last beyond one generation.
    EXPECT_EQ(Board(30, 30), 1);
}

// The ring holds 7, a value the rule does not write, so any write there would show. The snapshot
// must include the ring because edge cells count their neighbours from it.
TEST_F(BoardTest, GenerationWritesOnlyTheFieldAndSnapshotsTheWholeBoard) {
    for (int i = 1; i <= 52; ++i) {
        Board(i, 1)  = 7;
        Board(i, 52) = 7;
        Board(1, i)  = 7;
        Board(52, i) = 7;
    }
    Live({
        {10, 10},
        {11, 10}
    });
    const BoardType before = Board;
    NextGeneration();
    EXPECT_EQ(std::memcmp(OldBoard.Cells, before.Cells, sizeof before.Cells), 0);
    for (int i = 1; i <= 52; ++i) {
        ASSERT_EQ(Board(i, 1), 7);
        ASSERT_EQ(Board(i, 52), 7);
        ASSERT_EQ(Board(1, i), 7);
        ASSERT_EQ(Board(52, i), 7);
    }
}

TEST_F(BoardTest, GenerationReadsOnlyTheSnapshot) {
    // A row of three: computed cell by cell from the board itself, the new upper cell would
    // already change the counts of the cells after it.
    Live({
        {10, 10},
        {11, 10},
        {12, 10}
    });
    NextGeneration();
    // The middle cell has two neighbours and survives, while the row's ends have one each and die.
    // Above and below, the outer cells see two live cells and the middle ones three, so all six
    // are born.
    EXPECT_EQ(LiveField(), (Cells{
                               {10, 9 },
                               {11, 9 },
                               {12, 9 },
                               {11, 10},
                               {10, 11},
                               {11, 11},
                               {12, 11}
    }));
}

} // namespace
