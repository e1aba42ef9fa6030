// filewrites_test.cpp -- writes that must lose nothing: in place over the old bytes, another
// user's file, hard links, kernel link protections, new files a kill could leave behind
#include "automaton/boardformat.h"

#include "platform/dos/files.h"
#include "tests/support/child.h"
#include "tests/support/folder.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Counting(size_t size, int step) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * step + i / 251);
    return bytes;
}

BoardType BoardOf(const Bytes& bytes) {
    BoardType board{};
    BoardFromFileBytes(bytes.data(), board);
    return board;
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

class FileWrites : public FolderTest {};

// The write as a child, the result code on its standard output.
ChildRun WriteInChild(const std::string& name, const Bytes& bytes, ChildUser user,
                      rlim_t sizeLimit = RLIM_INFINITY) {
    return RunInChild(
        [&] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
            const uint16_t code = bytes.size() == BoardFileSize
                                      ? WriteBoardPath(name.c_str(), BoardOf(bytes))
                                      : WriteWholeFile(name.c_str(), bytes);
            std::printf("%u", unsigned(code));
        },
        user);
}

// A folder that takes no new files makes the write go in place. A write that fails part of the
// way (a file-size limit: none at all, or a part) leaves every old byte and the old length.
TEST_F(FileWrites, FailedWriteInPlaceLeavesTheOldBytes) {
    const struct {
        const char* Name;
        size_t OldSize;
        size_t NewSize;
        rlim_t Limit;
    } cases[] = {
        {"board, nothing written", BoardFileSize, BoardFileSize, 0     },
        {"board, 1024 bytes",      BoardFileSize, BoardFileSize, 1024  },
        {"longer file, a board",   40000,         BoardFileSize, 1024  },
        {"picture over a shorter", 70000,         150000,        100000},
        {"picture over a longer",  150000,        70000,         1024  },
    };
    const std::string folder = Path("closed");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string name = folder + "/file";
    for (const auto& c : cases) {
        const Bytes old = Counting(c.OldSize, 7);
        WriteBytes(name, old);
        ASSERT_EQ(chmod(name.c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const ino_t inode = StatOf(name).st_ino;
        const ChildRun run =
            WriteInChild(name, Counting(c.NewSize, 3), ChildUser::Unprivileged, c.Limit);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        EXPECT_EQ(run.Output, "101") << c.Name;
        EXPECT_TRUE(ReadBytes(name) == old) << c.Name << ": the old bytes are lost";
        EXPECT_EQ(StatOf(name).st_ino, inode) << c.Name;
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"file"}) << c.Name;
    }
}

// In place and successful: the new bytes, then a longer old file cut to them.
TEST_F(FileWrites, WriteInPlaceCutsALongerFileAfterTheNewBytes) {
    const std::string folder = Path("closed");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string name = folder + "/file";
    for (const size_t size : {size_t{40000}, size_t{100}}) {
        WriteBytes(name, Counting(size, 7));
        ASSERT_EQ(chmod(name.c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const ChildRun run =
            WriteInChild(name, Counting(BoardFileSize, 3), ChildUser::Unprivileged);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        EXPECT_EQ(run.Output, "0") << size;
        EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 3)) << size;
    }
}

// A replacement by rename would break the link: the other name would keep the old bytes.
TEST_F(FileWrites, HardLinkedFileIsWrittenInPlace) {
    WriteBytes(Path("board"), Counting(BoardFileSize, 7));
    ASSERT_EQ(link(Path("board").c_str(), Path("other").c_str()), 0);
    for (const ChildUser user : {ChildUser::Caller, ChildUser::Unprivileged}) {
        ASSERT_EQ(chmod(Path("board").c_str(), 0666), 0);
        ASSERT_EQ(chmod(Dir.c_str(), 0777), 0);
        const Bytes bytes  = Counting(BoardFileSize, user == ChildUser::Caller ? 3 : 5);
        const ChildRun run = WriteInChild(Path("board"), bytes, user);
        EXPECT_EQ(run.Output, "0");
        EXPECT_TRUE(ReadBytes(Path("other")) == bytes) << "the other name lost the save";
        EXPECT_EQ(StatOf(Path("board")).st_ino, StatOf(Path("other")).st_ino);
        EXPECT_EQ(StatOf(Path("board")).st_nlink, 2u);
    }
}

// Another user's file that we may write: a rename would make it ours. As root the owner is
// handed back, so a replacement keeps it too.
TEST_F(FileWrites, OwnerOfTheFileIsKept) {
    if (geteuid() != 0) GTEST_SKIP() << "files of two users need root to set up";
    ASSERT_EQ(chmod(Dir.c_str(), 0777), 0);
    const struct {
        const char* Name;
        uid_t Owner;
        gid_t Group;
        mode_t Mode;
        ChildUser Writer;
    } cases[] = {
        {"root's group-writable file, saved by nobody", 0,        NobodyId, 0664, ChildUser::Unprivileged},
        {"nobody's file, saved by root",                NobodyId, NobodyId, 0600, ChildUser::Caller      },
    };
    for (const auto& c : cases) {
        const std::string name = Path("board");
        WriteBytes(name, Counting(BoardFileSize, 7));
        ASSERT_EQ(chown(name.c_str(), c.Owner, c.Group), 0);
        ASSERT_EQ(chmod(name.c_str(), c.Mode), 0);
        const ChildRun run = WriteInChild(name, Counting(BoardFileSize, 3), c.Writer);
        EXPECT_EQ(run.Output, "0") << c.Name;
        EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 3)) << c.Name;
        const struct stat info = StatOf(name);
        EXPECT_EQ(info.st_uid, c.Owner) << c.Name;
        EXPECT_EQ(info.st_gid, c.Group) << c.Name;
        EXPECT_EQ(info.st_mode & 07777, c.Mode) << c.Name;
        std::remove(name.c_str());
    }
}

