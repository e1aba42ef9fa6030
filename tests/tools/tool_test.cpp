// tool_test.cpp -- life50-board run as a program: generations, export and import, show, png
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "automaton/packed.h"
#include "tests/support/plainrule.h"
#include "tests/support/sameboard.h"
#include "tests/support/testsupport.h"
#include "tests/tools/toolfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <sstream>

// Each test works in a folder of its own.
class ToolTest : public ToolFolderTest {};

// A busy field with every ring byte set, the corners included, so that a tool that refreshed
// the corners or skipped the refresh would come out different.
static BoardType SoupWithRing(unsigned seed) {
    BoardType board{};
    std::mt19937 random(seed);
    for (int r = 1; r <= 52; r++)
        for (int c = 1; c <= 52; c++) board(c, r) = random() % 3 == 0;
    board(1, 1) = board(52, 52) = board(1, 52) = board(52, 1) = 1;
    board(20, 20) = 2; // a byte the rule treats in its own way
    return board;
}

// The board after n generations, worked out apart from the program's rule.
static BoardType PlainSteps(const BoardType& start, int n) {
    std::vector<uint8_t> file(BoardFileSize);
    BoardToFileBytes(start, file.data());
    file = PlainGenerations(file, n);
    BoardType board{};
    BoardFromFileBytes(file.data(), board);
    return board;
}

class RunTest : public ToolTest, public testing::WithParamInterface<int> {};

TEST_P(RunTest, EqualsStepsOfThePlainRule) {
    const int generations = GetParam();
    BoardType start       = SoupWithRing(77 + generations);
    Save("in.l50", start);
    ProgramRun run = Tool({"run", std::to_string(generations), "in.l50", "out.l50"});
    ASSERT_EQ(run.Status, 0);

    EXPECT_TRUE(SameBoard(Load("out.l50"), PlainSteps(start, generations)));
    EXPECT_TRUE(SameBoard(Load("in.l50"), start));
}

INSTANTIATE_TEST_SUITE_P(Generations, RunTest, testing::Values(0, 1, 2, 7, 60));

// The same file out of run whichever kernel path the processor lets it take, over enough
// generations to cross many of its chunks.
TEST_F(ToolTest, RunIsTheSameOnEveryKernelPath) {
    const BoardType start = SoupWithRing(31);
    Save("in.l50", start);
    const BoardType expected = PlainSteps(start, 700);
    for (KernelPath path : KernelPaths) {
        if (!KernelPathRuns(path)) {
            std::printf("skipped: this processor has no %s\n", KernelPathName(path));
            continue;
        }
        SCOPED_TRACE(KernelPathName(path));
        const std::string env = std::string("LIFE50_KERNEL=") + KernelPathName(path);
        ASSERT_EQ(
            RunProgram(LIFE50_BOARD_TOOL, {"run", "700", "in.l50", "out.l50"}, {env}, Dir).Status,
            0);
        EXPECT_TRUE(SameBoard(Load("out.l50"), expected));
    }
}

TEST_F(ToolTest, RunWithoutOutWritesBackToTheFile) {
    BoardType start = SoupWithRing(5);
    Save("b.l50", start);
    ASSERT_EQ(Tool({"run", "3", "b.l50"}).Status, 0);
    EXPECT_TRUE(SameBoard(Load("b.l50"), PlainSteps(start, 3)));
}

// The field leaves as text and comes back through import onto a fresh board.
class ExportImportTest : public ToolTest, public testing::WithParamInterface<const char*> {};

TEST_P(ExportImportTest, FieldComesBackCellForCell) {
    BoardType start{};
    std::mt19937 random(9);
    for (int r = 2; r <= 51; r++)
        for (int c = 2; c <= 51; c++) start(c, r) = random() % 4 == 0;
    Save("b.l50", start);
    ProgramRun exported = Tool({"export", "b.l50", "--format", GetParam()});
    ASSERT_EQ(exported.Status, 0);
    WriteBytes(Path("field.txt"),
               std::vector<uint8_t>(exported.Output.begin(), exported.Output.end()));
    ASSERT_EQ(Tool({"import", "field.txt", "back.l50"}).Status, 0);
    EXPECT_TRUE(SameBoard(Load("back.l50"), start));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportImportTest, testing::Values("rle", "cells", "life106"));

