// filewrites_test.cpp -- writes that must lose nothing: in place over the old bytes, another
// user's file, hard links, kernel link protections, few free descriptors, extended attributes,
// new files a kill could leave behind and the folder's sync
#include "automaton/boardformat.h"

#include "platform/dos/files.h"
#include "tests/support/child.h"
#include "tests/support/folder.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

bool RecordingSyncs = false;          // fsync below notes what it syncs
std::vector<struct stat> SyncedFiles; // each file or folder synced while it does

} // namespace

// This program's fsync, which the file layer calls: the system's, noting what it syncs.
extern "C" int fsync(int fd) {
    struct stat info {};
    if (RecordingSyncs && fstat(fd, &info) == 0) SyncedFiles.push_back(info);
    return static_cast<int>(syscall(SYS_fsync, fd));
}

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

// Writing in place needs the old bytes read back: another user's file that its writer may
// write but not read is refused with 5 and left as it was, not written without the way back.
TEST_F(FileWrites, FileThatCannotBeReadBackIsNotWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to set up";
    const std::string name = Path("board");
    WriteBytes(name, Counting(BoardFileSize, 7));
    ASSERT_EQ(chmod(name.c_str(), 0222), 0);
    const ChildRun run = WriteInChild(name, Counting(BoardFileSize, 3), ChildUser::Unprivileged);
    EXPECT_EQ(run.Output, "5");
    EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 7));
    EXPECT_EQ(StatOf(name).st_mode & 07777, 0222u);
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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The new file is synced before the rename and the folder after it, so that the new name
// survives a crash as the bytes do: a save's last sync is of the folder.
TEST_F(FileWrites, FolderIsSyncedAfterTheRename) {
    const std::string name = Path("board");
    for (const bool exists : {false, true}) {
        if (exists) WriteBytes(name, Counting(BoardFileSize, 7));
        SyncedFiles.clear();
        RecordingSyncs  = true;
        const auto code = WriteWholeFile(name.c_str(), Counting(BoardFileSize, exists ? 3 : 5));
        RecordingSyncs  = false;
        ASSERT_EQ(code, 0);
        ASSERT_GE(SyncedFiles.size(), 2u) << (exists ? "replacing" : "new file");
        EXPECT_TRUE(SameFile(SyncedFiles.back(), StatOf(Dir)))
            << (exists ? "replacing" : "new file");
        EXPECT_TRUE(SameFile(SyncedFiles[SyncedFiles.size() - 2], StatOf(name)))
            << (exists ? "replacing" : "new file");
    }
}

// A new file's name and the PID read back from it; any other name is none of ours.
TEST(TempFileNames, OnlyNamesOfOursGiveTheirProcess) {
    EXPECT_EQ(TempFileName(4321, 7), ".life50-4321-7.new");
    const struct {
        const char* Name;
        long Owner;
    } cases[] = {
        {".life50-4321-7.new",  4321},
        {".life50-1-0.new",     1   },
        {".life50-4321-.new",   0   },
        {".life50-4321-+7.new", 0   },
        {".life50-4321- 7.new", 0   },
        {".life50-4321--7.new", 0   },
        {".life50-4321-x.new",  0   },
        {".life50-4321-7x.new", 0   },
        {".life50-4321.new",    0   },
        {".life50--7.new",      0   },
        {".life50-0-7.new",     0   },
        {".life50-4321-7.new~", 0   },
        {"life50-4321-7.new",   0   },
        {".life50-.new",        0   },
    };
    for (const auto& c : cases) EXPECT_EQ(TempFileOwner(c.Name), c.Owner) << c.Name;
}