// In a sticky folder anyone may write, the kernel refuses to follow a link of another user
// (fs.protected_symlinks): root's save through it is refused as the open would be, and the
// file it points at stays as it was.
TEST_F(FileWrites, KernelLinkProtectionHoldsForTheSave) {
    if (ReadText("/proc/sys/fs/protected_symlinks") != "1\n")
        GTEST_SKIP() << "fs.protected_symlinks is off";
    if (geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to set up";
    const std::string shared = Path("shared"), secret = Path("secret");
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    WriteBytes(secret, Counting(BoardFileSize, 7));
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    const std::string link = shared + "/board.l50";
    ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), NobodyId, NobodyId), 0);
    const ChildRun run = WriteInChild(link, Counting(BoardFileSize, 3), ChildUser::Caller);
    EXPECT_EQ(run.Output, "5");
    EXPECT_TRUE(ReadBytes(secret) == Counting(BoardFileSize, 7));
    EXPECT_EQ(StatOf(secret).st_mode & 07777, 0600u);
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
}

// Until the close the new file has no name: a process killed before it leaves nothing.
TEST_F(FileWrites, SaveKilledBeforeItsCloseLeavesNoFile) {
    for (const bool exists : {true, false}) {
        const std::string name = Path("board");
        std::remove(name.c_str());
        if (exists) WriteBytes(name, Counting(BoardFileSize, 7));
        const ChildRun run = RunInChild([&] {
            FileType file;
            const Bytes bytes = Counting(BoardFileSize, 3);
            if (FileCreate(file, name.c_str()) != 0) _exit(1);
            if (FileBlockWrite(file, bytes.data(), BoardFileSize) != 0) _exit(2);
            _exit(9); // as a kill during the flush
        });
        EXPECT_EQ(run.Status, 9);
        EXPECT_EQ(Entries(Dir),
                  exists ? std::vector<std::string>{"board"} : std::vector<std::string>{})
            << (exists ? "replacing" : "new file");
        if (exists) {
            EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 7));
        }
    }
}

// New files that killed saves left (where a file system gives new files no nameless start) go
// at the next save in the folder: the saving user's own of processes that no longer run,
// nothing else; root too leaves another user's.
TEST_F(FileWrites, StrayNewFilesOfEndedProcessesAreRemovedAtTheNextSave) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string gone        = ".life50-" + std::to_string(ended) + "-3.new";
    std::vector<std::string> kept = {
        ".life50-1-0.new",                                // pid 1 runs
        ".life50-" + std::to_string(getpid()) + "-0.new", // so do we
        ".life50-" + std::to_string(ended) + "-x.new",    // not a name of ours
        ".life50-" + std::to_string(ended) + "-3.new.keep",
    };
    WriteBytes(Path(gone), {1, 2});
    for (const std::string& name : kept) WriteBytes(Path(name), {1, 2});
    if (geteuid() == 0) {
        const std::string others = ".life50-" + std::to_string(ended) + "-4.new";
        WriteBytes(Path(others), {1, 2});
        ASSERT_EQ(chown(Path(others).c_str(), NobodyId, NobodyId), 0);
        kept.push_back(others);
    }
    ASSERT_EQ(WriteBoardPath(Path("board").c_str(), BoardOf(Counting(BoardFileSize, 3))), 0);
    std::vector<std::string> expected = kept;
    expected.push_back("board");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(Dir), expected);
}

// Every close in this process cut short by a signal, as a filter the kernel applies says.
bool CloseCutShort() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINTR),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A close that a signal cuts short comes after the bytes are on the disk and in their place:
// the write succeeded, new file or replacement, and the load's close is no fault either.
TEST_F(FileWrites, CloseCutShortBySignalIsNoFailure) {
    for (const bool exists : {false, true}) {
        const std::string name = Path("board");
        std::remove(name.c_str());
        if (exists) WriteBytes(name, Counting(BoardFileSize, 7));
        const ChildRun run = RunInChild([&] {
            if (!CloseCutShort()) _exit(126);
            const Bytes bytes = Counting(BoardFileSize, 3);
            FileType file;
            uint8_t back[BoardFileSize];
            std::printf("%u", unsigned(WriteWholeFile(name.c_str(), bytes)));
            std::printf(" %u", unsigned(FileOpenReadOnly(file, name.c_str())));
            std::printf(" %u", unsigned(FileBlockRead(file, back, BoardFileSize)));
            std::printf(" %u", unsigned(FileClose(file)));
            std::fflush(stdout);
            _exit(0);
        });
        EXPECT_EQ(run.Status, 0) << (exists ? "replacing" : "new file");
        EXPECT_EQ(run.Output, "0 0 0 0") << (exists ? "replacing" : "new file");
        EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 3));
        EXPECT_EQ(Entries(Dir), std::vector<std::string>{"board"});
    }
}

} // namespace
