// report_test.cpp -- census --report: the page's files, its plots as XML, each outcome's
// animation the generations run gives, and links that carry the board itself
#include "tests/tools/gifread.h"
#include "tests/tools/toolfixture.h"

#include <zlib.h>

#include <regex>

// Adds to the tool fixture a way to get any generation from the tool itself, as the reference for
// the animations.
class ReportTest : public ToolFolderTest {
protected:
    // The board of generation g of FILE, by life50-board run.
    BoardType Generation(const std::string& file, uint64_t g) {
        // An expectation, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. Every call overwrites g.l50, so the board is loaded at once.
        EXPECT_EQ(Tool({"run", std::to_string(g), file, "g.l50"}).Status, 0);
        return Load("g.l50");
    }
};

// The bytes a base64url text stands for, then unpacked as raw deflate.
static std::vector<uint8_t> Unshared(const std::string& data) {
    // A character's position here is its six-bit value.
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<uint8_t> packed;
    // Bits gathered but not yet written out; held counts those still waiting, in the low end. Four
    // characters make three bytes: 6 bits wait, then 12 give a byte and leave 4, 10 leave 2, 8
    // leave 0. Older bits drift off the top of the unsigned value without harm.
    uint32_t bits = 0;
    int held      = 0;
    for (char ch : data) {
        const size_t digit = digits.find(ch);
        // Any other character, padding included, gives an empty result, which cannot equal a
        // board.
        if (digit == std::string::npos) return {};
        bits = bits << 6 | static_cast<uint32_t>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            // The cast keeps the low eight bits and so drops those already written.
            packed.push_back(static_cast<uint8_t>(bits >> held));
        }
    }
    // Room for more than the 2704 bytes of a board. Data that unpacks to more than this does not
    // reach its end and comes back empty.
    std::vector<uint8_t> bytes(4096);
    z_stream stream{};
    // Negative window bits tell zlib to expect raw deflate, without header or checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
    stream.next_in   = packed.data();
    stream.avail_in  = static_cast<uInt>(packed.size());
    stream.next_out  = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    // One call is enough, as the whole input and all the output space are there from the start.
    const int result = inflate(&stream, Z_FINISH);
    bytes.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? bytes : std::vector<uint8_t>{};
}

// A cell of the field frame at four pixels a cell: white inside when alive, black when not.
static bool FrameCell(const std::vector<uint8_t>& frame, int width, int c, int r) {
    // Cells lie five pixels apart, four inside and one of grid line, and the field starts at index
    // 2. Cell 2 is sampled at pixel 3 and cell 51 at pixel 248, within the 251 pixels of a side.
    const int x = (c - 2) * 5 + 3, y = (r - 2) * 5 + 3; // the middle of its 4 x 4 inside
    return frame[static_cast<size_t>(y) * width + x] != 0;
}

TEST_F(ReportTest, EachOutcomeAnimatedAsRunStepsItAndLinkedWithItsBoard) {
    const ProgramRun census = Tool({"census", "--all", "3x3", "--max", "20000", "--report", "rep",
                                    "--page-url", "https://example.org/life50/index.html"});
    ASSERT_EQ(census.Status, 0) << census.Output;
    const std::string html = ReadText(Path("rep/index.html"));
    ASSERT_FALSE(html.empty());
    // The table as printed, row by row, each with its animation, command and link.
    const std::regex rowPattern(
        "<tr><td>([^<]+)</td><td class=\"n\">([0-9]+)</td>.*?<td>(all:3x3:([0-9]+))<br><code>"
        "life50-board new first.l50 --all 3x3:([0-9]+)</code><br><a href=\"https://example.org/"
        "life50/index.html#share=([A-Za-z0-9_-]+)&amp;name=all-3x3-[0-9]+.l50\">.*?<img src=\""
        "(outcome-[0-9]+.gif)\"");
    // Collected in page order and compared after the loop. If the pattern matched no row, the loop
    // body would not run at all, and that comparison is what fails.
    std::vector<std::string> labels;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), rowPattern);
         it != std::sregex_iterator(); ++it) {
        // Groups: 1 the outcome, 2 its count, 3 the first board's name, 4 the number in that name,
        // 5 the number in the command, 6 the shared data, 7 the animation's file.
        const std::smatch& row = *it;
        labels.push_back(row[1].str() + " " + row[2].str() + " " + row[3].str());
        EXPECT_EQ(row[4], row[5]);
        const std::string file = "first-" + row[4].str() + ".l50";
        // Builds the board with the command the page shows, so the link and the animation are
        // checked against what a reader would get.
        ASSERT_EQ(Tool({"new", file, "--all", "3x3:" + row[4].str()}).Status, 0);
        const BoardType first = Load(file);
        // The link must carry all 2704 cells, 52 x 52, so the ring around the field counts too.
        EXPECT_EQ(Unshared(row[6]), std::vector<uint8_t>(first.Cells, first.Cells + 2704))
            << "the link of " << row[3];

        const Animation gif = ReadAnimation(Path("rep/" + row[7].str()));
        // 50 cells of 5 pixels and one closing grid line.
        ASSERT_EQ(gif.Width, 251) << row[7];
        ASSERT_GE(gif.Frames.size(), 2u) << row[7];
        // Frame g must be generation g. Each check runs the tool anew, so the steps grow: 0 to 8
        // one by one, then 10, 12, 14, 16, 19 and so on.
        for (size_t g = 0; g < gif.Frames.size(); g += 1 + g / 8) {
            const BoardType board = Generation(file, g);
            for (int c = 2; c <= 51; c++)
                for (int r = 2; r <= 51; r++)
                    ASSERT_EQ(FrameCell(gif.Frames[g], gif.Width, c, r), board(c, r) != 0)
                        << row[7] << ", generation " << g << ", cell " << c << ", " << r;
        }
    }
    // The counts add up to 511, one less than the 2^9 fillings of a 3 x 3 box.
    EXPECT_EQ(labels, (std::vector<std::string>{"dies out 11 all:3x3:1", "period 2 8 all:3x3:10",
                                                "no cycle found 492 all:3x3:3"}));
    // A blinker shows its transient and one period; a board with no cycle a hundred generations.
    EXPECT_EQ(ReadAnimation(Path("rep/outcome-2.gif")).Frames.size(), 3u);
    // Generation 0 and the hundred after it.
    EXPECT_EQ(ReadAnimation(Path("rep/outcome-3.gif")).Frames.size(), 101u);
    for (const char* plot : {"rep/transients.svg", "rep/periods.svg"}) {
        // A real XML parser reads the plot: text that is not well formed makes Python exit with an
        // error, caught by the status.
        const ProgramRun parsed = RunProgram(
            "/usr/bin/python3",
            {"-c",
             "import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
             "print(r.tag, len(r.findall('{http://www.w3.org/2000/svg}rect')))",
             Path(plot)},
            {}, Dir);
        EXPECT_EQ(parsed.Status, 0) << plot << ": " << parsed.Output;
        // rfind from position 0 tests for a prefix: the root must be svg in the SVG namespace. The
        // count of rectangles after it is printed but not compared.
        EXPECT_EQ(parsed.Output.rfind("{http://www.w3.org/2000/svg}svg ", 0), 0u) << parsed.Output;
    }
}

