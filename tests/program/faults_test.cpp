// faults_test.cpp -- the whole program meeting real faults: a full disk, a vanishing file,
// a folder that takes no new files, links, devices, a kill in the first save, a termination
// signal in a long run or in a wait on a pipe
#include "automaton/boardformat.h"
#include "tests/support/child.h"
#include "tests/support/folder.h"
#include "tests/support/play.h"
#include "tests/support/testsupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// What a child does before exec: a file-size limit, another user, standard output full.
enum class ChildSetup { None, FileSizeLimit, Unprivileged, FullOutput };

constexpr char OutputFiller = 'x'; // the bytes that fill standard output's pipe

// Fills the pipe on standard output to the brim, so that the next write waits for a reader.
void FillOutput() {
    const int flags = fcntl(1, F_GETFL);
    if (flags < 0 || fcntl(1, F_SETFL, flags | O_NONBLOCK) != 0) _exit(126);
    const std::string block(4096, OutputFiller);
    while (write(1, block.data(), block.size()) > 0) {
    }
    if (errno != EAGAIN || fcntl(1, F_SETFL, flags) != 0) _exit(126);
}

using Child = ChildProcess;

Child Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, ChildSetup setup) {
    const ChildUser user =
        setup == ChildSetup::Unprivileged ? ChildUser::Unprivileged : ChildUser::Caller;
    return StartInChild(
        [&] {
            if (chdir(dir.c_str()) != 0) _exit(126);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            if (setup == ChildSetup::FileSizeLimit) {
                // Less than a board: the write stops part of the way, as on a full disk.
                const rlimit limit{1000, 1000};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
            }
            if (setup == ChildSetup::FullOutput) FillOutput();
            ExecProgram(argv);
        },
        user);
}

ProgramRun Finish(const Child& child) {
    const ChildRun run = FinishChild(child);
    return {run.Status, run.Output};
}

const std::string PaintCell = ClickCell(7, 9);

// A board with live cells, odd bytes and odd corners, whose ring already mirrors the field's
// edges, so that the program's refresh of the ring leaves it as it is.
Bytes Pattern() {
    Bytes bytes(BoardFileSize);
    for (int i = 0; i < BoardFileSize; ++i) bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? 1 : i % 5);
    for (int i = 1; i <= 50; ++i) {
        bytes[i]           = bytes[52 * 50 + i];
        bytes[52 * 51 + i] = bytes[52 + i];
        bytes[52 * i]      = bytes[52 * i + 50];
        bytes[52 * i + 51] = bytes[52 * i + 1];
    }
    return bytes;
}

class Faults : public FolderTest {
protected:
    void Script(const std::string& text) {
        WriteBytes(Path("play.script"), Bytes(text.begin(), text.end()));
        chmod(Path("play.script").c_str(), 0644);
    }

    ProgramRun Play(const std::string& script, const std::string& board,
                    ChildSetup setup = ChildSetup::None) {
        Script(script);
        return Finish(Start({BinaryPath("life50-scripted"), "play.script", board}, {}, Dir, setup));
    }

    // The names in the folder: a failed replacement must leave no new file behind.
    std::set<std::string> Names(const std::string& dir = "") const {
        const std::vector<std::string> names = Entries(dir);
        return {names.begin(), names.end()};
    }
};

// The write stops part of the way; the old file must come through whole and no new file may
// stay behind, whichever write it was.
struct FullDiskCase {
    const char* Name;
    std::string Script;
    const char* Report;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
    *out << c.Name;
}

class FullDisk : public Faults, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, ReportsCode101AndKeepsTheOldFile) {
    const FullDiskCase& c = GetParam();
    WriteBytes(Path("board.l50"), Pattern());
    Script(c.Script);
    const std::set<std::string> before = Names();
    const ProgramRun run = Finish(Start({BinaryPath("life50-scripted"), "play.script", "board.l50"},
                                        {}, Dir, ChildSetup::FileSizeLimit));
    EXPECT_EQ(run.Output, c.Report);
    EXPECT_EQ(run.Status, 101);
    EXPECT_EQ(ReadBytes(Path("board.l50")), Pattern());
    EXPECT_EQ(Names(), before);
}