TEST_F(ToolTest, ExportRleHeaderNamesTheWholeTorus) {
    Save("b.l50", BoardType{});
    ProgramRun exported = Tool({"export", "b.l50"});
    ASSERT_EQ(exported.Status, 0);
    EXPECT_EQ(exported.Output, "#C The edges wrap but the corners do not: a program that joins a\n"
                               "#C torus's corners runs this differently once a cell reaches one.\n"
                               "x = 50, y = 50, rule = B23/S23:T50,50\n!\n");
}

TEST_F(ToolTest, ImportDrawsOntoAnExistingBoardAndKeepsTheRest) {
    BoardType start{};
    start(2, 2)   = 1; // far from the pattern: kept
    start(26, 26) = 1; // inside the centred 3 x 3 box, dead in the glider: cleared
    start(1, 1)   = 5; // a corner byte: kept
    Save("b.l50", start);
    std::string glider = "x = 3, y = 3\nbo$2bo$3o!\n";
    WriteBytes(Path("g.rle"), std::vector<uint8_t>(glider.begin(), glider.end()));
    ProgramRun run = Tool({"import", "g.rle", "b.l50", "--at", "24,24"});
    ASSERT_EQ(run.Status, 0);
    BoardType after = Load("b.l50");
    EXPECT_EQ(after(2, 2), 1);
    EXPECT_EQ(after(1, 1), 5);
    EXPECT_EQ(after(25, 25), 0);
    EXPECT_EQ(after(26, 25), 1);
    EXPECT_EQ(after(26, 26), 0);
    EXPECT_EQ(after(27, 26), 1);
    EXPECT_EQ(after(25, 27), 1);
    EXPECT_EQ(after(26, 27), 1);
    EXPECT_EQ(after(27, 27), 1);
}

TEST_F(ToolTest, ShowPrintsTheFieldPopulationAndOddBytes) {
    BoardType board{};
    board(2, 2)   = 1; // column 1, row 1
    board(51, 3)  = 1; // column 50, row 2
    board(6, 8)   = 2; // column 5, row 7: drawn dead, listed
    board(52, 52) = 9; // a ring corner
    board(1, 10)  = 3; // the ring
    // 1s on every side of the ring: neither field cells nor bytes to list.
    for (int i : {12, 30}) board(i, 1) = board(i, 52) = board(1, i) = board(52, i) = 1;
    Save("b.l50", board);
    ProgramRun run = Tool({"show", "b.l50"});
    ASSERT_EQ(run.Status, 0);
    std::istringstream lines(run.Output);
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(lines, line)) rows.push_back(line);
    ASSERT_EQ(rows.size(), 50u + 5u);
    EXPECT_EQ(rows[0], "O" + std::string(49, '.'));
    EXPECT_EQ(rows[1], std::string(49, '.') + "O");
    EXPECT_EQ(rows[6], std::string(50, '.'));
    EXPECT_EQ(rows[50], "population: 2");
    EXPECT_EQ(rows[51], "bytes other than 0 and 1: 3");
    EXPECT_EQ(rows[52], "  offset 369, column 5, row 7: 2");
    EXPECT_EQ(rows[53], "  offset 468, column 0, row 9: 3 (ring)");
    EXPECT_EQ(rows[54], "  offset 2703, column 51, row 51: 9 (ring corner)");
}

TEST_F(ToolTest, PngDrawsTheEditingScreenWithTheSaveButton) {
    BoardType board{};
    board(2, 2)   = 1; // readout column 1, row 1
    board(11, 21) = 2; // drawn dead on the grid
    Save("b.l50", board);
    ASSERT_EQ(Tool({"png", "b.l50", "screen.png"}).Status, 0);
    Shot shot = ReadShot(Path("screen.png"));
    ASSERT_EQ(shot.Width, 640);
    ASSERT_EQ(shot.Height, 480);
    EXPECT_EQ(shot.At(10, 10), 15); // the live cell's interior
    EXPECT_EQ(shot.At(17, 17), 15);
    EXPECT_EQ(shot.At(9, 9), 4); // grid
    EXPECT_EQ(shot.At(9 * 10 + 4, 9 * 20 + 4), 0);
    EXPECT_EQ(shot.At(480, 250), 7); // save button
    EXPECT_EQ(shot.At(635, 300), 7);
    EXPECT_EQ(shot.At(500, 400), 0); // no readout before the pointer was ever polled
}

