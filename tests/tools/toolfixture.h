// toolfixture.h -- a folder of its own for each test that runs life50-board
#pragma once

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>
#include <png.h>

// Gives a test a temporary folder that lives as long as the test and runs the board tool inside
// it. SetUp makes the folder before the body and TearDown removes it after. Files are written and
// read back by bare name, the same names the tool gets as arguments, because it is started in that
// folder.
class ToolFolderTest : public testing::Test {
protected:
    std::string Dir;
    void SetUp() override {
        Dir = MakeTempDir();
        // A fatal failure here skips the test body, so no path is built from an empty folder name,
        // which would point at the root.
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
        // A failed write leaves only this helper; the calling test goes on.
        ASSERT_EQ(WriteBoardPath(Path(name).c_str(), board), 0);
    }
    BoardType Load(const std::string& name) const {
        BoardType board{};
        EXPECT_EQ(ReadBoardPath(Path(name).c_str(), board), 0) << name;
        return board;
    }
};

// The PNG's pixels as R, G, B, A bytes; empty when it cannot be read.
inline std::vector<uint8_t> ReadRgba(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width  = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}