// Status 2 is for options that do not go together, among them a page address without a report;
// status 1 is for a folder that cannot be made.
TEST_F(ReportTest, RefusedWhereItCannotGoOrIsWrittenWhole) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"census", "--all", "2x2", "--csv", "--report", "rep"},          2},
        {{"census", "--all", "2x2", "--shard", "1/2", "--report", "rep"}, 2},
        {{"census", "--all", "2x2", "--page-url", "x.html"},              2},
        {{"census", "--all", "2x2", "--report", "plain/rep"},             1},
    };
    // Must exist before the runs, since the last case asks for a folder beneath this file.
    Put("plain", "a file, not a folder");
    for (const auto& [args, status] : cases) {
        const ProgramRun run = Tool(args);
        EXPECT_EQ(run.Status, status) << args.back();
    }
    EXPECT_FALSE(FileExists(Path("rep")));
    EXPECT_EQ(ReadText(Path("plain")), "a file, not a folder");
}

// The report of a census's shards merged is the census's own report, but for the command.
TEST_F(ReportTest, MergedShardsGiveTheWholeCensussReport) {
    const std::vector<std::string> census = {"census", "--soups", "1500", "--density",
                                             "0.2",    "--seed",  "1",    "--box",
                                             "4x4",    "--max",   "2000"};
    // A copy, as the shards below need the same arguments without the report.
    std::vector<std::string> whole        = census;
    whole.insert(whole.end(), {"--report", "whole"});
    ASSERT_EQ(Tool(whole).Status, 0);
    std::vector<std::string> merge = {"census", "--merge"};
    // Out of order on purpose of the check: the merged report must not depend on the order in
    // which the shards are given.
    for (const char* shard : {"2", "1", "3"}) {
        std::vector<std::string> args = census;
        args.insert(args.end(), {"--shard", std::string(shard) + "/3"});
        const ProgramRun run = Tool(args);
        ASSERT_EQ(run.Status, 0);
        // A shard prints its results as CSV, and that output is the file the merge reads.
        Put(std::string("s") + shard + ".csv", run.Output);
        merge.push_back(std::string("s") + shard + ".csv");
    }
    merge.insert(merge.end(), {"--report", "merged"});
    ASSERT_EQ(Tool(merge).Status, 0);
    for (const char* file :
         {"outcome-1.gif", "outcome-2.gif", "outcome-3.gif", "transients.svg", "periods.svg"})
        EXPECT_EQ(ReadBytes(Path(std::string("merged/") + file)),
                  ReadBytes(Path(std::string("whole/") + file)))
            << file;
    // The names stand in the order the loop above added them, so a change there must be made here
    // too.
    const std::string line = "life50-board census --merge s2.csv s1.csv s3.csv --report merged";
    std::string html       = ReadText(Path("merged/index.html"));
    const size_t at        = html.find(line);
    ASSERT_NE(at, std::string::npos);
    // With the command swapped for the whole census's own, the pages must agree to the last byte.
    html.replace(at, line.size(),
                 "life50-board census --soups 1500 --density 0.2 --seed 1 --box 4x4 --max 2000 "
                 "--report whole");
    EXPECT_EQ(html, ReadText(Path("whole/index.html")));
    // Merging is held to the same limits on options as a census that runs its boards.
    EXPECT_EQ(Tool({"census", "--merge", "s1.csv", "--csv", "--report", "r"}).Status, 2);
    EXPECT_EQ(Tool({"census", "--merge", "s1.csv", "--page-url", "x"}).Status, 2);
}
