// program_test.cpp -- the whole program played through life50-scripted: screens, board file,
// standard output and exit status
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tests/support/child.h"
#include "tests/support/plainrule.h"
#include "tests/support/play.h"
#include "tests/support/testsupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const std::regex ReportLine(R"(Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n)");

Bytes Zeros() {
    return Bytes(BoardFileSize, 0);
}

// What the program should hold after n generations of a board file's contents: each pass
// refreshes the ring again after the generation.
Bytes Generations(const Bytes& start, int n) {
    Bytes out = PlainGenerations(start, n);
    PlainRefreshRing(out);
    return out;
}

int Population(const Bytes& file) {
    int live = 0;
    for (int m = 1; m <= 50; ++m)
        for (int k = 1; k <= 50; ++k) live += file[BoardOffset(k, m)] == 1;
    return live;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeTempDir(); }
    void TearDown() override { RemoveTree(Dir); }

    ProgramRun Play(const std::string& script, const std::vector<std::string>& args = {},
                    std::vector<std::string> env = {}) {
        WriteBytes(Dir + "/play.script", Bytes(script.begin(), script.end()));
        std::vector<std::string> all = {"play.script"};
        all.insert(all.end(), args.begin(), args.end());
        env.push_back("LIFE50_TRACE=" + Dir + "/trace.log");
        return RunProgram(BinaryPath("life50-scripted"), all, env, Dir);
    }

    // Play, and standard error's lines in Errors.
    ProgramRun PlayWithErrors(const std::string& script, const std::vector<std::string>& args) {
        WriteBytes(Dir + "/play.script", Bytes(script.begin(), script.end()));
        const std::string errors = Dir + "/errors.txt";
        const ChildRun run       = RunInChild([&] {
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, 2) != 2 || chdir(Dir.c_str()) != 0) _exit(126);
            std::vector<std::string> argv = {BinaryPath("life50-scripted"), "play.script"};
            argv.insert(argv.end(), args.begin(), args.end());
            ExecProgram(argv);
        });
        Errors                   = ReadText(errors);
        std::remove(errors.c_str());
        return {run.Status, run.Output};
    }

    Bytes File(const std::string& name = "board.l50") { return ReadBytes(Dir + "/" + name); }
    void Put(const Bytes& bytes, const std::string& name = "board.l50") {
        WriteBytes(Dir + "/" + name, bytes);
    }
    Shot ShotOf(const std::string& name) { return ReadShot(Dir + "/" + name); }
    std::string Trace() { return ReadText(Dir + "/trace.log"); }

    std::string Dir;
    std::string Errors;
};

TEST_F(Program, WithoutArgumentNoFileIsTouched) {
    const ProgramRun run = Play(ClickCell(3, 3) + Click(500, 270) + ClickExit);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Farewell);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"play.script", "trace.log"}));
}