TEST_F(ToolTest, PngPictureTilesTheField) {
    BoardType board{};
    board(2, 2)   = 1;
    board(51, 51) = 2; // white in the picture
    Save("b.l50", board);
    ASSERT_EQ(Tool({"png", "b.l50", "picture.png", "--picture"}).Status, 0);
    Shot shot = ReadShot(Path("picture.png"));
    ASSERT_EQ(shot.Width, 640);
    int white = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) white += shot.At(x, y) == 15;
    EXPECT_EQ(white, 2 * 108);
    EXPECT_EQ(shot.At(1, 1), 15);
    EXPECT_EQ(shot.At(551, 401), 15);
    EXPECT_EQ(shot.At(600, 450), 15);
    EXPECT_EQ(shot.At(0, 0), 0);
}

// The program itself, started with the same board and shot at its first poll (no readout
// yet) and after a click on "Obrazek", draws the same pixels as the tool.
struct SameAsProgramCase {
    const char* Name;
    const char* Script;
    bool Picture;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const SameAsProgramCase& c, std::ostream* out) {
    *out << c.Name;
}

class SameAsProgramTest : public ToolTest, public testing::WithParamInterface<SameAsProgramCase> {};

TEST_P(SameAsProgramTest, PngEqualsTheScriptedProgramsShot) {
    BoardType board = SoupWithRing(31);
    Save("b.l50", board);
    std::string script = GetParam().Script;
    WriteBytes(Path("s.txt"), std::vector<uint8_t>(script.begin(), script.end()));
    ASSERT_EQ(RunProgram(LIFE50_SCRIPTED, {"s.txt", "b.l50"}, {}, Dir).Status, 0);
    std::vector<std::string> args = {"png", "b.l50", "tool.png"};
    if (GetParam().Picture) args.push_back("--picture");
    ASSERT_EQ(Tool(args).Status, 0);
    Shot program = ReadShot(Path("program.png"));
    Shot tool    = ReadShot(Path("tool.png"));
    ASSERT_EQ(program.Width, 640);
    ASSERT_EQ(tool.Width, 640);
    EXPECT_TRUE(program.Pixels == tool.Pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SameAsProgramTest,
    testing::Values(SameAsProgramCase{"Editing", "shot program.png\n", false},
                    SameAsProgramCase{"Picture",
                                      "mouse 500 100 1\npasses 3\nmouse 500 100 0\npasses 2\n"
                                      "shot program.png\n",
                                      true}),
    [](const auto& info) { return std::string(info.param.Name); });

// run N gives the field that N clicks on "Kolejne" give in the program itself. The program's
// ring is refreshed once more before its save; the field and the corners must agree exactly.
TEST_F(ToolTest, RunEqualsGenerationsClickedInTheProgram) {
    for (int generations : {1, 5, 12}) {
        const BoardType start = SoupWithRing(500 + generations);
        Save("program.l50", start);
        Save("tool.l50", start);
        std::string script;
        for (int i = 0; i < generations; i++)
            script += "mouse 500 30 1\npasses 1\nmouse 500 30 0\npasses 1\n";
        script +=
            "mouse 500 270 1\npasses 1\nmouse 500 270 0\npasses 1\nmouse 500 210 1\npasses 1\n";
        WriteBytes(Path("s.txt"), std::vector<uint8_t>(script.begin(), script.end()));
        ASSERT_EQ(RunProgram(LIFE50_SCRIPTED, {"s.txt", "program.l50"}, {}, Dir).Status, 0);
        ASSERT_EQ(Tool({"run", std::to_string(generations), "tool.l50"}).Status, 0);
        const BoardType program = Load("program.l50");
        Board                   = Load("tool.l50");
        RefreshWrapBorder();
        EXPECT_TRUE(SameBoard(Board, program));
        EXPECT_NE(program(20, 20), start(20, 20)) << "the boards did step";
    }
}