INSTANTIATE_TEST_SUITE_P(Writes, FullDisk,
                         ::testing::Values(FullDiskCase{"Save", PaintCell + ClickSave + ClickExit,
                                                        "Runtime error 101 at 0000:0120.\r\n"},
                                           FullDiskCase{"WriteBack", PaintCell + ClickExit,
                                                        "Runtime error 101 at 0000:0220.\r\n"},
                                           FullDiskCase{"WriteBackOnClose", PaintCell + "close\n",
                                                        "Runtime error 101 at 0000:0220.\r\n"}),
                         [](const auto& info) { return std::string(info.param.Name); });

std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start     = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// The file is there for the existence test and gone at the open: the debugger stops the
// program on its way into the open and deletes the file, then lets it go on.
TEST_F(Faults, FileVanishingBeforeTheOpenIsCode2) {
    const std::string gdb = FindOnPath("gdb");
    if (gdb.empty()) GTEST_SKIP() << "gdb is not installed";
    WriteBytes(Path("board.l50"), Pattern());
    Script(ClickExit);
    const std::string commands = "set breakpoint pending on\n"
                                 "break FileOpen\n"
                                 "run play.script board.l50 > out.txt\n"
                                 "shell rm -f board.l50\n"
                                 "continue\n"
                                 "quit $_exitcode\n";
    WriteBytes(Path("gdb.cmds"), Bytes(commands.begin(), commands.end()));
    // The leak checker cannot work under a debugger; it has nothing to say here.
    const ProgramRun debugger =
        Finish(Start({gdb, "-q", "-batch", "-nx", "-x", "gdb.cmds", BinaryPath("life50-scripted")},
                     {"ASAN_OPTIONS=detect_leaks=0"}, Dir, ChildSetup::None));
    if (debugger.Output.find("Breakpoint 1,") == std::string::npos)
        GTEST_SKIP() << "the debugger could not stop the program here:\n" << debugger.Output;
    EXPECT_EQ(ReadText(Path("out.txt")), "Runtime error 002 at 0000:0010.\r\n");
    EXPECT_EQ(debugger.Status, 2) << debugger.Output;
    EXPECT_FALSE(FileExists(Path("board.l50"))) << "nothing may create the file again";
}

