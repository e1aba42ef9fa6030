// toolfixture.h -- a folder of its own for each test that runs life50-board
#pragma once

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

// Gives each test a temporary directory, made before its body and removed after it, in which the
// helpers write, save and load files and which is handed to every run of the tool.
class ToolFolderTest : public testing::Test {
protected:
    std::string Dir;
    void SetUp() override {
        Dir = MakeTempDir();
        // An empty Dir would make Path give names at the file system's root; this fatal failure
        // skips the test body.
        ASSERT_FALSE(Dir.empty());
    }
    void TearDown() override { RemoveTree(Dir); }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    ProgramRun Tool(const std::vector<std::string>& args) const {
        return RunProgram(LIFE50_BOARD_TOOL, args, {}, Dir);
    }
    void Put(const std::string& name, const std::string& bytes) const {
        WriteBytes(Path(name), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void Save(const std::string& name, const BoardType& board) const {
        ASSERT_EQ(WriteBoardPath(Path(name).c_str(), board), 0);
    }
    BoardType Load(const std::string& name) const {
        // Not an ASSERT, which cannot stand in a function that returns a value.
        BoardType board{};
        EXPECT_EQ(ReadBoardPath(Path(name).c_str(), board), 0) << name;
        return board;
    }
};