// However few descriptors are free, a save either writes the new bytes whole or leaves the old
// ones: one stopped part of the way (a file-size limit) puts back what it wrote in place, and
// one that can have no descriptor to read the old bytes back writes nothing.
TEST_F(FileWrites, FewFreeDescriptorsNeverLeaveAMixedFile) {
    const std::string name = Path("board");
    const Bytes old = Counting(BoardFileSize, 7), fresh = Counting(BoardFileSize, 3);
    for (const rlim_t files : {4, 5, 6, 7}) {
        for (const rlim_t size : {rlim_t{1024}, RLIM_INFINITY}) {
            WriteBytes(name, old);
            const ChildRun run     = RunInChild([&] {
                signal(SIGXFSZ, SIG_IGN);
                for (int fd = 3; fd < 1024; ++fd) close(fd);
                const rlimit fileSize{size, size}, open{files, files};
                if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0 || setrlimit(RLIMIT_NOFILE, &open) != 0)
                    _exit(126);
                std::printf("%u", unsigned(WriteWholeFile(name.c_str(), fresh)));
            });
            const std::string what = std::to_string(files) + " descriptors, " +
                                     (size == RLIM_INFINITY ? "no limit" : "1024 bytes at most");
            const Bytes now = ReadBytes(name);
            if (size == RLIM_INFINITY && files == 4) {
                EXPECT_EQ(run.Output, "4") << what << ": no descriptor to read the old bytes back";
                EXPECT_TRUE(now == old) << what;
            } else if (size == RLIM_INFINITY) {
                // One descriptor more: no replacement, but room to write in place.
                EXPECT_EQ(run.Output, "0") << what;
                EXPECT_TRUE(now == fresh) << what;
            } else {
                EXPECT_NE(run.Output, "0") << what;
                EXPECT_TRUE(now == old) << what << ": " << run.Output << ", the old bytes are lost";
            }
            EXPECT_EQ(Entries(), std::vector<std::string>{"board"}) << what;
        }
    }
}

// A filter for the calls of a save: O_TMPFILE refused, as file systems without it do, so the
// new file has a name; with killAtTheOwner the process is killed at the fchown that comes
// right after the new file is made.
bool NamedNewFiles(bool killAtTheOwner) {
    constexpr unsigned TmpFileBit   = O_TMPFILE & ~O_DIRECTORY; // O_TMPFILE is this and O_DIRECTORY
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    if (killAtTheOwner) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchown, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    }
    const sock_filter tmpfile[] = {
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, TmpFileBit),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, TmpFileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    filter.insert(filter.end(), std::begin(tmpfile), std::end(tmpfile));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Without O_TMPFILE the new file has a name from its first instant: it is made readable by
// its owner alone, whatever the umask, and only then given the old file's mode.
TEST_F(FileWrites, NewFileIsPrivateFromItsFirstInstant) {
    const std::string name = Path("board");
    WriteBytes(name, Counting(BoardFileSize, 7));
    ASSERT_EQ(chmod(name.c_str(), 0600), 0);
    const ChildRun run = RunInChild([&] {
        umask(0);
        if (!NamedNewFiles(true)) _exit(126);
        FileType file;
        (void)FileCreate(file, name.c_str());
    });
    ASSERT_EQ(run.Status, 128 + SIGSYS);
    const std::vector<std::string> names = Entries();
    ASSERT_EQ(names.size(), 2u);
    const std::string made = names[0] == "board" ? names[1] : names[0];
    EXPECT_GT(TempFileOwner(made.c_str()), 0) << made;
    EXPECT_EQ(StatOf(Path(made)).st_mode & 07777, 0600u) << made;
    EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 7));
}