TEST_F(Program, LeftPaintsRightErasesDragPaintsEachCellPassed) {
    const std::string drag = Press(CellPixel(10), CellPixel(20), 1) +
                             Press(CellPixel(11), CellPixel(20), 1) +
                             Press(CellPixel(12), CellPixel(21), 1) + Press(CellPixel(12), 200, 0);
    const std::string script = ClickCell(5, 7) + ClickCell(6, 7) + ClickCell(6, 7, 2) + drag +
                               "shot painted.png\n" + ClickSave + ClickExit;
    const ProgramRun run = Play(script, {"board.l50"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(run.Output, Farewell);
    const Bytes file = File();
    ASSERT_EQ(file.size(), static_cast<size_t>(BoardFileSize));
    EXPECT_EQ(file[BoardOffset(5, 7)], 1);
    EXPECT_EQ(file[BoardOffset(6, 7)], 0);
    EXPECT_EQ(file[BoardOffset(10, 20)], 1);
    EXPECT_EQ(file[BoardOffset(11, 20)], 1);
    EXPECT_EQ(file[BoardOffset(12, 21)], 1);
    EXPECT_EQ(Population(file), 4);

    const Shot shot = ShotOf("painted.png");
    ASSERT_EQ(shot.Width, 640);
    for (int k = 1; k <= 50; ++k)
        for (int m = 1; m <= 50; ++m) {
            const uint8_t expected = file[BoardOffset(k, m)] == 1 ? 15 : 0;
            for (int dy = 1; dy <= 8; ++dy)
                for (int dx = 1; dx <= 8; ++dx)
                    ASSERT_EQ(shot.At(9 * k + dx, 9 * m + dy), expected) << k << "," << m;
        }
}

// A hot spot whose up-left pixel is red, or other button combinations, paint nothing.
TEST_F(Program, NothingPaintedOnRedProbeOrOtherButtons) {
    const struct {
        int X, Y, Buttons;
        uint8_t Cell; // the cell at readout column 5, row 5 before and after
    } cases[] = {
        {9 * 5 + 1,    CellPixel(5), 1, 0}, // first pixel column of a cell: the probe is red
        {CellPixel(5), 9 * 5 + 1,    2, 1}, // first pixel row, right button on a live cell
        {CellPixel(5), CellPixel(5), 3, 0}, // both buttons
        {CellPixel(5), CellPixel(5), 4, 0}, // the middle button
    };
    for (const auto& c : cases) {
        Bytes start              = Zeros();
        start[BoardOffset(5, 5)] = c.Cell;
        Put(start);
        const ProgramRun run =
            Play(Click(c.X, c.Y, c.Buttons) + ClickSave + ClickExit, {"board.l50"});
        ASSERT_EQ(run.Status, 0);
        EXPECT_EQ(File(), start) << c.X << "," << c.Y << " buttons " << c.Buttons;
    }
}

Bytes Glider() {
    Bytes file = Zeros();
    for (auto [k, m] : {
             std::pair{21, 20},
             {22, 21},
             {20, 22},
             {21, 22},
             {22, 22}
    })
        file[BoardOffset(k, m)] = 1;
    return file;
}

TEST_F(Program, SingleClicksStepOneGenerationEach) {
    for (int clicks = 1; clicks <= 4; ++clicks) {
        Put(Glider());
        std::string script;
        for (int i = 0; i < clicks; ++i) script += ClickNext;
        const ProgramRun run = Play(script + ClickSave + ClickExit, {"board.l50"});
        ASSERT_EQ(run.Status, 0);
        EXPECT_EQ(File(), Generations(Glider(), clicks)) << clicks << " clicks";
    }
}

// A button takes the left button alone, on its corners too, and nothing beside them.
TEST_F(Program, ButtonsTakeTheLeftButtonOnTheirWholeBox) {
    const struct {
        int X, Y, Buttons;
        int Generations;
    } cases[] = {
        {480, 10, 1, 1}, // the next-generation button's four corners
        {635, 10, 1, 1},
        {480, 60, 1, 1},
        {635, 60, 1, 1},
        {479, 30, 1, 0}, // a pixel beside each edge
        {636, 30, 1, 0},
        {500, 9,  1, 0},
        {500, 61, 1, 0},
        {500, 30, 3, 0}, // left and right at once
        {500, 30, 2, 0},
    };
    for (const auto& c : cases) {
        Put(Glider());
        Play(Click(c.X, c.Y, c.Buttons) + ClickSave + ClickExit, {"board.l50"});
        EXPECT_EQ(File(), Generations(Glider(), c.Generations))
            << c.X << "," << c.Y << " buttons " << c.Buttons;
    }
    // Both buttons on New Series and on the exit: no clearing, no end, the click after counts.
    Put(Glider());
    Play(Click(500, 150, 3) + Click(500, 210, 3) + ClickNext + ClickSave + ClickExit,
         {"board.l50"});
    EXPECT_EQ(File(), Generations(Glider(), 1));
}

// The headless clock stands still while the button is held, so only the waits count: the
// repeat starts at 500 ms held, not a millisecond before.
TEST_F(Program, HeldButtonRepeatsOnlyAfterHalfASecond) {
    const struct {
        const char* Held; // script lines while the button is down
        int Generations;
    } cases[] = {
        {"passes 20\n",                    1}, // held briefly
        {"passes 5\nwait 1\npasses 3\n",   1},
        {"passes 5\nwait 499\npasses 3\n", 1},
        {"passes 5\nwait 500\npasses 3\n", 4}, // past 0.5 s: one pass, one generation
    };
    for (const auto& c : cases) {
        Put(Glider());
        Play("mouse 500 30 1\n" + std::string(c.Held) + Press(500, 30, 0) + ClickSave + ClickExit,
             {"board.l50"});
        EXPECT_EQ(File(), Generations(Glider(), c.Generations)) << c.Held;
    }
}

TEST_F(Program, NewSeriesClearsRingAndCornersToo) {
    Bytes start = Glider();
    for (int corner : {0, 51, 2652, 2703}) start[corner] = 7;
    start[5] = 1; // a ring byte
    Put(start);
    Play(ClickNew + "shot new.png\n" + ClickSave + ClickExit, {"board.l50"});
    EXPECT_EQ(File(), Zeros());
    const Shot shot = ShotOf("new.png");
    ASSERT_EQ(shot.Width, 640);
    for (int m = 1; m <= 50; ++m)
        for (int k = 1; k <= 50; ++k) ASSERT_EQ(shot.At(9 * k + 4, 9 * m + 4), 0);
}

TEST_F(Program, PictureWaitsForAKeyThenTheScreenIsRedrawn) {
    Bytes start              = Zeros();
    start[BoardOffset(1, 1)] = 1;
    Put(start);
    const std::string script = Press(500, 90, 1) + "shot picture.png\n" +
                               "mouse 100 100 1\nmouse 300 300 2\nshot still.png\n" +
                               "key 0x39 32\n" + Press(500, 90, 0) + "shot after.png\n" + ClickExit;
    const ProgramRun run = Play(script, {"board.l50"});
    ASSERT_EQ(run.Status, 0);
    for (const char* name : {"picture.png", "still.png"}) {
        const Shot shot = ShotOf(name);
        ASSERT_EQ(shot.Width, 640) << name;
        int white = 0;
        for (uint8_t p : shot.Pixels) white += p == 15;
        EXPECT_EQ(white, 108) << name;
        EXPECT_EQ(shot.At(1, 1), 15) << name;
        EXPECT_EQ(shot.At(600, 450), 0) << name;
    }
    const Shot after = ShotOf("after.png");
    ASSERT_EQ(after.Width, 640);
    EXPECT_EQ(after.At(9, 9), 4);    // the grid is back
    EXPECT_EQ(after.At(14, 14), 15); // with the live cell
    EXPECT_EQ(after.At(500, 12), 7); // and the menu
}

// A press made while the picture waits for its key, held through the key and after it, does
// nothing: no cell painted or erased, no generation, no second picture. The save after it
// writes the board as it was.
TEST_F(Program, PressesDuringThePictureDoNothingAfterIt) {
    Bytes start = Zeros();
    for (int k = 10; k <= 12; ++k) start[BoardOffset(k, 10)] = 1;
    const struct {
        const char* What;
        int X, Y, Buttons;
    } cases[] = {
        {"left on a dead cell",         CellPixel(30), CellPixel(30), 1},
        {"right on a live cell",        CellPixel(10), CellPixel(10), 2},
        {"left on the next generation", 500,           30,            1},
        {"left on the picture button",  500,           90,            1},
    };
    for (const auto& c : cases) {
        Put(start);
        const std::string held = "mouse " + std::to_string(c.X) + " " + std::to_string(c.Y) + " " +
                                 std::to_string(c.Buttons) + "\n";
        const std::string script = ClickPicture + held + "key 0x39 32\npasses 3\n" +
                                   Press(c.X, c.Y, 0) + ClickSave + ClickExit;
        const ProgramRun run = Play(script, {"board.l50"});
        ASSERT_EQ(run.Status, 0) << c.What;
        EXPECT_EQ(File(), start) << c.What;
        const std::string trace = Trace();
        EXPECT_EQ(Occurrences(trace, "readkey ->"), 1) << c.What;
        EXPECT_EQ(Occurrences(trace, "tone 2000"), 1) << c.What << ": the save after it";
    }
}

TEST_F(Program, SaveBeepsAndWritesTheFile) {
    const ProgramRun run = Play(ClickCell(2, 2) + ClickSave + ClickExit, {"board.l50"});
    ASSERT_EQ(run.Status, 0);
    Bytes expected              = Zeros();
    expected[BoardOffset(2, 2)] = 1;
    EXPECT_EQ(File(), expected);
    const std::string trace = Trace();
    const size_t low        = trace.find("tone 2000");
    const size_t high       = trace.find("tone 4000");
    const size_t off        = trace.find("tone 0");
    ASSERT_NE(low, std::string::npos) << trace;
    ASSERT_NE(high, std::string::npos);
    ASSERT_NE(off, std::string::npos);
    EXPECT_LT(low, high);
    EXPECT_LT(high, off);
}

// Names in any script reach the file as they were given (on Windows through the wide command
// line: the narrow one holds only what the code page can say).
TEST_F(Program, BoardNamesInAnyLanguageAreLoadedAndSaved) {
    for (const std::string name : {"\xc5\xbc\xc3\xb3\xc5\x82w.l50", "\xd1\x91\xd0\xb6.l50",
                                   "\xe6\x98\x9f \xe7\x9b\xa4.l50"}) {
        Bytes start              = Zeros();
        start[BoardOffset(3, 3)] = 1;
        Put(start, name);
        const ProgramRun run = Play(ClickCell(5, 5) + ClickSave + ClickExit, {name});
        EXPECT_EQ(run.Status, 0) << name << ": " << run.Output;
        EXPECT_EQ(run.Output, Farewell) << name;
        Bytes expected              = start;
        expected[BoardOffset(5, 5)] = 1;
        EXPECT_EQ(File(name), expected) << name;
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Dir))
            names.insert(e.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{name, "play.script", "trace.log"})) << name;
        std::filesystem::remove(Dir + "/" + name);
    }
}

