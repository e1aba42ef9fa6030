// gif_test.cpp -- life50-board gif read back with giflib: a frame a generation, each the screen
#include "platform/surface/palette.h"
#include "tests/tools/gifread.h"
#include "tests/tools/toolfixture.h"

#include <random>

// A busy field, the ring and its corners set as well, and a byte the screens draw their ways.
static BoardType Soup(unsigned seed) {
    BoardType board{};
    std::mt19937 random(seed);
    for (int r = 1; r <= 52; r++)
        for (int c = 1; c <= 52; c++) board(c, r) = random() % 3 == 0;
    // The random fill could leave these corners dead, so they are set after it.
    board(1, 1) = board(52, 52) = 1;
    board(30, 30)               = 2;
    return board;
}

class GifTest : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        ASSERT_EQ(WriteBoardPath(Path("b.l50").c_str(), Soup(11)), 0);
    }
    // The screen shot of generation g, from life50-board run and png.
    Shot ShotOf(int generation, bool picture) const {
        const std::string board = "g" + std::to_string(generation) + ".l50";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a Shot.
        EXPECT_EQ(Tool({"run", std::to_string(generation), "b.l50", board}).Status, 0);
        std::vector<std::string> args = {"png", board, "g.png"};
        if (picture) args.push_back("--picture");
        EXPECT_EQ(Tool(args).Status, 0);
        // The next call overwrites g.png, so the pixels are read into memory here.
        return ReadShot(Path("g.png"));
    }
};

constexpr int Generations = 12;

TEST_F(GifTest, EachFrameIsTheEditingScreensFieldOfItsGeneration) {
    ASSERT_EQ(Tool({"gif", std::to_string(Generations), "b.l50", "out.gif"}).Status, 0);
    Animation gif = ReadAnimation(Path("out.gif"));
    // Generation 0, the starting board, has a frame too: 13 frames for 12 generations.
    ASSERT_EQ(gif.Frames.size(), size_t(Generations + 1));
    ASSERT_EQ(gif.Width, 451); // the grid from x = 9 to 459, as on the screen
    ASSERT_EQ(gif.Height, 451);
    for (int g = 0; g <= Generations; g++) {
        Shot shot = ShotOf(g, false);
        // A shot that could not be read has Width 0, and At does not check its index, so this must
        // come before the pixel loop.
        ASSERT_EQ(shot.Width, 640);
        for (int y = 0; y < 451; y++)
            for (int x = 0; x < 451; x++)
                ASSERT_EQ(gif.Frames[g][static_cast<size_t>(y) * 451 + x], shot.At(x + 9, y + 9))
                    << "generation " << g << ", pixel " << x << ", " << y;
    }
}

// Scale 2 turns each screen pixel into a 2 x 2 block, so halving the coordinates finds the source:
// (1279, 959) comes from (639, 479).
TEST_F(GifTest, PictureFramesAreThePictureViewOfTheirGeneration) {
    ASSERT_EQ(Tool({"gif", "3", "b.l50", "out.gif", "--picture", "--scale", "2"}).Status, 0);
    Animation gif = ReadAnimation(Path("out.gif"));
    ASSERT_EQ(gif.Frames.size(), 4u);
    ASSERT_EQ(gif.Width, 1280);
    ASSERT_EQ(gif.Height, 960);
    for (int g = 0; g <= 3; g++) {
        Shot shot = ShotOf(g, true);
        for (int y = 0; y < 960; y++)
            for (int x = 0; x < 1280; x++)
                ASSERT_EQ(gif.Frames[g][static_cast<size_t>(y) * 1280 + x], shot.At(x / 2, y / 2))
                    << "generation " << g << ", pixel " << x << ", " << y;
    }
}

// At another scale a cell is S x S of its colour on the screen, each grid line one red pixel.
TEST_F(GifTest, ScaledCellsKeepTheOnePixelRedGrid) {
    for (int scale : {1, 3, 13}) {
        ASSERT_EQ(Tool({"gif", "1", "b.l50", "out.gif", "--scale", std::to_string(scale)}).Status,
                  0);
        Animation gif  = ReadAnimation(Path("out.gif"));
        // Fifty cells of scale pixels and the 51 lines around them: 101, 201 and 701 pixels for
        // the three scales.
        const int side = 50 * scale + 51;
        ASSERT_EQ(gif.Frames.size(), 2u);
        ASSERT_EQ(gif.Width, side);
        Shot shot = ShotOf(1, false);
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                // Lines stand at the multiples of scale + 1; at scale 3 these are 0, 4, 8 and so
                // on up to 200.
                const bool grid = x % (scale + 1) == 0 || y % (scale + 1) == 0;
                // The cell's middle on the screen: cell k's inside is x = 9k + 10 .. 9k + 17.
                const int k = x / (scale + 1), m = y / (scale + 1);
                // At scale 3, x = 5 is in cell 1 and is compared with screen x = 22, inside that
                // cell's 19 to 26. The last line gives k = 50, past the cells, but it is grid and
                // so is not sampled.
                const uint8_t want = grid ? 4 : shot.At(9 * k + 13, 9 * m + 13);
                ASSERT_EQ(gif.Frames[1][static_cast<size_t>(y) * side + x], want)
                    << "scale " << scale << ", pixel " << x << ", " << y;
            }
    }
}

// The delay given is ten times the hundredths stored, with a half rounded up: 40 gives 4 and 45
// gives 5. Without the option it is 10.
TEST_F(GifTest, SixteenColoursLoopingWithTheDelayGiven) {
    const std::pair<const char*, int> delays[] = {
        {nullptr, 10 },
        {"0",     0  },
        {"40",    4  },
        {"45",    5  },
        {"2500",  250},
    };
    for (const auto& [delay, centiseconds] : delays) {
        std::vector<std::string> args = {"gif", "2", "b.l50", "out.gif"};
        if (delay) args.insert(args.end(), {"--delay", delay});
        ASSERT_EQ(Tool(args).Status, 0);
        Animation gif = ReadAnimation(Path("out.gif"));
        ASSERT_EQ(gif.Frames.size(), 3u);
        EXPECT_TRUE(gif.Loops);
        // The delay is stored per frame, so all three have to carry it.
        EXPECT_EQ(gif.Delays, std::vector<int>(3, centiseconds)) << (delay ? delay : "default");
        EXPECT_EQ(gif.Palette, std::vector<uint32_t>(std::begin(PaletteRgb), std::end(PaletteRgb)));
    }
}

// Every generation has its frame, even when nothing changes from one to the next.
TEST_F(GifTest, NoneAndAnEmptyFieldStillGiveAFrameAGeneration) {
    ASSERT_EQ(Tool({"gif", "0", "b.l50", "one.gif"}).Status, 0);
    EXPECT_EQ(ReadAnimation(Path("one.gif")).Frames.size(), 1u);
    ASSERT_EQ(WriteBoardPath(Path("empty.l50").c_str(), BoardType{}), 0);
    ASSERT_EQ(Tool({"gif", "30", "empty.l50", "many.gif"}).Status, 0);
    Animation gif = ReadAnimation(Path("many.gif"));
    ASSERT_EQ(gif.Frames.size(), 31u);
    // Frame 0 stands for the unchanged field; a partial frame still compares equal because the
    // canvas is complete.
    for (const auto& frame : gif.Frames) EXPECT_EQ(frame, gif.Frames[0]);
}