// Every call nr in this process fails with error, as a filter the kernel applies says.
bool CallFails(long nr, int error) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<uint32_t>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where the new file cannot be given the old one's extended attributes, the save writes the
// file itself, which keeps them.
TEST_F(FileWrites, AttributesThatCannotBeCopiedAreKeptInPlace) {
    const std::string name = Path("board");
    WriteBytes(name, Counting(BoardFileSize, 7));
    const char note[] = "kept";
    if (setxattr(name.c_str(), "user.note", note, 4, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    const ino_t inode  = StatOf(name).st_ino;
    const ChildRun run = RunInChild([&] {
        if (!CallFails(__NR_fsetxattr, EPERM)) _exit(126);
        std::printf("%u", unsigned(WriteWholeFile(name.c_str(), Counting(BoardFileSize, 3))));
    });
    EXPECT_EQ(run.Output, "0");
    EXPECT_TRUE(ReadBytes(name) == Counting(BoardFileSize, 3));
    EXPECT_EQ(StatOf(name).st_ino, inode) << "replaced, and the attribute lost";
    char value[8] = {};
    EXPECT_EQ(getxattr(name.c_str(), "user.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    EXPECT_EQ(Entries(), std::vector<std::string>{"board"});
}

// A copy is made like its source, whatever the umask and whatever the file it replaces had:
// its bytes (more than one block of them), permission bits and extended attributes.
TEST_F(FileWrites, CopyIsMadeLikeItsSource) {
    const std::string source = Path("long.rle"), copy = Path("long.rle~");
    const Bytes bytes = Counting(150000, 7);
    WriteBytes(source, bytes);
    ASSERT_EQ(chmod(source.c_str(), 0640), 0);
    const bool attributes = setxattr(source.c_str(), "user.note", "kept", 4, 0) == 0;
    for (const bool exists : {false, true}) {
        if (exists) {
            WriteBytes(copy, {9});
            ASSERT_EQ(chmod(copy.c_str(), 0666), 0);
        }
        const ChildRun run = RunInChild([&] {
            umask(0);
            std::printf("%u", unsigned(CopyWholeFile(source.c_str(), copy.c_str())));
        });
        const char* what   = exists ? "over an older copy" : "a new copy";
        EXPECT_EQ(run.Output, "0") << what;
        EXPECT_TRUE(ReadBytes(copy) == bytes) << what;
        EXPECT_EQ(StatOf(copy).st_mode & 07777, 0640u) << what;
        char value[8] = {};
        if (attributes) {
            EXPECT_EQ(getxattr(copy.c_str(), "user.note", value, sizeof value), 4) << what;
        }
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"long.rle", "long.rle~"}));
}

// A save's new file under a name of ours, held by a save that runs on: another save beside it
// leaves it, though its PID runs nowhere this process can see (as a PID of another PID
// namespace); once that save is killed, the next save removes it.
TEST_F(FileWrites, StrayOfASaveThatRunsIsKeptWhateverItsPid) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string name = Path("board");
    WriteBytes(name, Counting(BoardFileSize, 7));
    const ChildProcess saving = StartInChild([&] {
        if (!NamedNewFiles(false)) _exit(126);
        FileType file;
        if (FileCreate(file, name.c_str()) != 0) _exit(1);
        std::printf("ready");
        std::fflush(stdout);
        pause();
    });
    ASSERT_GT(saving.Pid, 0);
    struct Killed {
        pid_t Pid;
        ~Killed() { // a failed assertion leaves no save waiting
            if (Pid > 0) kill(Pid, SIGKILL);
        }
    } guard{saving.Pid};
    char ready[5] = {};
    ASSERT_EQ(read(saving.Output, ready, sizeof ready), 5);
    std::vector<std::string> names = Entries();
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(TempFileOwner(names[0].c_str()), saving.Pid) << names[0];
    const std::string other = TempFileName(ended, 0);
    ASSERT_EQ(rename(Path(names[0]).c_str(), Path(other).c_str()), 0);
    const BoardType board = BoardOf(Counting(BoardFileSize, 3));
    EXPECT_EQ(WriteBoardPath(name.c_str(), board), 0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{other, "board"})) << "a running save's file";
    kill(saving.Pid, SIGKILL);
    guard.Pid = 0;
    EXPECT_EQ(FinishChild(saving).Status, 128 + SIGKILL);
    EXPECT_EQ(WriteBoardPath(name.c_str(), board), 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"board"}) << "the killed save's file";
}

// A close that a signal cuts short comes after the bytes are on the disk and in their place:
// the write succeeded, new file or replacement, and the load's close is no fault either.
TEST_F(FileWrites, CloseCutShortBySignalIsNoFailure) {
    for (const bool exists : {false, true}) {
        const std::string name = Path("board");
        std::remove(name.c_str());
        if (exists) WriteBytes(name, Counting(BoardFileSize, 7));
        const ChildRun run = RunInChild([&] {
            if (!CallFails(__NR_close, EINTR)) _exit(126);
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