// A folder that takes no new files: the replacement cannot be made beside the file, so the
// writable file itself is written, and nothing else appears.
TEST_F(Faults, ReadOnlyFolderWithWritableFileIsWrittenInPlace) {
    const struct {
        const char* Name;
        std::string Script;
        bool Saved;
    } cases[] = {
        {"save",       PaintCell + ClickSave + ClickExit, true },
        {"write-back", PaintCell + ClickExit,             false},
    };
    for (const auto& c : cases) {
        const std::string folder = Path(c.Name);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        WriteBytes(folder + "/board.l50", Pattern());
        ASSERT_EQ(chmod((folder + "/board.l50").c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        struct stat before;
        ASSERT_EQ(stat((folder + "/board.l50").c_str(), &before), 0);
        Script(c.Script);
        const ProgramRun run =
            Finish(Start({BinaryPath("life50-scripted"), "play.script", folder + "/board.l50"}, {},
                         Dir, ChildSetup::Unprivileged));
        EXPECT_EQ(run.Status, 0) << c.Name << ": " << run.Output;
        EXPECT_EQ(run.Output, Farewell) << c.Name;
        Bytes expected = Pattern();
        if (c.Saved) expected[BoardOffset(7, 9)] = 1; // the painted cell
        EXPECT_EQ(ReadBytes(folder + "/board.l50"), expected) << c.Name;
        EXPECT_EQ(Names(folder), std::set<std::string>{"board.l50"}) << c.Name;
        struct stat after;
        ASSERT_EQ(stat((folder + "/board.l50").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.Name << ": the file was replaced, not written";
        chmod(folder.c_str(), 0755);
    }
}

// A save keeps what the file carries: its ACL (a user added with setfacl, and so the group
// bits that are its mask) and an extended attribute, for a board and for the tool's outputs
// that replace a file. A folder's default ACL, which a new file takes, is no part of a file
// that had none.
TEST_F(Faults, SaveKeepsTheAclAndExtendedAttributes) {
    const auto tool = [&](const std::vector<std::string>& args) {
        return RunProgram(args[0], {args.begin() + 1, args.end()}, {}, Dir);
    };
    const auto acl = [&](const std::string& name) {
        return tool({"/usr/bin/getfacl", "--omit-header", "--absolute-names", name}).Output;
    };
    const auto note = [&](const std::string& name) {
        return tool({"/usr/bin/getfattr", "--only-values", "-n", "user.note", name}).Output;
    };
    WriteBytes(Path("probe"), {1});
    if (tool({"/usr/bin/setfattr", "-n", "user.note", "-v", "x", Path("probe")}).Status != 0 ||
        tool({"/usr/bin/setfacl", "-m", "u:nobody:rw", Path("probe")}).Status != 0)
        GTEST_SKIP() << "no ACLs or user attributes here, or no setfacl and setfattr";
    const std::string board = BinaryPath("life50-board");
    const struct {
        const char* What;
        const char* Name;
        std::vector<std::string> Command; // after the file is made and marked; empty: the save
    } cases[] = {
        {"save",       "board.l50", {}                                          },
        {"write-back", "board.l50", {}                                          },
        {"png",        "out.png",   {board, "png", "board.l50", "out.png"}      },
        {"gif",        "out.gif",   {board, "gif", "2", "board.l50", "out.gif"} },
        {"thumbnail",  "out.png",   {board, "thumbnail", "board.l50", "out.png"}},
    };
    for (const auto& c : cases) {
        const std::string name = Path(c.Name);
        WriteBytes(Path("board.l50"), Pattern());
        if (!c.Command.empty()) WriteBytes(name, {1, 2, 3});
        ASSERT_EQ(chmod(name.c_str(), 0640), 0);
        ASSERT_EQ(tool({"/usr/bin/setfacl", "-m", "u:nobody:rw", name}).Status, 0);
        ASSERT_EQ(tool({"/usr/bin/setfattr", "-n", "user.note", "-v", "kept", name}).Status, 0);
        const std::string before = acl(name);
        ASSERT_NE(before.find("user:nobody:rw-"), std::string::npos) << before;
        const ProgramRun run = c.Command.empty() ? Play(std::string(c.What) == "save"
                                                            ? PaintCell + ClickSave + ClickExit
                                                            : PaintCell + ClickExit,
                                                        "board.l50")
                                                 : tool(c.Command);
        EXPECT_EQ(run.Status, 0) << c.What << ": " << run.Output;
        EXPECT_EQ(acl(name), before) << c.What;
        EXPECT_EQ(note(name), "kept") << c.What;
        struct stat info;
        ASSERT_EQ(stat(name.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0660u) << c.What << ": the group bits are the ACL's mask";
    }
    // A plain file in a folder whose default ACL gives nobody access stays plain.
    std::remove(Path("board.l50").c_str());
    WriteBytes(Path("board.l50"), Pattern());
    ASSERT_EQ(chmod(Path("board.l50").c_str(), 0600), 0);
    ASSERT_EQ(tool({"/usr/bin/setfacl", "-d", "-m", "u:nobody:rw", Dir}).Status, 0);
    const ProgramRun run = Play(PaintCell + ClickSave + ClickExit, "board.l50");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(acl(Path("board.l50")), "user::rw-\ngroup::---\nother::---\n\n");
}

// No write bit for anyone is the read-only attribute: root, who passes every permission check,
// is refused the load's open as any other user is, and the file stays as it was.
TEST_F(Faults, ReadOnlyBoardIsRefusedForEveryUser) {
    for (const ChildSetup user : {ChildSetup::None, ChildSetup::Unprivileged}) {
        WriteBytes(Path("board.l50"), Pattern());
        ASSERT_EQ(chmod(Path("board.l50").c_str(), 0444), 0);
        const ProgramRun run = Play(PaintCell + ClickSave + ClickExit, "board.l50", user);
        EXPECT_EQ(run.Output, "Runtime error 005 at 0000:0010.\r\n");
        EXPECT_EQ(run.Status, 5);
        EXPECT_EQ(ReadBytes(Path("board.l50")), Pattern());
        struct stat info;
        ASSERT_EQ(stat(Path("board.l50").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        EXPECT_EQ(Names(), std::set<std::string>({"board.l50", "play.script"}));
        std::remove(Path("board.l50").c_str());
    }
}

// The link is followed for the load and the writes; it stays a link to the same target.
TEST_F(Faults, SymbolicLinkIsFollowedAndStaysALink) {
    const struct {
        const char* Name;
        bool TargetExists;
        std::string Script;
    } cases[] = {
        {"save",            true,  PaintCell + ClickSave + ClickExit},
        {"write-back",      true,  PaintCell + ClickExit            },
        {"dangling create", false, PaintCell + ClickExit            },
    };
    for (const auto& c : cases) {
        const std::string folder = Path(std::string("case-") + c.Name);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((folder + "/data").c_str(), 0755), 0);
        if (c.TargetExists) WriteBytes(folder + "/data/real.l50", Pattern());
        ASSERT_EQ(symlink("data/real.l50", (folder + "/link.l50").c_str()), 0);
        Script(c.Script);
        const ProgramRun run =
            Finish(Start({BinaryPath("life50-scripted"), "play.script", folder + "/link.l50"}, {},
                         Dir, ChildSetup::None));
        EXPECT_EQ(run.Status, 0) << c.Name << ": " << run.Output;
        EXPECT_EQ(run.Output, Farewell) << c.Name;

        struct stat info;
        ASSERT_EQ(lstat((folder + "/link.l50").c_str(), &info), 0) << c.Name;
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.Name << ": the link was replaced";
        EXPECT_EQ(std::filesystem::read_symlink(folder + "/link.l50"), "data/real.l50") << c.Name;
        Bytes expected = c.TargetExists ? Pattern() : Bytes(BoardFileSize, 0);
        if (c.Name == std::string("save")) expected[BoardOffset(7, 9)] = 1;
        EXPECT_EQ(ReadBytes(folder + "/data/real.l50"), expected) << c.Name;
        EXPECT_EQ(Names(folder), std::set<std::string>({"data", "link.l50"})) << c.Name;
        EXPECT_EQ(Names(folder + "/data"), std::set<std::string>{"real.l50"}) << c.Name;
    }
}

// A save of a board with a second name writes the one file both names show: neither name is
// cut from the other, and nothing else appears.
TEST_F(Faults, HardLinkedBoardStaysOneFile) {
    for (const char* script : {"save", "write-back"}) {
        WriteBytes(Path("board.l50"), Pattern());
        ASSERT_EQ(link(Path("board.l50").c_str(), Path("other.l50").c_str()), 0);
        const bool save      = script == std::string("save");
        const ProgramRun run = Play(PaintCell + (save ? ClickSave : "") + ClickExit, "board.l50");
        EXPECT_EQ(run.Status, 0) << script << ": " << run.Output;
        Bytes expected = Pattern();
        if (save) expected[BoardOffset(7, 9)] = 1; // the write-back writes the loaded bytes
        EXPECT_EQ(ReadBytes(Path("board.l50")), expected) << script;
        EXPECT_EQ(ReadBytes(Path("other.l50")), expected) << script;
        struct stat board, other;
        ASSERT_EQ(stat(Path("board.l50").c_str(), &board), 0);
        ASSERT_EQ(stat(Path("other.l50").c_str(), &other), 0);
        EXPECT_EQ(board.st_ino, other.st_ino) << script << ": the link was broken";
        EXPECT_EQ(board.st_nlink, 2u) << script;
        EXPECT_EQ(Names(), std::set<std::string>({"board.l50", "other.l50", "play.script"}))
            << script;
        std::remove(Path("board.l50").c_str());
        std::remove(Path("other.l50").c_str());
    }
}

// Killed at the first name the first save of a new board makes in the folder: the board's
// name shows the whole board or nothing, never a board cut short that the next start refuses.
TEST_F(Faults, KillDuringTheFirstSaveLeavesNoShortBoard) {
    Script(PaintCell + ClickExit);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, Dir.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    const Child child = Start({BinaryPath("life50-scripted"), "play.script", "board.l50"}, {}, Dir,
                              ChildSetup::None);
    ASSERT_GT(child.Pid, 0);
    pollfd event{watch, POLLIN, 0};
    const bool named = poll(&event, 1, 20000) == 1;
    kill(child.Pid, SIGKILL);
    Finish(child);
    close(watch);
    EXPECT_TRUE(named) << "the program named no file";
    if (FileExists(Path("board.l50"))) {
        EXPECT_EQ(ReadBytes(Path("board.l50")).size(), size_t(BoardFileSize));
    }
}

// Devices as the name: one that reads zeroes and refuses every write, and one that is empty.
TEST_F(Faults, DevicesAsTheBoardFile) {
    const struct {
        const char* Device;
        std::string Script;
        const char* Report;
        int Status;
    } cases[] = {
        {"/dev/full", PaintCell + ClickExit,             "Runtime error 101 at 0000:0220.\r\n", 101},
        {"/dev/full", PaintCell + ClickSave + ClickExit, "Runtime error 101 at 0000:0120.\r\n",
         101                                                                                       },
        {"/dev/null", ClickExit,                         "Runtime error 100 at 0000:0020.\r\n", 100},
    };
    for (const auto& c : cases) {
        if (access(c.Device, R_OK | W_OK) != 0) {
            ADD_FAILURE() << c.Device << " is not there to test with";
            continue;
        }
        const ProgramRun run = Play(c.Script, c.Device);
        EXPECT_EQ(run.Output, c.Report) << c.Device;
        EXPECT_EQ(run.Status, c.Status) << c.Device;
        struct stat info;
        ASSERT_EQ(stat(c.Device, &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << c.Device << " must stay a device";
    }
    EXPECT_EQ(Names(), std::set<std::string>{"play.script"});
}

// Generations run on and on with the button held; the signal ends the run as the exit
// button does: the loaded bytes written back, the farewell, status 0. One test a signal, so
// that a system without SIGTERM (Windows: Ctrl+C only) leaves that one out by name.
class TerminationSignal : public Faults, public ::testing::WithParamInterface<int> {};

TEST_P(TerminationSignal, DuringAHeldRunExitsNormally) {
    const int signal = GetParam();
    WriteBytes(Path("board.l50"), Pattern());
    Script(Press(500, 30, 1, 5) + "wait 600\n" + Press(500, 30, 1, 2000000000));
    const std::string trace = Path("trace.log");
    const Child child       = Start({BinaryPath("life50-scripted"), "play.script", "board.l50"},
                                    {"LIFE50_TRACE=" + trace}, Dir, ChildSetup::None);
    ASSERT_GT(child.Pid, 0);
    // Each generation is presented; wait until plenty have been.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Occurrences(ReadText(trace), "present") < 50 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(child.Pid, signal);
    const ProgramRun run = Finish(child);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Farewell);
    EXPECT_EQ(ReadBytes(Path("board.l50")), Pattern()) << "the loaded bytes, written back";
    EXPECT_GE(Occurrences(ReadText(trace), "present"), 50) << "the run was not under way";
    EXPECT_EQ(Names(), std::set<std::string>({"board.l50", "play.script", "trace.log"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// Waits until the child sleeps in the kernel on a pipe (its open or its read, or the write
// when named); false after ten seconds. Where the kernel does not say where a process sleeps, a
// pause stands in.
bool WaitsOnAPipe(pid_t pid, const std::string& call = "pipe") {
    const std::string wchan = "/proc/" + std::to_string(pid) + "/wchan";
    const auto deadline     = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string where;
        std::ifstream(wchan) >> where;
        if (where.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return true;
        }
        if (where.find(call) != std::string::npos || where.find("partner") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits until the child runs the program named (the filling of its output is over); false
// after ten seconds.
bool Runs(pid_t pid, const std::string& program) {
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    const auto deadline   = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        if (std::filesystem::read_symlink(exe, error).filename() == program) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits until no signal is pending for the child any more: it has been taken, and a call it
// ended has come back. False after ten seconds.
bool SignalTaken(pid_t pid) {
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    const auto deadline      = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream lines(status);
        int pending = 0;
        for (std::string line; std::getline(lines, line);) {
            if ((line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) &&
                line.find_first_not_of("0\t", 7) != std::string::npos)
                ++pending;
        }
        if (pending == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Ends the child for a test that would otherwise hang on it; true when it had already ended.
bool EndsBy(const Child& child, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(child.Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == child.Pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child.Pid, SIGKILL);
    return false;
}

// A board that is a pipe with no other end: the load's read, or the write-back's open after a
// load that a writer fed, waits for ever. Either signal ends the wait as it ends the run
// elsewhere, the farewell and status 0, with nothing written; the pipe stays a pipe.
TEST_F(Faults, SignalEndsAWaitOnAPipe) {
    for (const bool fed : {false, true}) {
        for (const int signal : {SIGTERM, SIGINT}) {
            const std::string pipe = Path("board.l50");
            ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
            Script(ClickExit);
            const Child child = Start({BinaryPath("life50-scripted"), "play.script", "board.l50"},
                                      {}, Dir, ChildSetup::None);
            ASSERT_GT(child.Pid, 0);
            if (fed) {
                // The program holds the pipe open for reading and writing; the board goes in.
                int fd              = -1;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
                    fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                ASSERT_GE(fd, 0);
                const Bytes board = Pattern();
                EXPECT_EQ(write(fd, board.data(), board.size()), ssize_t(board.size()));
                close(fd);
            }
            EXPECT_TRUE(WaitsOnAPipe(child.Pid));
            kill(child.Pid, signal);
            const bool ended     = EndsBy(child, std::chrono::seconds(10));
            const ProgramRun run = Finish(child);
            const std::string which =
                std::string(fed ? "write-back" : "load") + ", signal " + std::to_string(signal);
            EXPECT_TRUE(ended) << which << ": the signal did not end the wait";
            EXPECT_EQ(run.Status, 0) << which;
            EXPECT_EQ(run.Output, Farewell) << which;
            struct stat info;
            ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode)) << which;
            EXPECT_EQ(Names(), std::set<std::string>({"board.l50", "play.script"})) << which;
            std::remove(pipe.c_str());
        }
    }
}

// The farewell waits on a full pipe that nobody reads; either signal ends the wait, and the
// line that did not go out is a failed write, reported as such once the pipe is read. (The
// signal's own code is no DOS code a report may name.)
TEST_F(Faults, SignalDuringTheFarewellsWaitIsAFailedWrite) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Script(ClickExit);
        const Child child =
            Start({BinaryPath("life50-scripted"), "play.script"}, {}, Dir, ChildSetup::FullOutput);
        ASSERT_GT(child.Pid, 0);
        EXPECT_TRUE(Runs(child.Pid, "life50-scripted"));
        EXPECT_TRUE(WaitsOnAPipe(child.Pid, "pipe_write"));
        kill(child.Pid, signal);
        // Read only once the write came back: a pipe read at once could still take the line.
        EXPECT_TRUE(SignalTaken(child.Pid));
        const ProgramRun run = Finish(child);
        const size_t filled  = run.Output.find_first_not_of(OutputFiller);
        ASSERT_NE(filled, std::string::npos) << "signal " << signal;
        EXPECT_EQ(run.Output.substr(filled), "Runtime error 162 at 0000:0410.\r\n")
            << "signal " << signal;
        EXPECT_EQ(run.Status, 162) << "signal " << signal;
    }
}

} // namespace