TEST_F(Program, ExitWithoutSaveWritesTheLoadedBytesBack) {
    Bytes start                = Glider();
    start[0]                   = 9; // a corner
    start[BoardOffset(30, 30)] = 2; // a byte the program never writes
    Bytes longer               = start;
    longer.resize(3000, 5);
    Put(longer);
    const ProgramRun run = Play(ClickCell(40, 40) + ClickNext + ClickExit, {"board.l50"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Farewell);
    EXPECT_EQ(File(), start);
}

// A file longer than a board (a pattern, say) is kept whole beside itself as NAME~ before the
// first write cuts it to a board, and that is said once; an older NAME~ gives way. The file
// itself ends as the board, as loaded (the write-back) or as saved.
TEST_F(Program, LongFileIsKeptWholeBesideItBeforeTheFirstCut) {
    Bytes longer = Glider();
    longer.resize(5000);
    for (size_t i = BoardFileSize; i < longer.size(); ++i)
        longer[i] = static_cast<uint8_t>('a' + i % 26);
    const std::string said = "life50: long.rle is longer than a board; its whole content is kept "
                             "in long.rle~\n";
    const struct {
        const char* What;
        std::string Script;
    } cases[] = {
        {"the write-back", ClickCell(40,             40) + ClickExit            },
        {"two saves",      ClickSave + ClickCell(40, 40) + ClickSave + ClickExit},
    };
    for (const auto& c : cases) {
        Put(longer, "long.rle");
        Put({1, 2, 3}, "long.rle~");
        const ProgramRun run = PlayWithErrors(c.Script, {"long.rle"});
        EXPECT_EQ(run.Status, 0) << c.What;
        EXPECT_EQ(run.Output, Farewell) << c.What;
        EXPECT_EQ(Errors, said) << c.What;
        EXPECT_EQ(File("long.rle~"), longer) << c.What;
        EXPECT_EQ(File("long.rle").size(), size_t{BoardFileSize}) << c.What;
    }
    EXPECT_EQ(File("long.rle")[BoardOffset(40, 40)], 1) << "the last save";
    // Now a board: nothing more to keep, nothing said.
    Put({4, 5}, "long.rle~");
    const ProgramRun again = PlayWithErrors(ClickExit, {"long.rle"});
    EXPECT_EQ(again.Status, 0);
    EXPECT_EQ(Errors, "");
    EXPECT_EQ(File("long.rle~"), (Bytes{4, 5}));
}

// Where NAME~ cannot be written, the long file is not cut: the save stops at its create, and
// the line after the report says why.
TEST_F(Program, LongFileThatCannotBeKeptIsNotCut) {
    Bytes longer = Glider();
    longer.resize(3000, 7);
    Put(longer, "long.rle");
    ASSERT_TRUE(std::filesystem::create_directory(Dir + "/long.rle~"));
    const ProgramRun run = PlayWithErrors(ClickSave + ClickExit, {"long.rle"});
    EXPECT_EQ(run.Status, 5);
    EXPECT_EQ(run.Output, "Runtime error 005 at 0000:0110.\r\n");
    EXPECT_EQ(Errors, "life50: long.rle~ could not be written, so long.rle, longer than a board, "
                      "was not cut to one\n");
    EXPECT_EQ(File("long.rle"), longer);
}

// What a case's name is made as before the run.
enum class Made { Plain, Folder, ReadOnly, Missing };

// After the report line, one line on standard error names the file and the likely cause.
TEST_F(Program, FailuresNameTheFileAndTheirLikelyCause) {
    const std::string glider = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    const Bytes pattern(glider.begin(), glider.end());
    struct Case {
        const char* What;
        std::string Name;
        Made Kind;
        Bytes Content;      // a plain or read-only file's bytes
        const char* Report; // after "Runtime error "
        std::string Hint;
    };
    const Case cases[] = {
        {.What    = "a pattern",
         .Name    = "glider.rle",
         .Kind    = Made::Plain,
         .Content = pattern,
         .Report  = "100 at 0000:0020",
         .Hint    = "glider.rle is a pattern, not a board: life50-board import glider.rle "
                    "glider.l50 makes a board of it"                              },
        {.What    = "a pattern named as a board",
         .Name    = "glider.l50",
         .Kind    = Made::Plain,
         .Content = pattern,
         .Report  = "100 at 0000:0020",
         .Hint    = "glider.l50 is a pattern, not a board: life50-board import glider.l50 "
                    "glider-board.l50 makes a board of it"                        },
        {.What    = "a pattern with a space in its name",
         .Name    = "my glider.rle",
         .Kind    = Made::Plain,
         .Content = pattern,
         .Report  = "100 at 0000:0020",
         .Hint = "my glider.rle is a pattern, not a board: life50-board import \"my glider.rle\" "
                 "\"my glider.l50\" makes a board of it"                          },
        {.What    = "a short board",
         .Name    = "short.l50",
         .Kind    = Made::Plain,
         .Content = {0, 1, 1},
         .Report  = "100 at 0000:0020",
         .Hint    = "short.l50 holds 3 bytes; a board file holds 2704"            },
        {.What    = "an empty file",
         .Name    = "empty.l50",
         .Kind    = Made::Plain,
         .Content = {},
         .Report  = "100 at 0000:0020",
         .Hint    = "empty.l50 holds 0 bytes; a board file holds 2704"            },
        {.What    = "a folder",
         .Name    = "folder",
         .Kind    = Made::Folder,
         .Content = {},
         .Report  = "005 at 0000:0010",
         .Hint    = "folder is a folder, not a board file"                        },
        {.What    = "a read-only board",
         .Name    = "kept.l50",
         .Kind    = Made::ReadOnly,
         .Content = Zeros(),
         .Report  = "005 at 0000:0010",
         .Hint    = "kept.l50 is read-only, and life50 writes its board file back"},
        {.What    = "a folder that does not exist",
         .Name    = "nowhere/board.l50",
         .Kind    = Made::Missing,
         .Content = {},
         .Report  = "003 at 0000:0210",
         .Hint    = "the folder of nowhere/board.l50 does not exist"              },
    };
    for (const Case& c : cases) {
        const std::string path = Dir + "/" + c.Name;
        if (c.Kind == Made::Folder) {
            ASSERT_TRUE(std::filesystem::create_directory(path)) << c.What;
        }
        if (c.Kind == Made::Plain || c.Kind == Made::ReadOnly) Put(c.Content, c.Name);
        if (c.Kind == Made::ReadOnly) {
            ASSERT_EQ(chmod(path.c_str(), 0444), 0) << c.What;
        }
        const ProgramRun run = PlayWithErrors(ClickExit, {c.Name});
        EXPECT_EQ(run.Output, "Runtime error " + std::string(c.Report) + ".\r\n") << c.What;
        EXPECT_EQ(Errors, "life50: " + c.Hint + "\n") << c.What;
        if (c.Kind == Made::Plain) {
            EXPECT_EQ(File(c.Name), c.Content) << c.What;
        }
    }
}

TEST_F(Program, MissingFileIsCreatedEmptyAtExit) {
    const ProgramRun run = Play(ClickCell(4, 4) + ClickExit, {"new.l50"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(File("new.l50"), Zeros());
}

// Started as the menu starts it, with no file: a board kept in the user's data folder, "Zapisz"
// there from the first pass; the next start takes the board written last.
TEST_F(Program, DesktopStartRunsOnTheBoardKeptInTheDataFolder) {
    const std::vector<std::string> env = {"XDG_DATA_HOME=" + Dir + "/data"};
    const std::string kept             = "data/life50/board.l50";
    ProgramRun run =
        Play(ClickCell(5, 7) + ClickSave + ClickCell(6, 7) + ClickExit, {"--desktop"}, env);
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(run.Output, Farewell);
    Bytes board              = Zeros();
    board[BoardOffset(5, 7)] = 1; // saved; the cell painted after the save is not written
    EXPECT_EQ(File(kept), board);

    Bytes other                = Zeros();
    other[BoardOffset(10, 10)] = 1;
    Put(other, "data/life50/other.l50");
    std::filesystem::last_write_time(
        Dir + "/" + kept, std::filesystem::last_write_time(Dir + "/data/life50/other.l50") -
                              std::chrono::seconds(10));
    run = Play(ClickCell(2, 2) + ClickSave + ClickExit, {"--desktop"}, env);
    ASSERT_EQ(run.Status, 0) << run.Output;
    other[BoardOffset(2, 2)] = 1;
    EXPECT_EQ(File("data/life50/other.l50"), other);
    EXPECT_EQ(File(kept), board);

    // A file given is the one run on; without XDG_DATA_HOME the folder is in HOME.
    run = Play(ClickCell(3, 3) + ClickSave + ClickExit, {"--desktop", "mine.l50"},
               {"XDG_DATA_HOME=", "HOME=" + Dir + "/home"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(Population(File("mine.l50")), 1);
    EXPECT_FALSE(std::filesystem::exists(Dir + "/home"));
    run = Play(ClickCell(3, 3) + ClickSave + ClickExit, {"--desktop"},
               {"XDG_DATA_HOME=", "HOME=" + Dir + "/home"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(Population(File("home/.local/share/life50/board.l50")), 1);
}

// Typed with no argument, the program still keeps nothing, whatever the data folder.
TEST_F(Program, WithoutArgumentNothingIsKept) {
    const ProgramRun run =
        Play(ClickCell(5, 7) + ClickSave + ClickExit, {}, {"XDG_DATA_HOME=" + Dir + "/data"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(Dir + "/data"));
}

TEST_F(Program, SaveIntoAMissingDirectoryStopsWithCode3) {
    for (const std::string& script : {ClickSave + ClickExit, ClickExit}) {
        const ProgramRun run = Play(script, {"nowhere/board.l50"});
        EXPECT_EQ(run.Status, 3);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(run.Output, match, ReportLine)) << run.Output;
        EXPECT_EQ(match[1], "003");
    }
}

TEST_F(Program, ShortFileStopsTheLoadWithCode100) {
    const Bytes shortFile(100, 1);
    Put(shortFile);
    const ProgramRun run = Play(ClickExit, {"board.l50"});
    EXPECT_EQ(run.Status, 100);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(run.Output, match, ReportLine)) << run.Output;
    EXPECT_EQ(match[1], "100");
    EXPECT_EQ(File(), shortFile);
}

TEST_F(Program, CloseRequestEndsAsTheExitButtonDoes) {
    Put(Glider());
    const ProgramRun run =
        Play(ClickCell(9, 9) + "close\n" + Press(200, 200, 0, 10), {"board.l50"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Farewell);
    EXPECT_EQ(File(), Glider()); // the write-back ran
}

TEST_F(Program, CloseRequestEndsThePictureView) {
    const ProgramRun run = Play(Press(500, 90, 1) + "close\n", {"board.l50"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Farewell);
    EXPECT_EQ(File(), Zeros());
}

// The keyboard drives the pointer when no mouse answers: it starts at (319, 239), over the
// cell at readout column 35, row 26.
TEST_F(Program, KeyboardEmulationPaintsSavesAndExits) {
    const std::string enter = "key 0x1C 13\npasses 2\n";
    std::string script      = enter;            // paint the cell under the start
    script += "key 0x4D 0\npasses 2\n" + enter; // 8 pixels right: the next cell
    script += "key 0x49 0\npasses 1\n";         // step 32
    for (int i = 0; i < 6; ++i) script += "key 0x4D 0\npasses 1\n"; // x = 327 + 192 = 519
    script += "key 0x50 0\npasses 1\n";                             // y = 271: the save button
    script += enter;
    script += "key 0x48 0\npasses 1\nkey 0x48 0\npasses 1\n"; // y = 207: the exit button
    script += enter;
    const ProgramRun run = Play(script, {"board.l50"}, {"LIFE50_MOUSE=none"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Farewell);
    Bytes expected                = Zeros();
    expected[BoardOffset(35, 26)] = 1;
    expected[BoardOffset(36, 26)] = 1;
    EXPECT_EQ(File(), expected);
}

// The drawn arrow sits on the field at start-up; the redraw's cell fills must neither run
// through it nor be undone when it moves away.
TEST_F(Program, KeyboardArrowLeavesRedrawnCellsWhole) {
    Bytes start = Zeros();
    for (auto [k, m] : {
             std::pair{35, 26},
             {36, 26},
             {35, 27},
             {36, 27}
    })
        start[BoardOffset(k, m)] = 1;
    Put(start);
    const std::string script =
        "passes 1\nkey 0x4B 0\npasses 1\nkey 0x4B 0\npasses 1\nshot moved.png\n";
    const ProgramRun run = Play(script, {"board.l50"}, {"LIFE50_MOUSE=none"});
    ASSERT_EQ(run.Status, 0);
    const Shot shot = ShotOf("moved.png");
    ASSERT_EQ(shot.Width, 640);
    for (int m = 24; m <= 29; ++m)
        for (int k = 35; k <= 38; ++k) { // clear of the arrow, now at (303, 239)
            const uint8_t want = start[BoardOffset(k, m)] == 1 ? 15 : 0;
            for (int dy = 1; dy <= 8; ++dy)
                for (int dx = 1; dx <= 8; ++dx)
                    ASSERT_EQ(shot.At(9 * k + dx, 9 * m + dy), want) << k << "," << m;
        }
}

// The keyboard pointer from its start at (319, 239) onto "Kolejne" / "pokolenie" at (511, 47),
// one key a poll.
std::string KeysToNextGeneration() {
    std::string keys = "key 0x49 0\npasses 1\n"; // Page Up: steps of 32
    for (int i = 0; i < 6; ++i) keys += "key 0x4D 0\npasses 1\nkey 0x48 0\npasses 1\n";
    return keys;
}

// The cells of readout rows and columns 1..50 in a shot, as board file bytes.
Bytes FieldOf(const Shot& shot) {
    Bytes field = Zeros();
    for (int m = 1; m <= 50; ++m)
        for (int k = 1; k <= 50; ++k)
            field[BoardOffset(k, m)] = shot.At(9 * k + 4, 9 * m + 4) == 15;
    return field;
}

Bytes FieldOf(const Bytes& file) {
    Bytes field = Zeros();
    for (int m = 1; m <= 50; ++m)
        for (int k = 1; k <= 50; ++k) field[BoardOffset(k, m)] = file[BoardOffset(k, m)] == 1;
    return field;
}

// In keyboard emulation every pass with the button down is a generation, each drawn: Enters
// queued and taken in successive polls, and a button held by Caps Lock. The half-second hold
// of the mouse does not merge them.
TEST_F(Program, KeyboardButtonDownOnNextGenerationStepsEveryPass) {
    const std::string enter = "key 0x1C 13\n";
    const struct {
        const char* Name;
        std::string Steps; // on the button
        int Generations;
    } cases[] = {
        {"three queued Enters",
         enter + enter + enter + "passes 1\nshot g1.png\npasses 1\nshot g2.png\npasses 1\n" +
             "shot g3.png\npasses 2\n",                                                   3},
        {"Caps Lock holds the button",
         "shift 0x40\n" + enter + "passes 5\n" + enter + "passes 1\nshift 0\npasses 2\n", 5},
    };
    std::string toSave; // down to (511, 271)
    for (int i = 0; i < 7; ++i) toSave += "key 0x50 0\npasses 1\n";
    toSave += enter + "passes 2\n";
    for (const auto& c : cases) {
        Put(Glider());
        const ProgramRun run =
            Play(KeysToNextGeneration() + c.Steps + toSave, {"board.l50"}, {"LIFE50_MOUSE=none"});
        ASSERT_EQ(run.Status, 0) << c.Name;
        EXPECT_EQ(File(), Generations(Glider(), c.Generations)) << c.Name;
    }
    for (int n = 1; n <= 3; ++n) {
        const Shot shot = ShotOf("g" + std::to_string(n) + ".png");
        ASSERT_EQ(shot.Width, 640) << n;
        EXPECT_EQ(FieldOf(shot), FieldOf(Generations(Glider(), n))) << "generation " << n;
    }
}

// Standard output on a full disk or on a pipe nobody reads; standard error kept.
enum class BrokenOutput { FullDisk, ClosedPipe };

struct StreamRun {
    int Status;        // exit status, or 128 + signal
    std::string Error; // everything written to standard error
};

StreamRun RunWithBrokenOutput(const std::vector<std::string>& args, BrokenOutput output,
                              const std::string& dir) {
    std::vector<std::string> argv = {BinaryPath("life50-scripted")};
    argv.insert(argv.end(), args.begin(), args.end());
    // The child's captured output becomes the program's standard error.
    const ChildRun run = RunInChild([&] {
        int to = -1;
        if (output == BrokenOutput::FullDisk) {
            to = open("/dev/full", O_WRONLY);
        } else if (int unread[2]; pipe(unread) == 0) {
            close(unread[0]); // nobody will read
            to = unread[1];
        }
        if (to < 0 || dup2(1, 2) < 0 || dup2(to, 1) < 0 || chdir(dir.c_str()) != 0) _exit(126);
        signal(SIGPIPE, SIG_DFL); // as a shell starts it
        ExecProgram(argv);
    });
    return {run.Status, run.Output};
}

// The farewell line that cannot be written is reported like a file error, on standard error
// since standard output takes nothing; a closed pipe is its code, not a signal.
TEST_F(Program, FailedFarewellIsReportedWithItsCode) {
    const struct {
        BrokenOutput Output;
        const char* Report;
        int Status;
    } cases[] = {
        {BrokenOutput::FullDisk,   "Runtime error 101 at 0000:0410.\r\n", 101},
        {BrokenOutput::ClosedPipe, "Runtime error 162 at 0000:0410.\r\n", 162},
    };
    WriteBytes(Dir + "/play.script", Bytes(ClickExit.begin(), ClickExit.end()));
    for (const auto& c : cases) {
        std::filesystem::remove(Dir + "/board.l50");
        const StreamRun run = RunWithBrokenOutput({"play.script", "board.l50"}, c.Output, Dir);
        EXPECT_EQ(run.Status, c.Status) << run.Error;
        EXPECT_EQ(run.Error, c.Report);
        EXPECT_EQ(File("board.l50"), Zeros()) << "the write-back comes before the farewell";
    }
}

TEST_F(Program, HelpAndVersionToAFailingOutputEndWithOne) {
    WriteBytes(Dir + "/play.script", {});
    for (const char* option : {"--help", "-h", "--version"})
        for (const BrokenOutput output : {BrokenOutput::FullDisk, BrokenOutput::ClosedPipe}) {
            const StreamRun run = RunWithBrokenOutput({"play.script", option}, output, Dir);
            EXPECT_EQ(run.Status, 1) << option;
            EXPECT_EQ(run.Error.rfind("life50: standard output: ", 0), 0u) << option << run.Error;
        }
}

// A mistyped option is refused before anything runs: no board file appears under its name.
TEST_F(Program, UnknownOptionsAreRefusedAndNothingIsCreated) {
    for (const char* option : {"--verison", "-x", "--board=b.l50", "---"}) {
        const ProgramRun run = Play(ClickExit, {option});
        EXPECT_EQ(run.Status, 2) << option;
        EXPECT_EQ(run.Output, "") << option;
        EXPECT_FALSE(FileExists(Dir + "/" + option)) << option;
        EXPECT_FALSE(FileExists(Dir + "/trace.log")) << option << ": the program ran";
    }
    for (const auto& [args, name] : {
             std::pair<std::vector<std::string>, std::string>{{"-"},               "-"        },
             {{"--", "-odd.l50"},  "-odd.l50" },
             {{"--", "--verison"}, "--verison"},
    }) {
        const ProgramRun run = Play(ClickExit, args);
        EXPECT_EQ(run.Status, 0) << name;
        EXPECT_EQ(run.Output, Farewell) << name;
        EXPECT_EQ(File(name), Zeros()) << name << ": the board file of the run";
    }
}

} // namespace
