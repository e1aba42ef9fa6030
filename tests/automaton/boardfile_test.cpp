// boardfile_test.cpp -- load, save and write-back of the board file, and their failure reports
#include "automaton/boardfile.h"

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/hosts/headless/headless.h"
#include "tests/support/child.h"
#include "tests/support/folder.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes of a regular file; nothing for a folder or a missing name.
Bytes Contents(const std::string& path) {
    return std::filesystem::is_regular_file(path) ? ReadBytes(path) : Bytes{};
}

// File bytes with a value for each offset, 0 and 1 and everything else.
Bytes Pattern() {
    Bytes bytes(BoardFileSize);
    for (int i = 0; i < BoardFileSize; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

Bytes FileOf(const BoardType& board) {
    Bytes bytes(BoardFileSize);
    BoardToFileBytes(board, bytes.data());
    return bytes;
}

bool AllZero(const BoardType& board) {
    for (uint8_t b : board.Cells) {
        if (b != 0) return false;
    }
    return true;
}

class BoardFileTest : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        ClearBoard();
        BackupBoard = BoardType{};
        HeadlessReset();
    }

public:
    // Starts a run on the name and loads, as the program's start-up does.
    static void StartWith(const std::string& name) {
        PlatformStart(name.c_str());
        LoadBoardFile();
    }

    size_t EntryCount() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Dir)) ++n;
        return n;
    }
};

TEST_F(BoardFileTest, MissingFileLoadsNothingAndWriteBackCreatesZeroes) {
    const std::string name = Path("new");
    StartWith(name);
    EXPECT_TRUE(AllZero(Board));
    EXPECT_TRUE(AllZero(BackupBoard));
    EXPECT_FALSE(FileExists(name)) << "the load must not create the file";
    Board(10, 10) = 1; // changes of the run do not reach the write-back
    WriteBackBackup();
    EXPECT_EQ(ReadBytes(name), Bytes(BoardFileSize, 0));
}

TEST_F(BoardFileTest, LoadTakesTheFileInFormatOrderAndWriteBackGivesItBack) {
    const std::string name = Path("board");
    Bytes longer           = Pattern();
    longer.resize(BoardFileSize + 10, 0x42);
    WriteBytes(name, longer);
    StartWith(name);
    EXPECT_EQ(FileOf(Board), Pattern());
    EXPECT_EQ(Board(2, 2), Pattern()[53]);
    EXPECT_EQ(Board(1, 2), Pattern()[52]);
    EXPECT_EQ(std::memcmp(BackupBoard.Cells, Board.Cells, sizeof Board.Cells), 0);
    EXPECT_EQ(ReadBytes(name), longer) << "the load only reads";

    ClearBoard();
    NextGeneration();
    WriteBackBackup();
    EXPECT_EQ(ReadBytes(name), Pattern()) << "the loaded bytes, odd values too, and no more";
}

