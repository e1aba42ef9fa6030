// boardformat_test.cpp -- the file's byte order, and whole-file reads and writes on real files
#include "automaton/boardformat.h"

#include "platform/dos/files.h"
#include "tests/support/child.h"
#include "tests/support/folder.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes of a regular file; nothing for a folder or a missing name.
Bytes Contents(const std::string& path) {
    // The check comes first because the path cases below also ask for a folder ("sub") and for
    // names that do not exist. A path that runs through a plain file, such as "plain/board",
    // counts as missing too and gives no bytes.
    return std::filesystem::is_regular_file(path) ? ReadBytes(path) : Bytes{};
}

// A board whose every byte tells where it came from, ring, corners and odd values included.
BoardType Marked() {
    BoardType board;
    for (int c = 1; c <= 52; ++c) {
        // The cast keeps the sum modulo 256: cell (52,52) is 1924 + 572 = 2496, stored as 192.
        // Column and row weigh differently, so swapping them shows: (2,1) holds 85 and (1,2) holds
        // 59. No cell off the diagonal equals its mirror cell, since 26 times the distance between
        // column and row would have to be a multiple of 256.
        for (int r = 1; r <= 52; ++r) board(c, r) = static_cast<uint8_t>(c * 37 + r * 11);
    }
    return board;
}

// The file bytes of Marked(), spelled out from the format: row r, column c at 52(r-1)+(c-1).
Bytes MarkedFile() {
    Bytes bytes(BoardFileSize);
    for (int r = 1; r <= 52; ++r) {
        // Column 2 of row 1 lands at index 1 and column 1 of row 2 at index 52. The index is
        // worked out here without the converters, so that an error in them cannot hide in the
        // expected bytes.
        for (int c = 1; c <= 52; ++c) bytes[52 * (r - 1) + (c - 1)] = uint8_t(c * 37 + r * 11);
    }
    return bytes;
}

bool SameBoard(const BoardType& a, const BoardType& b) {
    return std::memcmp(a.Cells, b.Cells, sizeof a.Cells) == 0;
}

struct OffsetCase {
    int C, R;
    int Offset;
};

TEST(BoardFormat, EachCellHasItsOffset) {
    // Each offset is 52(R-1)+(C-1): the cell (51,51) gives 52*50 + 50 = 2650. The pair (3,2) and
    // (2,3) tells the two directions apart, which the cells on the diagonal cannot do.
    const OffsetCase cases[] = {
        {1,  1,  0   }, // ring corners
        {52, 1,  51  },
        {1,  52, 2652},
        {52, 52, 2703},
        {2,  2,  53  }, // the field's top-left and bottom-right cells
        {51, 51, 2650},
        {3,  2,  54  }, // along a row the column moves one byte
        {2,  3,  105 }, // down a column the row moves 52
    };
    for (const OffsetCase& k : cases) {
        BoardType board{};
        board(k.C, k.R) = 1;
        // The filler 0xEE is neither 0 nor 1, so a byte the conversion leaves unwritten fails the
        // loop below instead of passing as an empty cell.
        Bytes bytes(BoardFileSize, 0xEE);
        BoardToFileBytes(board, bytes.data());
        for (int i = 0; i < BoardFileSize; ++i) {
            // ASSERT ends the test at the first wrong byte; EXPECT could report thousands of them
            // for one mistake.
            ASSERT_EQ(bytes[i], i == k.Offset ? 1 : 0) << "cell " << k.C << "," << k.R;
        }
        Bytes file(BoardFileSize, 0);
        file[k.Offset] = 1;
        BoardType back;
        // The same filler for the way back: a cell that BoardFromFileBytes skips stays 0xEE and
        // differs from the zeroed board.
        std::memset(back.Cells, 0xEE, sizeof back.Cells);
        BoardFromFileBytes(file.data(), back);
        EXPECT_TRUE(SameBoard(back, board)) << "offset " << k.Offset;
    }
}

