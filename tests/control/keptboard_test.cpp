// keptboard_test.cpp -- the board a desktop start runs on: the last used in the data folder
#include "control/keptboard.h"
#include "platform/dos/datafolder.h"
#include "tests/support/testsupport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FreedesktopRuleFromItsTwoSettings) {
    const struct {
        const char* DataHome;
        const char* Home;
        const char* Expected;
    } cases[] = {
        {"/d",       "/h",    "/d/life50/"             },
        {"/d/",      "/h",    "/d/life50/"             },
        {nullptr,    "/h",    "/h/.local/share/life50/"},
        {"",         "/h/",   "/h/.local/share/life50/"},
        {"relative", "/h",    "/h/.local/share/life50/"}, // ignored, as the rule says
        {"/",        "/h",    "/life50/"               },
        {nullptr,    nullptr, ""                       },
        {"rel",      "rel",   ""                       },
    };
    for (const auto& c : cases)
        EXPECT_EQ(XdgDataFolder(c.DataHome, c.Home), c.Expected)
            << (c.DataHome ? c.DataHome : "(unset)") << " " << (c.Home ? c.Home : "(unset)");
}

class KeptBoard : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeTempDir() + "/"; }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        RemoveTree(Dir);
    }

    // A file written seconds ago.
    void Put(const std::string& name, int secondsAgo) {
        WriteBytes(Dir + name, {1});
        fs::last_write_time(Dir + name,
                            fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    std::string Dir;
};

TEST_F(KeptBoard, TheBoardWrittenLastElseBoardL50) {
    EXPECT_EQ(KeptBoardIn(Dir), Dir + "board.l50");
    EXPECT_EQ(KeptBoardIn(Dir + "missing/"), Dir + "missing/board.l50");
    Put("notes.txt", 0); // not a board's name
    Put(".l50", 0);
    EXPECT_EQ(KeptBoardIn(Dir), Dir + "board.l50");
    Put("old.l50", 30);
    Put("glider.l50", 20);
    EXPECT_EQ(KeptBoardIn(Dir), Dir + "glider.l50");
    fs::create_directory(Dir + "folder.l50"); // a folder is no board, however new
    Put("board.l50", 40);
    EXPECT_EQ(KeptBoardIn(Dir), Dir + "glider.l50");
    Put("another.l50", 20);
    fs::last_write_time(Dir + "another.l50", fs::last_write_time(Dir + "glider.l50"));
    EXPECT_EQ(KeptBoardIn(Dir), Dir + "another.l50"); // the same time: the first by name
}

TEST_F(KeptBoard, TheFolderIsMadeForItsUserAlone) {
    setenv("XDG_DATA_HOME", (Dir + "data/share").c_str(), 1);
    std::string reason;
    EXPECT_EQ(::KeptBoard(reason), Dir + "data/share/life50/board.l50");
    EXPECT_EQ(reason, "");
    for (const char* level : {"data", "data/share", "data/share/life50"}) {
        struct stat info {};
        ASSERT_EQ(stat((Dir + level).c_str(), &info), 0) << level;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
    }
    // A file where the folder would be: no kept board, and the reason names it.
    WriteBytes(Dir + "file", {1});
    setenv("XDG_DATA_HOME", (Dir + "file").c_str(), 1);
    EXPECT_EQ(::KeptBoard(reason), "");
    EXPECT_NE(reason.find(Dir + "file/life50"), std::string::npos) << reason;
}

} // namespace
