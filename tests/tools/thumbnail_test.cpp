// thumbnail_test.cpp -- life50-board thumbnail: the field scaled to the size a file manager asks
#include "tests/tools/toolfixture.h"
#include "tools/board/thumbnail.h"

#include <gtest/gtest.h>

namespace {

bool White(const std::vector<uint8_t>& pixels, int size, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * size + x) * 4;
    EXPECT_EQ(pixels[at + 3], 255) << "not opaque at " << x << ", " << y;
    return pixels[at] == 255 && pixels[at + 1] == 255 && pixels[at + 2] == 255;
}

// The top-left and bottom-right cells alive; a 2 beside the first, and the ring, are not.
BoardType Corners() {
    BoardType board{};
    board(2, 2)   = CellLive;
    board(51, 51) = CellLive;
    board(3, 2)   = 2;
    for (int i = 1; i <= BoardSize; i++) board(1, i) = board(i, BoardSize) = CellLive;
    return board;
}

TEST(Thumbnail, EachPixelShowsTheCellsUnderItAtAnySize) {
    // size, then the pixels each live corner cell covers along a side
    const struct {
        int Size, Covered;
    } cases[] = {
        {50,  1},
        {100, 2},
        {128, 3}, // 2.56 pixels a cell: the first cell reaches into pixel 2
        {256, 6},
        {25,  1}, // two cells a pixel
        {16,  1},
    };
    const BoardType board = Corners();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.Size);
        const std::vector<uint8_t> pixels = ThumbnailPixels(board, c.Size);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(c.Size) * c.Size * 4);
        int white = 0;
        for (int y = 0; y < c.Size; y++)
            for (int x = 0; x < c.Size; x++) white += White(pixels, c.Size, x, y);
        EXPECT_EQ(white, 2 * c.Covered * c.Covered);
        EXPECT_TRUE(White(pixels, c.Size, 0, 0));
        EXPECT_TRUE(White(pixels, c.Size, c.Size - 1, c.Size - 1));
        EXPECT_FALSE(White(pixels, c.Size, c.Covered, 0)) << "the 2 beside it drawn alive";
    }
    EXPECT_TRUE(White(ThumbnailPixels(board, 1), 1, 0, 0)) << "one pixel holds every cell";
    for (uint8_t level : ThumbnailPixels(BoardType{}, 16)) EXPECT_TRUE(level == 0 || level == 255);
}

class ThumbnailToolTest : public ToolFolderTest {};

TEST_F(ThumbnailToolTest, WritesThePngOfTheSizeAskedThroughTheFileLayer) {
    Save("corners.l50", Corners());
    for (int size : {128, 256, 7}) {
        ASSERT_EQ(
            Tool({"thumbnail", "corners.l50", "t.png", "--size", std::to_string(size)}).Status, 0);
        int width = 0, height = 0;
        const std::vector<uint8_t> pixels = ReadRgba(Path("t.png"), width, height);
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        EXPECT_TRUE(pixels == ThumbnailPixels(Corners(), size)) << size;
    }
    ASSERT_EQ(Tool({"thumbnail", "corners.l50", "default.png"}).Status, 0);
    int width = 0, height = 0;
    ReadRgba(Path("default.png"), width, height);
    EXPECT_EQ(width, ThumbnailSizeDefault);

    // A board that cannot be read leaves the old picture whole; a size out of range is a usage
    // error.
    Put("short.l50", "0101");
    const ProgramRun shortRun = Tool({"thumbnail", "short.l50", "t.png"});
    EXPECT_EQ(shortRun.Status, 1);
    ReadRgba(Path("t.png"), width, height);
    EXPECT_EQ(width, 7) << "a failed thumbnail replaced the old one";
    for (const char* size : {"0", "1025", "x"})
        EXPECT_EQ(Tool({"thumbnail", "corners.l50", "u.png", "--size", size}).Status, 2) << size;
    EXPECT_FALSE(FileExists(Path("u.png")));
}

TEST_F(ThumbnailToolTest, RefusesAFileOfAnotherSizeThanABoardAndWritesNothing) {
    // A pattern or a picture named .l50: life50 would read its first 2704 bytes, but a
    // thumbnail of them would show noise (or a black square) as the file's picture.
    const std::string board(BoardFileSize, '\1');
    for (const std::string& bytes : {std::string(BoardFileSize + 1, '\1'), board + "x = 3, y = 3\n",
                                     std::string(3 * BoardFileSize, 'o')}) {
        Put("other.l50", bytes);
        const ProgramRun run = Tool({"thumbnail", "other.l50", "t.png"});
        EXPECT_EQ(run.Status, 1) << bytes.size();
        EXPECT_FALSE(FileExists(Path("t.png"))) << bytes.size();
    }
    Put("board.l50", board);
    EXPECT_EQ(Tool({"thumbnail", "board.l50", "t.png"}).Status, 0);
}

} // namespace