TEST_F(BoardFileTest, SaveWritesTheBoardMarksTheRunAndBeeps) {
    const std::string name = Path("board");
    StartWith(name);
    Board(2, 2)           = 1;
    Board(51, 2)          = 1;
    Board(52, 52)         = 9;
    const uint32_t before = TimerMs();
    SaveBoardFile();
    EXPECT_TRUE(SavedThisRun);
    Bytes expected(BoardFileSize, 0);
    expected[53]   = 1;
    expected[102]  = 1;
    expected[2703] = 9;
    EXPECT_EQ(ReadBytes(name), expected);
    EXPECT_EQ(HeadlessTones(), (std::vector<uint16_t>{2000, 4000, 0}));
    EXPECT_EQ(TimerMs() - before, 20u);

    Board(2, 2) = 0; // every save rewrites the whole file
    SaveBoardFile();
    expected[53] = 0;
    EXPECT_EQ(ReadBytes(name), expected);
    EXPECT_EQ(HeadlessTones().size(), 6u);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(BoardFileTest, SavedFileLoadsBackWhole) {
    const std::string name = Path("board");
    StartWith(name);
    BoardFromFileBytes(Pattern().data(), Board);
    const BoardType saved = Board;
    SaveBoardFile();
    ClearBoard();
    StartWith(name);
    EXPECT_EQ(std::memcmp(Board.Cells, saved.Cells, sizeof saved.Cells), 0);
}

TEST_F(BoardFileTest, BeepIsTwoTonesOfTenMilliseconds) {
    const uint32_t before = TimerMs();
    Beep();
    EXPECT_EQ(HeadlessTones(), (std::vector<uint16_t>{2000, 4000, 0}));
    EXPECT_EQ(TimerMs() - before, 20u);
}

TEST_F(BoardFileTest, LongNameIsUsedWhole) {
    const std::string name = Path(std::string(120, 'n'));
    ASSERT_GT(name.size(), 79u);
    WriteBytes(name, Pattern());
    StartWith(name);
    EXPECT_EQ(FileOf(Board), Pattern());
    Board(2, 2) = 0;
    SaveBoardFile();
    EXPECT_EQ(ReadBytes(name), FileOf(Board));
    EXPECT_FALSE(FileExists(name.substr(0, 79)));
    EXPECT_EQ(EntryCount(), 1u);
}

// One failure as the program meets it: the set-up in the folder, then the run in a child.
struct FailureCase {
    const char* Name;
    void (*Prepare)(BoardFileTest&); // makes the folder's "board" what the case needs
    void (*Before)();                // in the child, before the start-up's load
    void (*Steps)();                 // in the child, after it
    ChildUser User;
    const char* Report;
    int Status;
    bool FileKept; // "board" still holds what Prepare left
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Name;
}

void Nothing() {}
void NoFile(BoardFileTest&) {}
void PatternFile(BoardFileTest& t) {
    WriteBytes(t.Path("board"), Pattern());
}
void ShortFile(BoardFileTest& t) {
    WriteBytes(t.Path("board"), Bytes(BoardFileSize - 1, 1));
}
void EmptyFile(BoardFileTest& t) {
    WriteBytes(t.Path("board"), {});
}
void Directory(BoardFileTest& t) {
    mkdir(t.Path("board").c_str(), 0755);
}

void ReadOnlyFile(BoardFileTest& t) {
    PatternFile(t);
    chmod(t.Path("board").c_str(), 0444);
}

// A limit below the file size stands for a full disk; the signal must not end the process.
void FullDisk() {
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Every descriptor above the ones in use is taken: the next open finds none free.
void NoFreeHandle() {
    const int next = dup(0);
    close(next);
    const rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
    setrlimit(RLIMIT_NOFILE, &limit);
}

void MakeDirectoryThenSave() {
    mkdir(ParamStr(1), 0755);
    SaveBoardFile();
}

void SaveOnFullDisk() {
    FullDisk();
    SaveBoardFile();
}

void WriteBackOnFullDisk() {
    FullDisk();
    WriteBackBackup();
}

// name                    prepare       before        steps                  user
const FailureCase FailureCases[] = {
    {"LoadShortFile",      ShortFile,    Nothing,      Nothing,               ChildUser::Caller,
     "Runtime error 100 at 0000:0020.\r\n", 100, true },
    {"LoadEmptyFile",      EmptyFile,    Nothing,      Nothing,               ChildUser::Caller,
     "Runtime error 100 at 0000:0020.\r\n", 100, true },
    {"LoadDirectory",      Directory,    Nothing,      Nothing,               ChildUser::Caller,
     "Runtime error 005 at 0000:0010.\r\n", 5,   false},
    {"LoadReadOnlyAsUser", ReadOnlyFile, Nothing,      Nothing,               ChildUser::Unprivileged,
     "Runtime error 005 at 0000:0010.\r\n", 5,   true },
    {"LoadReadOnlyAsRoot", ReadOnlyFile, Nothing,      Nothing,               ChildUser::Caller,
     "Runtime error 005 at 0000:0010.\r\n", 5,   true },
    {"LoadNoFreeHandle",   PatternFile,  NoFreeHandle, Nothing,               ChildUser::Caller,
     "Runtime error 004 at 0000:0010.\r\n", 4,   true },
    {"SaveOverDirectory",  NoFile,       Nothing,      MakeDirectoryThenSave, ChildUser::Caller,
     "Runtime error 005 at 0000:0110.\r\n", 5,   false},
    {"SaveFullDisk",       PatternFile,  Nothing,      SaveOnFullDisk,        ChildUser::Caller,
     "Runtime error 101 at 0000:0120.\r\n", 101, true },
    {"WriteBackFullDisk",  PatternFile,  Nothing,      WriteBackOnFullDisk,   ChildUser::Caller,
     "Runtime error 101 at 0000:0220.\r\n", 101, true },
};

class BoardFileFailureTest : public BoardFileTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BoardFileFailureTest, ReportsAndEndsWithTheCode) {
    const FailureCase& k = GetParam();
    k.Prepare(*this);
    const std::string name = Path("board");
    const Bytes before     = Contents(name);
    const ChildRun run     = RunInChild(
        [&] {
            k.Before();
            StartWith(name);
            k.Steps();
            std::printf("went on");
        },
        k.User);
    EXPECT_EQ(run.Output, k.Report);
    EXPECT_EQ(run.Status, k.Status);
    if (k.FileKept) {
        EXPECT_EQ(Contents(name), before) << "the old file must stay whole";
    }
    EXPECT_EQ(EntryCount(), FileExists(name) ? 1u : 0u) << "no new file may be left behind";
}

INSTANTIATE_TEST_SUITE_P(Failures, BoardFileFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The file turns read-only after the start: the save's and the write-back's create refuse it,
// for another user and for root alike (no write bit for anyone is the read-only attribute).
TEST_F(BoardFileTest, WriteOfReadOnlyFileStopsWithFive) {
    const struct {
        void (*Write)();
        ChildUser User;
        const char* Report;
    } cases[] = {
        {SaveBoardFile,   ChildUser::Caller,       "Runtime error 005 at 0000:0110.\r\n"},
        {SaveBoardFile,   ChildUser::Unprivileged, "Runtime error 005 at 0000:0110.\r\n"},
        {WriteBackBackup, ChildUser::Caller,       "Runtime error 005 at 0000:0210.\r\n"},
        {WriteBackBackup, ChildUser::Unprivileged, "Runtime error 005 at 0000:0210.\r\n"},
    };
    const std::string name = Path("board");
    for (const auto& c : cases) {
        std::remove(name.c_str());
        const ChildRun run = RunInChild([&] {
            StartWith(name);
            WriteBytes(name, Pattern());
            chmod(name.c_str(), 0444);
            if (c.User == ChildUser::Unprivileged && !DropToNobody()) _exit(126);
            c.Write();
            std::printf("went on");
        });
        EXPECT_EQ(run.Output, c.Report);
        EXPECT_EQ(run.Status, 5);
        EXPECT_EQ(ReadBytes(name), Pattern());
        EXPECT_EQ(EntryCount(), 1u);
    }
}

// A missing folder makes the file absent at start, and then every write stops the program.
struct MissingDirectoryCase {
    const char* Name;
    void (*Write)();
    const char* Report;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const MissingDirectoryCase& c, std::ostream* out) {
    *out << c.Name;
}

class MissingDirectoryTest : public BoardFileTest,
                             public ::testing::WithParamInterface<MissingDirectoryCase> {};

TEST_P(MissingDirectoryTest, StartsEmptyThenStopsWithCodeThree) {
    const std::string name = Path("gone/board");
    const ChildRun run     = RunInChild([&] {
        StartWith(name);
        std::printf("%s|", AllZero(Board) && AllZero(BackupBoard) ? "empty" : "loaded");
        GetParam().Write();
        std::printf("went on");
    });
    EXPECT_EQ(run.Output, std::string("empty|") + GetParam().Report);
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(EntryCount(), 0u);
}

const MissingDirectoryCase MissingDirectoryCases[] = {
    {"Save",      SaveBoardFile,   "Runtime error 003 at 0000:0110.\r\n"},
    {"WriteBack", WriteBackBackup, "Runtime error 003 at 0000:0210.\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Writes, MissingDirectoryTest, ::testing::ValuesIn(MissingDirectoryCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BoardFileTest, SucceededStepLetsTheProgramGoOn) {
    const ChildRun run = RunInChild([&] {
        StartWith(Path("board"));
        SaveBoardFile();
        StopOnIoError();
        std::printf("went on");
    });
    EXPECT_EQ(run.Output, "went on");
    EXPECT_EQ(run.Status, ChildReturned);
}

} // namespace