TEST(BoardFormat, FileIsTheTransposeOfStorage) {
    Bytes bytes(BoardFileSize);
    BoardToFileBytes(Marked(), bytes.data());
    EXPECT_EQ(bytes, MarkedFile());
    const BoardType board = Marked();
    // Reading and writing could share one wrong order and still agree with each other. This shows
    // that the order of Cells in memory is not the order in the file, so a plain block copy cannot
    // replace the converters.
    EXPECT_NE(std::memcmp(bytes.data(), board.Cells, BoardFileSize), 0)
        << "the storage written out as one block would be the transposed file";
    BoardType back{};
    BoardFromFileBytes(bytes.data(), back);
    EXPECT_TRUE(SameBoard(back, board));
}

// A fresh folder that an unprivileged child may enter too.
class BoardPathTest : public FolderTest {};

TEST_F(BoardPathTest, WriteThenReadGivesEveryByteBack) {
    const std::string name = Path("board");
    ASSERT_EQ(WriteBoardPath(name.c_str(), Marked()), 0);
    EXPECT_EQ(ReadBytes(name), MarkedFile());
    BoardType back{};
    ASSERT_EQ(ReadBoardPath(name.c_str(), back), 0);
    EXPECT_TRUE(SameBoard(back, Marked()));
    EXPECT_EQ(Entries(), std::vector<std::string>{"board"});
}

TEST_F(BoardPathTest, OnlyTheFirst2704BytesAreReadAndALongFileIsCut) {
    const std::string name = Path("long");
    Bytes bytes            = MarkedFile();
    // The 500 extra bytes must neither make the read fail nor survive the write. The last
    // comparison includes the length, so a tail of 0x55 left behind the 2704 new bytes would fail
    // it.
    bytes.resize(BoardFileSize + 500, 0x55);
    WriteBytes(name, bytes);
    BoardType board{};
    ASSERT_EQ(ReadBoardPath(name.c_str(), board), 0);
    EXPECT_TRUE(SameBoard(board, Marked()));
    ASSERT_EQ(WriteBoardPath(name.c_str(), board), 0);
    EXPECT_EQ(ReadBytes(name), MarkedFile());
}

struct PathCase {
    const char* Name;
    const char* Path;   // inside the folder
    uint16_t ReadCode;  // ReadBoardPath's result
    uint16_t WriteCode; // WriteBoardPath's result
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.Name;
}

// The folder holds "short" (2703 bytes), "empty", the folder "sub" and the file "plain".
const PathCase PathCases[] = {
    {"MissingFile",      "absent",        IoFileNotFound, 0             },
    {"MissingDirectory", "nowhere/board", IoFileNotFound, IoPathNotFound}, // open: ENOENT is 2
    {"FileOnThePath",    "plain/board",   IoPathNotFound, IoPathNotFound},
    {"Directory",        "sub",           IoAccessDenied, IoAccessDenied},
    {"ShortFile",        "short",         IoReadPastEnd,  0             },
    {"EmptyFile",        "empty",         IoReadPastEnd,  0             },
};

class BoardPathCaseTest : public BoardPathTest, public ::testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        BoardPathTest::SetUp();
        WriteBytes(Path("short"), Bytes(BoardFileSize - 1, 1));
        WriteBytes(Path("empty"), {});
        WriteBytes(Path("plain"), MarkedFile());
        mkdir(Path("sub").c_str(), 0755);
    }
};

TEST_P(BoardPathCaseTest, ReadAndWriteReportTheirCodes) {
    const std::string name = Path(GetParam().Path);
    const Bytes before     = Contents(name);
    // The board starts with known marks because the short file holds 2703 bytes of 1: a read that
    // filled cells before noticing the end would show in the comparison.
    BoardType board        = Marked();
    // The read has to come before the write. Writing creates "absent" and makes "short" and
    // "empty" full boards, after which the expected read codes would no longer apply.
    EXPECT_EQ(ReadBoardPath(name.c_str(), board), GetParam().ReadCode);
    EXPECT_TRUE(SameBoard(board, Marked())) << "a failed read must leave the board alone";
    EXPECT_EQ(Contents(name), before) << "a read must not change the file";

    EXPECT_EQ(WriteBoardPath(name.c_str(), Marked()), GetParam().WriteCode);
    if (GetParam().WriteCode == 0) {
        EXPECT_EQ(ReadBytes(name), MarkedFile());
    }
    const std::vector<std::string> expected = {"empty", "plain", "short", "sub"};
    auto entries                            = Entries();
    // Only the MissingFile case creates this name. Taking it out lets one list serve all the
    // cases, and a leftover temporary file or a created folder "nowhere" still shows.
    std::erase(entries, "absent");
    EXPECT_EQ(entries, expected) << "no new file may be left behind";
}

