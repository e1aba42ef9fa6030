// icon_test.cpp -- life50-board icon: the PNG holds the icon code's pixels, from any pattern
#include "platform/hosts/icon.h"
#include "tests/support/testsupport.h"
#include "tests/tools/toolfixture.h"

#include <gtest/gtest.h>

namespace {

class IconToolTest : public ToolFolderTest {
protected:
    // The sizes are asserted first, so a wrong size is reported as such and ends the helper. The
    // pixels are compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays on a
    // mismatch.
    void ExpectIcon(const std::string& name, const IconCells& cells, int size) const {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels = ReadRgba(Path(name), width, height);
        ASSERT_EQ(width, size);
        ASSERT_EQ(height, size);
        EXPECT_TRUE(pixels == IconPixels(cells, size)) << name << " differs from the icon drawing";
    }
};

TEST_F(IconToolTest, DrawsTheProgramsIconAtEachSize) {
    for (int size : {16, 48, 256}) {
        const std::string name = "life50-" + std::to_string(size) + ".png";
        ASSERT_EQ(Tool({"icon", name, "--size", std::to_string(size)}).Status, 0);
        ExpectIcon(name, ProgramIconCells(), size);
    }
    // Without --size the tool must fall back to WindowIconSize.
    ASSERT_EQ(Tool({"icon", "default.png"}).Status, 0);
    ExpectIcon("default.png", ProgramIconCells(), WindowIconSize);
}

TEST_F(IconToolTest, DrawsAPatternsCellsInstead) {
    // Three rows of one live cell each: the same 1 x 3 cells that are written out by hand below.
    // The size goes in as --size=32 here, the joined form of the option.
    Put("blinker.rle", "x=1,y=3\no$o$o!\n");
    ASSERT_EQ(Tool({"icon", "blinker.png", "--size=32", "--pattern", "blinker.rle"}).Status, 0);
    ExpectIcon("blinker.png",
               IconCells{
                   1, 3, {1, 1, 1}
    },
               32);
}

} // namespace
