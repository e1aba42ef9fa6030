// import_test.cpp -- life50-board import of every format, plain and gzip-compressed, cell for cell
#include "tests/tools/toolfixture.h"

#include <zlib.h>

#include <set>

#include <ostream>

// One gzip member, as the gzip program writes it.
static std::string Gzip(const std::string& text) {
    // Zeroed so that zlib finds null allocator pointers and uses its own allocation functions.
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer in place of its own
    // format.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound depends on the settings just made, so it is taken after deflateInit2. With that
    // much room a single deflate call with Z_FINISH reaches the end of the stream.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    // The cast only satisfies the field's type; deflate does not write to its input.
    stream.next_in   = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in  = static_cast<uInt>(text.size());
    stream.next_out  = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case. Left in place, its unused zeros would look like
    // padding after the member.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

using Cells = std::set<std::pair<int, int>>; // readout (column, row) of the live cells

// Every field cell alive exactly where expected, and nothing but zeros elsewhere.
static void ExpectLiveCells(const BoardType& board, const Cells& expected) {
    // The loops take in the ring as well, readout 0 and 51, where no case expects a live cell, so
    // an import that writes there fails.
    for (int r = 1; r <= 52; r++)
        for (int c = 1; c <= 52; c++) {
            // A board index is the readout plus one: readout (25, 24) is board(26, 25).
            const bool live = expected.count({c - 1, r - 1}) > 0;
            ASSERT_EQ(board(c, r), live ? 1 : 0) << "readout column " << c - 1 << ", row " << r - 1;
        }
}

// Name also becomes part of the test's name, so it may hold letters and digits only.
struct ImportCase {
    const char* Name;
    const char* Text;
    Cells Live;
};

// Test lists and failures show the case, not its bytes.
void PrintTo(const ImportCase& c, std::ostream* out) {
    *out << c.Name;
}

// The centred 3 x 3 box starts at column 24, row 24; a Life 1.05 or 1.06 origin goes to
// column 26, row 26.
static const Cells SCentred = {
    {25, 24},
    {26, 24},
    {24, 25},
    {25, 25},
    {25, 26}
};
// The same five cells as SCentred, one column and one row further on: the shape's middle is 0 0 in
// the files and lands on (26, 26).
static const Cells SAtOrigin = {
    {26, 25},
    {27, 25},
    {25, 26},
    {26, 26},
    {26, 27}
};

// name                 text                                                 live cells
static const ImportCase ImportCases[] = {
    {"RleBo",            "#N S\nx = 3, y = 3, rule = B3/S23\nb2o$2o$bo!\n", SCentred                                                              },
    {"RleStateLetters",  "x = 3, y = 3, rule = B3/S23\n.2A$2A$.A!\n",       SCentred                                                              },
    {"CellsO",           "!Name: S\n.OO\nOO.\n.O.\n",                       SCentred                                                              },
    {"CellsStar",        ".**\n**.\n.*.\n",                                 SCentred                                                              },
    {"Bom",              "\xEF\xBB\xBF.**\n**.\n.*.\n",                     SCentred                                                              },
    {"Life105",          "#Life 1.05\n#D S\n#N\n#P -1 -1\n.**\n**.\n.*.\n", SAtOrigin                                                             },
    {"Life106",          "#Life 1.06\n0 -1\n1 -1\n-1 0\n0 0\n0 1\n",        SAtOrigin                                                             },
    {"Life105TwoBlocks",
     "#Life 1.05\n#R 23/3\n#P -10 -5\n**\n**\n#P 5 3\n*\n*\n*\n",           {{16, 21}, {17, 21}, {16, 22}, {17, 22}, {31, 29}, {31, 30}, {31, 31}}},
    {"Life106FarAway",   "#Life 1.06\n100 100\n101 100\n102 100\n",         {{24, 25}, {25, 25}, {26, 25}}                                        },
    {"RleGapsKept",      "x = 5, y = 4\n$2bo$4bo!\n",                       {{25, 25}, {27, 26}}                                                  },
};

class ImportTest : public ToolFolderTest,
                   public testing::WithParamInterface<std::tuple<ImportCase, bool>> {};

// Each case runs plain and packed and must give the same cells. An origin that fits is kept, so
// -10 -5 lands on (16, 21). Life106FarAway would land outside the field, so its 3 x 1 box is
// centred instead, starting at column 24, row 25.
TEST_P(ImportTest, PlacesEveryCellExactly) {
    const auto& [test, packed] = GetParam();
    // The name has no extension, so the format and the compression must be found from the
    // contents.
    Put("pattern", packed ? Gzip(test.Text) : std::string(test.Text));
    ProgramRun run = Tool({"import", "pattern", "b.l50"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    ExpectLiveCells(Load("b.l50"), test.Live);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportTest,
                         testing::Combine(testing::ValuesIn(ImportCases), testing::Bool()),
                         [](const auto& info) {
                             // Both values go into the name, as in RleBo and RleBoGzip, because
                             // test names within a suite must be unique.
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "Gzip" : "");
                         });

// Members one after another, and the zero bytes some archivers pad the last one with.
TEST_F(ToolFolderTest, GzipOfSeveralMembersAndPaddingIsReadWhole) {
    // The cut falls between two rows, so a reader that stopped after the first member would be
    // left without the end mark.
    const std::string head = Gzip("x = 3, y = 3\nb2o$"), tail = Gzip("2o$bo!\n");
    const std::string whole                           = Gzip("x = 3, y = 3\nb2o$2o$bo!\n");
    const std::pair<const char*, std::string> files[] = {
        {"two.rle.gz",                 head + tail},
        { "padded.rle.gz",     whole + std::string(512,       '\0')},
        { "two-padded.rle.gz", head + tail + std::string(1,       '\0')},
    };
    for (const auto& [name, bytes] : files) {
        Put(name, bytes);
        ASSERT_EQ(Tool({"import", name, "b.l50", "--force"}).Status, 0) << name;
        ExpectLiveCells(Load("b.l50"), SCentred);
        // Removed so that the next file cannot pass on the board this one wrote.
        RemoveTree(Path("b.l50"));
    }
}

// The three empty patterns are well formed but hold no live cell, and import refuses them just as
// it does the damaged files.
TEST_F(ToolFolderTest, DamagedGzipAndEmptyPatternsWriteNothing) {
    std::string cut = Gzip("x = 3, y = 3\nb2o$2o$bo!\n");
    // A gzip member ends with an eight-byte trailer of checksum and length. Cutting six bytes
    // leaves the pattern's data whole and only the trailer incomplete.
    cut.resize(cut.size() - 6);
    Put("cut.gz", cut);
    Put("empty.rle", "x = 3, y = 3\n!\n");
    Put("empty.lif", "#Life 1.06\n");
    Put("empty.gz", Gzip("!Name: nothing\n...\n"));
    // Zero bytes after a member are padding, but other bytes behind them make the file damaged.
    Put("junk.gz", Gzip("x = 3, y = 3\nb2o$2o$bo!\n") + std::string(4, '\0') + "junk");
    for (const char* name : {"cut.gz", "empty.rle", "empty.lif", "empty.gz", "junk.gz"}) {
        EXPECT_EQ(Tool({"import", name, "b.l50"}).Status, 1) << name;
        // The failure must come before the output file is created, or leave none behind.
        EXPECT_FALSE(FileExists(Path("b.l50"))) << name;
    }
}