INSTANTIATE_TEST_SUITE_P(Paths, BoardPathCaseTest, ::testing::ValuesIn(PathCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A read-only board can be looked at, but not replaced, by root as by any other user.
TEST_F(BoardPathTest, ReadOnlyFileIsReadButNotWritten) {
    const std::string name = Path("locked");
    WriteBytes(name, MarkedFile());
    chmod(name.c_str(), 0444);
    // For root the kernel does not enforce the mode bits, and the folder would let the owner put a
    // new file in place of this one. The refusal therefore has to come from a check of the file's
    // own bits, which both users must meet.
    for (const ChildUser user : {ChildUser::Caller, ChildUser::Unprivileged}) {
        const ChildRun run = RunInChild(
            [&] {
                BoardType board{};
                // C++ leaves the order of the two calls open. The output is the same either way,
                // since the refused write changes nothing that the read sees.
                std::printf("%u %u", ReadBoardPath(name.c_str(), board),
                            WriteBoardPath(name.c_str(), BoardType{}));
            },
            user);
        EXPECT_EQ(run.Status, ChildReturned);
        EXPECT_EQ(run.Output, "0 5");
        EXPECT_EQ(ReadBytes(name), MarkedFile());
        EXPECT_EQ(Entries(), std::vector<std::string>{"locked"});
    }
}

TEST_F(BoardPathTest, ReplacementIsANewFileWithTheOldPermissionBits) {
    // With the common umask 022 a new file would get 0644, which is none of these modes, so bits
    // that were not carried over show. 0604 gives others more than the group, and 0755 has execute
    // bits that a new data file would not get by itself.
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        const std::string name = Path("board");
        WriteBytes(name, Bytes(BoardFileSize, 0));
        // The mode is set separately because the one given at creation is cut by the umask.
        chmod(name.c_str(), mode);
        struct stat before;
        ASSERT_EQ(stat(name.c_str(), &before), 0);
        ASSERT_EQ(WriteBoardPath(name.c_str(), Marked()), 0);
        struct stat after;
        ASSERT_EQ(stat(name.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, mode);
        // The inode numbers can be compared because the new file exists beside the old one until
        // the rename, so it cannot have been given the old one's number.
        EXPECT_NE(after.st_ino, before.st_ino) << "the old file is replaced, not rewritten";
        EXPECT_EQ(ReadBytes(name), MarkedFile());
        EXPECT_EQ(Entries(), std::vector<std::string>{"board"});
        unlink(name.c_str());
    }
}

TEST_F(BoardPathTest, NewFileTakesTheUmask) {
    const mode_t old    = umask(027);
    const uint16_t code = WriteBoardPath(Path("new").c_str(), Marked());
    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // otherwise leave the test early and pass 027 on to later tests.
    umask(old);
    ASSERT_EQ(code, 0);
    struct stat info;
    ASSERT_EQ(stat(Path("new").c_str(), &info), 0);
    // A new file asks for 0666, and the umask 027 takes away the group's write bit and all bits of
    // others: 0666 & ~027 = 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(BoardPathTest, LinksAreFollowedAndStayLinks) {
    mkdir(Path("real").c_str(), 0755);
    WriteBytes(Path("real/target"), Bytes(BoardFileSize, 0));
    // A chain of two relative links, from another folder.
    ASSERT_EQ(symlink("real/target", Path("first").c_str()), 0);
    mkdir(Path("other").c_str(), 0755);
    ASSERT_EQ(symlink("../first", Path("other/second").c_str()), 0);

    // Each relative link counts from the folder that holds it: "../first" from "other", then
    // "real/target" from the top folder. Resolving the second from "other" would look for
    // "other/real/target", which does not exist.
    ASSERT_EQ(WriteBoardPath(Path("other/second").c_str(), Marked()), 0);
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report the target, so a link
    // replaced by a file would go unnoticed.
    ASSERT_EQ(lstat(Path("other/second").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat(Path("first").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBytes(Path("real/target")), MarkedFile());
    EXPECT_EQ(std::filesystem::read_symlink(Path("first")).string(), "real/target");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"first", "other", "real"}));
}

TEST_F(BoardPathTest, DanglingLinkGetsItsTargetCreated) {
    ASSERT_EQ(symlink("made", Path("link").c_str()), 0);
    // The link exists but "made" does not. The write must create the file under the target's name,
    // beside the link, and not put a file where the link is.
    ASSERT_EQ(WriteBoardPath(Path("link").c_str(), Marked()), 0);
    struct stat info;
    ASSERT_EQ(lstat(Path("link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBytes(Path("made")), MarkedFile());
}

TEST_F(BoardPathTest, LinkLoopIsAPathError) {
    ASSERT_EQ(symlink("b", Path("a").c_str()), 0);
    ASSERT_EQ(symlink("a", Path("b").c_str()), 0);
    // The links point at each other, so following them never reaches a file. The write has to give
    // up with a code instead of going round for ever.
    EXPECT_EQ(WriteBoardPath(Path("a").c_str(), Marked()), IoPathNotFound);
}

TEST_F(BoardPathTest, PipeIsWrittenInPlace) {
    const std::string name = Path("pipe");
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    Bytes received;
    // Opening a pipe blocks until the other end is opened too, so reader and writer need separate
    // threads.
    std::thread reader([&] { received = ReadBytes(name); });
    const uint16_t code = WriteBoardPath(name.c_str(), Marked());
    // The join comes before any check: it makes the bytes the thread stored visible here, and a
    // test that returned with the thread still joinable would end the program.
    reader.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(received, MarkedFile());
    struct stat info;
    ASSERT_EQ(lstat(name.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "a pipe must never be replaced by a file";
    EXPECT_EQ(Entries(), std::vector<std::string>{"pipe"});
}

TEST_F(BoardPathTest, BoardIsReadFromAPipeThatDeliversItInPieces) {
    const std::string name = Path("pipe");
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    const Bytes bytes = MarkedFile();
    std::thread writer([&] {
        const int fd = open(name.c_str(), O_WRONLY);
        // The 2704 bytes go out as 1000, 1000 and 704. With the pauses between them a single read
        // can return fewer bytes than asked for, so ReadBoardPath must go on reading and not take
        // a short count for the end of the file.
        for (size_t at = 0; at < bytes.size(); at += 1000) {
            const size_t n = std::min<size_t>(1000, bytes.size() - at);
            if (write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n)) break;
            usleep(2000);
        }
        // This close also follows a failed write, so that the reader meets the end of the pipe and
        // does not wait for more.
        close(fd);
    });
    BoardType board{};
    const uint16_t code = ReadBoardPath(name.c_str(), board);
    writer.join();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(SameBoard(board, Marked()));
}

// The file-size limit stands for a full disk: the write fails with EFBIG part of the way.
TEST_F(BoardPathTest, FullDiskLeavesTheOldFileWholeAndNoNewFile) {
    const std::string name = Path("board");
    WriteBytes(name, Bytes(BoardFileSize, 1));
    const ChildRun run = RunInChild([&] {
        // By default this signal kills the process at the limit. Ignored, it lets the write return
        // EFBIG, which the file layer turns into 101.
        signal(SIGXFSZ, SIG_IGN);
        // The limit cuts a board of 2704 bytes after 1000. It is set in a child because it would
        // otherwise hold for the rest of the test program, whose hard limit an ordinary user
        // cannot raise again.
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::printf("%u %u", WriteBoardPath(name.c_str(), Marked()),
                    WriteBoardPath(Path("fresh").c_str(), Marked()));
    });
    EXPECT_EQ(run.Status, ChildReturned);
    EXPECT_EQ(run.Output, "101 101");
    EXPECT_EQ(ReadBytes(name), Bytes(BoardFileSize, 1));
    EXPECT_EQ(Entries(), std::vector<std::string>{"board"});
}

// Pictures go out through the same layer in blocks of at most 65535 bytes: every byte in
// order, the old permission bits kept, and a failure part of the way leaves the old file.
TEST_F(BoardPathTest, WholeFileOfManyBlocksIsWrittenLikeABoard) {
    // This is 196612 bytes: three full blocks and a last one of 7, so both the block boundaries
    // and a short final block are covered.
    Bytes bytes(3 * 65535 + 7);
    // The added block number keeps the blocks apart: they begin with 0, 226, 196 and 166, so
    // blocks swapped or written twice would show.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + i / 65535);
    const std::string name = Path("picture");
    WriteBytes(name, {1, 2, 3});
    ASSERT_EQ(chmod(name.c_str(), 0640), 0);
    ASSERT_EQ(WriteWholeFile(name.c_str(), bytes), 0);
    EXPECT_EQ(ReadBytes(name), bytes);
    struct stat info;
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No bytes to write must still make a file. The existence check after it is needed because
    // empty contents alone might not tell an empty file from a missing one.
    EXPECT_EQ(WriteWholeFile(Path("empty").c_str(), {}), 0);
    EXPECT_TRUE(FileExists(Path("empty")));
    EXPECT_EQ(ReadBytes(Path("empty")), Bytes{});

    const ChildRun run = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000}; // past the first block, short of the whole
        setrlimit(RLIMIT_FSIZE, &limit);
        std::printf("%u", WriteWholeFile(name.c_str(), Bytes(bytes.size(), 9)));
    });
    EXPECT_EQ(run.Output, "101");
    EXPECT_EQ(ReadBytes(name), bytes);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty", "picture"}));
}

TEST_F(BoardPathTest, WritableFileInAClosedDirectoryIsWrittenInPlace) {
    const std::string name = Path("board");
    WriteBytes(name, Bytes(BoardFileSize, 0));
    chmod(name.c_str(), 0666);
    // Without write permission on the folder no new file can be made or renamed there, while 0666
    // still lets the child open the board itself. Root would pass both checks, hence the
    // unprivileged child.
    chmod(Dir.c_str(), 0555);
    const ChildRun run =
        RunInChild([&] { std::printf("%u", WriteBoardPath(name.c_str(), Marked())); },
                   ChildUser::Unprivileged);
    // The permission is given back before the checks, so that the folder can be emptied again
    // however they turn out.
    chmod(Dir.c_str(), 0755);
    EXPECT_EQ(run.Status, ChildReturned);
    EXPECT_EQ(run.Output, "0");
    EXPECT_EQ(ReadBytes(name), MarkedFile());
}

TEST_F(BoardPathTest, NewFileInAClosedDirectoryIsRefused) {
    chmod(Dir.c_str(), 0555);
    const ChildRun run =
        RunInChild([&] { std::printf("%u", WriteBoardPath(Path("board").c_str(), Marked())); },
                   ChildUser::Unprivileged);
    chmod(Dir.c_str(), 0755);
    // With no old file to write in place and no right to create one, nothing is left to try, and
    // the write reports 5.
    EXPECT_EQ(run.Output, "5");
    EXPECT_TRUE(Entries().empty());
}

struct ErrnoCase {
    int Error;
    FileStep Step;
    uint16_t Code;
};

// Failures that a test cannot bring about on a real file: a read-only disk, a device gone.
TEST(FileResults, ErrnoMapsToTheDosCode) {
    // The step matters as well as the error: ENOENT is 2 when opening, where the file itself may
    // be missing, but 3 when creating, where only a folder on the path can be.
    const ErrnoCase cases[] = {
        {ENOENT,  FileStep::Open,   2  },
        {ENOENT,  FileStep::Create, 3  },
        {ENFILE,  FileStep::Open,   4  },
        {ETXTBSY, FileStep::Create, 5  },
        {EDQUOT,  FileStep::Close,  101},
        {EROFS,   FileStep::Create, 150},
        {ENXIO,   FileStep::Open,   152},
        {ENODEV,  FileStep::Open,   152},
        {EIO,     FileStep::Read,   162},
        {EINVAL,  FileStep::Write,  162},
    };
    for (const ErrnoCase& k : cases) {
        EXPECT_EQ(IoResultFromErrno(k.Error, k.Step), k.Code) << std::strerror(k.Error);
    }
}

TEST(FileResults, EveryCodeHasItsOwnText) {
    const uint16_t codes[] = {2, 3, 4, 5, 100, 101, 150, 152, 162};
    std::vector<std::string> texts;
    for (uint16_t code : codes) texts.push_back(IoErrorText(code));
    // std::unique drops only neighbouring duplicates, so equal texts have to be sorted next to
    // each other first. It then returns the end just when no two are the same.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end());
}

} // namespace
