// quirks_test.cpp -- behaviour kept on purpose, seen through the whole program: a held save,
// a hot spot on a grid line, odd bytes in the file, the stale ring corners, birth on two
#include "automaton/boardformat.h"
#include "tests/support/play.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class Quirks : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeTempDir(); }
    void TearDown() override { RemoveTree(Dir); }

    ProgramRun Play(const std::string& script) {
        WriteBytes(Dir + "/play.script", Bytes(script.begin(), script.end()));
        return RunProgram(BinaryPath("life50-scripted"), {"play.script", "board.l50"},
                          {"LIFE50_TRACE=" + Dir + "/trace.log"}, Dir);
    }
    Bytes File() { return ReadBytes(Dir + "/board.l50"); }
    void Put(const Bytes& bytes) { WriteBytes(Dir + "/board.l50", bytes); }

    std::string Dir;
};

// Every pass with the button down is a save of its own, each with its beep.
TEST_F(Quirks, HeldSaveSavesAndBeepsOnEveryPass) {
    for (const int passes : {1, 4}) {
        const ProgramRun run = Play(Press(500, 270, 1, passes) + Press(500, 270, 0) + ClickExit);
        ASSERT_EQ(run.Status, 0) << run.Output;
        const std::string trace = ReadText(Dir + "/trace.log");
        EXPECT_EQ(Occurrences(trace, "tone 2000"), passes) << trace;
        EXPECT_EQ(Occurrences(trace, "tone 4000"), passes);
        EXPECT_EQ(File(), Bytes(BoardFileSize, 0));
        std::remove((Dir + "/trace.log").c_str());
    }
}

// At x = 18 the hot spot is on the grid line right of readout column 1 while the probed pixel
// (17, 21) is inside that cell: the byte is set, but the fill seeded on red draws nothing.
TEST_F(Quirks, HotSpotOnAGridLineSetsTheByteWithoutDrawingTheCell) {
    const ProgramRun run = Play(Click(18, 22) + "shot line.png\n" + ClickSave + ClickExit);
    ASSERT_EQ(run.Status, 0) << run.Output;
    Bytes expected(BoardFileSize, 0);
    expected[BoardOffset(1, 2)]  = 1;
    expected[BoardOffset(51, 2)] = 1; // the ring's copy of the left edge
    EXPECT_EQ(File(), expected);
    const Shot shot = ReadShot(Dir + "/line.png");
    ASSERT_EQ(shot.Width, 640);
    for (int y = 19; y <= 26; ++y)
        for (int x = 10; x <= 17; ++x) EXPECT_EQ(shot.At(x, y), 0) << x << "," << y;
}

// A file's bytes other than 0 and 1 stay as they are through a save, until a generation
// computes their cells again.
TEST_F(Quirks, OddBytesSurviveASaveUntilAGeneration) {
    Bytes start(BoardFileSize, 0);
    start[0]                   = 9; // ring corners: never refreshed, never computed
    start[2703]                = 3;
    start[BoardOffset(30, 30)] = 2;
    start[BoardOffset(10, 10)] = 200;
    Put(start);
    ASSERT_EQ(Play(ClickSave + ClickExit).Status, 0);
    EXPECT_EQ(File(), start);

    ASSERT_EQ(Play(ClickNext + ClickSave + ClickExit).Status, 0);
    const Bytes after = File();
    ASSERT_EQ(after.size(), static_cast<size_t>(BoardFileSize));
    EXPECT_EQ(after[BoardOffset(30, 30)], 0);
    EXPECT_EQ(after[BoardOffset(10, 10)], 0);
    EXPECT_EQ(after[0], 9);
    EXPECT_EQ(after[2703], 3);
}

// The top-left field cell's diagonal neighbour is the ring corner from the file, not the
// opposite field corner; with one more live neighbour it is born: birth is on two.
TEST_F(Quirks, StaleCornerCountsAndBirthIsOnTwo) {
    const struct {
        const char* Name;
        uint8_t Corner;    // byte 0, the ring corner up and left of readout (1, 1)
        uint8_t FarCorner; // readout (50, 50), the opposite field corner
        uint8_t Expected;  // readout (1, 1) after one generation
    } cases[] = {
        {"corner byte 1 and a neighbour: born",       1, 0, 1},
        {"the opposite field corner is no neighbour", 0, 1, 0},
    };
    for (const auto& c : cases) {
        Bytes start(BoardFileSize, 0);
        start[0]                   = c.Corner;
        start[BoardOffset(50, 50)] = c.FarCorner;
        start[BoardOffset(2, 1)]   = 1; // the neighbour to the right
        Put(start);
        ASSERT_EQ(Play(ClickNext + ClickSave + ClickExit).Status, 0) << c.Name;
        const Bytes after = File();
        ASSERT_EQ(after.size(), static_cast<size_t>(BoardFileSize));
        EXPECT_EQ(after[BoardOffset(1, 1)], c.Expected) << c.Name;
        EXPECT_EQ(after[0], c.Corner) << c.Name << ": the corner is never written";
    }
}

} // namespace
