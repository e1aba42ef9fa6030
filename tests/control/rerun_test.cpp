// rerun_test.cpp -- a run after the modules' resets is the run a new process makes
#include "automaton/board.h"
#include "control/mainloop.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/graph.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// What a run leaves for someone to see: the screen, the board, the host's counts, the file.
struct RunResult {
    int Status = -1;
    std::vector<uint8_t> Screen;
    std::vector<uint8_t> Cells;
    uint32_t Presents = 0;
    uint32_t Polls    = 0;
    std::vector<uint16_t> Tones;
    bool FileWritten = false;
    std::vector<uint8_t> FileBytes;
};

// Plays the script with the board file named, which holds initial when that is not empty
// and does not exist otherwise.
RunResult PlayRun(const std::string& script, bool mouseInstalled, const std::string& board,
                  const std::vector<uint8_t>& initial) {
    RemoveTree(board);
    if (!initial.empty()) WriteBytes(board, initial);
    HeadlessReset();
    ProgramReset();
    HeadlessSetMouseInstalled(mouseInstalled);
    std::string error;
    EXPECT_TRUE(ScriptParse(script, error)) << error;
    std::string program  = "life50";
    std::string argument = board;
    char* argv[]         = {program.data(), argument.data(), nullptr};
    RunResult r;
    r.Status = ProgramMain(2, argv);
    r.Screen.assign(SurfacePixels(), SurfacePixels() + ScreenWidth * ScreenHeight);
    r.Cells.assign(std::begin(Board.Cells), std::end(Board.Cells));
    r.Presents    = HeadlessPresents();
    r.Polls       = HeadlessPolls();
    r.Tones       = HeadlessTones();
    r.FileWritten = FileExists(board);
    r.FileBytes   = ReadBytes(board);
    return r;
}

// A board file with a row of three cells across the field.
std::vector<uint8_t> Blinker() {
    std::vector<uint8_t> bytes(BoardSize * BoardSize, 0);
    for (int c = 10; c <= 12; c++) bytes[static_cast<size_t>(BoardSize * 9 + c - 1)] = 1;
    return bytes;
}

struct Probe {
    const char* Name;
    const char* Script;
    std::vector<uint8_t> Initial; // the board file's bytes; empty: no such file
};

// Runs whose results show what a run before them left behind: the generation button held
// from the first poll (one generation, as the clock does not move); a row painted and
// stepped once with no board file there, so that the end writes one.
const Probe Probes[] = {
    {"the button held from the first poll",    "mouse 500 30 1\npasses 3\nmouse 500 30 0\npasses 2\n",
     Blinker()                                                                                           },
    {"a row painted and stepped, no file yet",
     "mouse 100 100 1\npasses 1\nmouse 109 100 1\npasses 1\nmouse 118 100 1\npasses 1\n"
     "mouse 118 100 0\npasses 1\nmouse 500 30 1\npasses 1\nmouse 500 30 0\npasses 2\n",                {}},
};

// Runs that leave the modules unlike a new process: a cell painted and saved, then the
// generations held past the repeat delay when the window closes; that file loaded, the
// keyboard's arrow at its fine step painting a cell.
struct Other {
    const char* Name;
    const char* Script;
    bool Mouse;
};
const Other Others[] = {
    {"a save, then generations held at the close",
     "mouse 200 200 1\npasses 1\nmouse 500 270 1\npasses 1\nmouse 500 270 0\npasses 1\n"
     "mouse 500 30 1\npasses 1\nwait 600\npasses 3\n",               true },
    {"the file loaded, the keyboard's arrow painting a cell",
     "key 0x47\npasses 1\nkey 0x4D\npasses 1\nkey 0x1C\npasses 2\n", false},
};

// Each probe is a test of its own, so that its first run is the first of the process.
class Rerun : public ::testing::TestWithParam<size_t> {};

TEST_P(Rerun, AfterOtherRunsTheResetsGiveTheFirstRunAgain) {
    const Probe& probe    = Probes[GetParam()];
    const std::string dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string probeBoard = dir + "/probe.l50";
    const std::string otherBoard = dir + "/other.l50";
    const RunResult first        = PlayRun(probe.Script, true, probeBoard, probe.Initial);
    ASSERT_EQ(first.Status, 0);
    ASSERT_TRUE(first.FileWritten);
    for (const Other& other : Others) {
        SCOPED_TRACE(other.Name);
        EXPECT_EQ(PlayRun(other.Script, other.Mouse, otherBoard, ReadBytes(otherBoard)).Status, 0);
        const RunResult again = PlayRun(probe.Script, true, probeBoard, probe.Initial);
        EXPECT_EQ(again.Status, first.Status);
        EXPECT_TRUE(again.Screen == first.Screen) << "the screen differs";
        EXPECT_TRUE(again.Cells == first.Cells) << "the board differs";
        EXPECT_EQ(again.Presents, first.Presents);
        EXPECT_EQ(again.Polls, first.Polls);
        EXPECT_EQ(again.Tones, first.Tones);
        EXPECT_EQ(again.FileWritten, first.FileWritten);
        EXPECT_TRUE(again.FileBytes == first.FileBytes) << "the board file differs";
    }
    RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Probes, Rerun, ::testing::Range(size_t{0}, std::size(Probes)));

} // namespace
