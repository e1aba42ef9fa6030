// report.cpp -- a census's static page: HTML and SVG written here, the animations by the gif
// module, every file through the file layer; no script and nothing from the network
#include "tools/board/report.h"

#include "platform/dos/files.h"
#include "platform/surface/graph.h"
#include "tools/board/drawing.h"
#include "tools/board/gif.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

// Turns a census into a static page in one directory: a table of outcomes with an animated GIF for
// each row, and two SVG bar charts. WriteCensusReport drives it, making the directory, then the
// animations, the charts and index.html, and stopping at the first failure with the path concerned
// in failed. The page refers to its images by bare file name, so all of them must stay in the same
// directory. Each row's link carries its first board inside the URL itself, deflated and written
// as text by ShareData.
constexpr int ReportDelayCentiseconds = 10; // ten generations a second
constexpr size_t BarsOneByOne         = 40; // more values than this are binned

// Deflates the whole cell array in a single call, then spells the bytes as base64 digits, six bits
// each and the high bits first. The result is empty when zlib fails.
std::string ShareData(const BoardType& board) {
    z_stream stream{};
    std::vector<uint8_t> packed(compressBound(sizeof board.Cells));
    // Raw deflate (no header): what the browser's 'deflate-raw' stream unpacks.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    stream.next_in   = const_cast<Bytef*>(board.Cells);
    stream.avail_in  = sizeof board.Cells;
    stream.next_out  = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // Runs before the result is looked at, so zlib's state is freed on failure too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return {};
    // The last two digits are - and _ in place of + and /, so the text can stand in a URL without
    // escaping.
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    uint32_t bits = 0;
    int held      = 0;
    for (uint8_t byte : packed) {
        // At most 4 bits are left over from earlier bytes, so 12 at most are waiting here. Digits
        // already written stay in the higher bits until they shift out, and the mask with 63 hides
        // them.
        bits = bits << 8 | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += digits[(bits >> held) & 63];
        }
    }
    // The last bits are filled up with zeros on the right and no = is added. A single byte 0x4B
    // gives 010010, which is S, then the left-over 11 becomes 110000, which is w.
    if (held > 0) text += digits[(bits << (6 - held)) & 63];
    return text;
}

// A link's text: letters, digits and -._~ as they are, every other byte %XX.
static std::string UrlEscaped(std::string_view text) {
    std::string out;
    // Taken as unsigned because isalnum does not accept other negative values than EOF, and
    // because a negative value would print as more than two hex digits.
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            // Holds the percent sign, two digits and the closing zero.
            char hex[4];
            (void)std::snprintf(hex, sizeof hex, "%%%02X", ch);
            out += hex;
        }
    }
    return out;
}

// The data follows the #, a part of the URL that browsers do not send to the server. pageUrl is
// put in as it stands, so it must not have a fragment already.
std::string ShareLink(const std::string& pageUrl, const BoardType& board, const std::string& name) {
    return pageUrl + "#share=" + ShareData(board) + "&name=" + UrlEscaped(name);
}

// Text for HTML and SVG alike.
static std::string Escaped(std::string_view text) {
    // One pass over the input, so the & of an entity just written is not escaped again.
    // Apostrophes stay as they are, which is why attributes built from this text must use double
    // quotes.
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

struct ChartBar {
    std::string Label;
    uint64_t Count = 0;
};

// One bar a value while they are few; else a bar a power of two: 0, 1, 2-3, 4-7, ...
static std::vector<ChartBar> ChartBars(const std::map<uint64_t, uint64_t>& counts) {
    std::vector<ChartBar> bars;
    // Exactly 40 different values still get a bar each. Values that never occurred get none, so 3
    // and 900 can stand side by side: the axis is a list, not a scale.
    if (counts.size() <= BarsOneByOne) {
        for (const auto& [value, count] : counts) bars.push_back({std::to_string(value), count});
        return bars;
    }
    std::map<int, uint64_t> binned; // bin b holds 2^(b-1) .. 2^b - 1; bin 0 holds 0
    for (const auto& [value, count] : counts) {
        // The bin is the number of bits in the value: 5 is 101 in binary, so it goes to bin 3,
        // labelled 4-7.
        int bin = 0;
        for (uint64_t v = value; v > 0; v >>= 1) bin++;
        binned[bin] += count;
    }
    for (const auto& [bin, count] : binned) {
        // Bins 0 and 1 hold one value each, equal to the bin's number, so no range is written.
        if (bin <= 1) {
            bars.push_back({std::to_string(bin), count});
            continue;
        }
        // Bin 64 needs its own upper end, since shifting a 64-bit one by 64 places is undefined.
        const uint64_t low = 1ull << (bin - 1), high = (bin == 64 ? ~0ull : (1ull << bin) - 1);
        bars.push_back({std::to_string(low) + "-" + std::to_string(high), count});
    }
    return bars;
}

// Scales the bars so that the largest count fills the plot's height, and writes that count beside
// the top of the plot. With no counts the title, the axis and a short notice are still drawn.
std::string HistogramSvg(const std::string& title, const std::string& axis,
                         const std::map<uint64_t, uint64_t>& counts) {
    const std::vector<ChartBar> bars = ChartBars(counts);
    const int left = 60, top = 30, plotWidth = 560, plotHeight = 160;
    const int width = left + plotWidth + 20, height = top + plotHeight + 60;
    // Starting from 1 keeps the division below from ever being by zero.
    uint64_t most = 1;
    for (const ChartBar& bar : bars) most = std::max(most, bar.Count);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) +
                      "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + std::to_string(left) + "\" y=\"18\" font-size=\"14\">" + Escaped(title) +
           "</text>\n";
    if (bars.empty())
        svg += "<text x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top + 40) +
               "\">no board</text>\n";
    // Whole pixels only, so the bars may end short of the axis: 30 bars get 18 pixels each and
    // fill 540 of the 560. Binning leaves at most 65 bars, so a slot is never under 8 pixels.
    const int slot = bars.empty() ? plotWidth : plotWidth / static_cast<int>(bars.size());
    for (size_t i = 0; i < bars.size(); i++) {
        // Rounded down, so a rare value can have no visible bar: a count of 3 beside a largest of
        // 1000 comes to 0.48 and gives height 0. Its label is still written.
        const int h = static_cast<int>(static_cast<double>(bars[i].Count) * plotHeight /
                                       static_cast<double>(most));
        // In SVG y grows downwards, so a bar's top edge is the plot's bottom less its height.
        const int x = left + static_cast<int>(i) * slot, y = top + plotHeight - h;
        // The bar leaves a pixel free on either side of its slot. Browsers show the title element
        // as a tooltip with the exact count.
        svg += "<rect x=\"" + std::to_string(x + 1) + "\" y=\"" + std::to_string(y) +
               "\" width=\"" + std::to_string(std::max(1, slot - 2)) + "\" height=\"" +
               std::to_string(h) + "\" fill=\"#0000aa\"><title>" + Escaped(bars[i].Label) + ": " +
               std::to_string(bars[i].Count) + " boards</title></rect>\n";
        svg += "<text x=\"" + std::to_string(x + slot / 2) + "\" y=\"" +
               std::to_string(top + plotHeight + 14) + "\" text-anchor=\"middle\">" +
               Escaped(bars[i].Label) + "</text>\n";
    }
    svg += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(top + plotHeight) +
           "\" x2=\"" + std::to_string(left + plotWidth) + "\" y2=\"" +
           std::to_string(top + plotHeight) + "\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + std::to_string(left - 6) + "\" y=\"" + std::to_string(top + 4) +
           "\" text-anchor=\"end\">" + std::to_string(most) + "</text>\n";
    svg += "<text x=\"" + std::to_string(left + plotWidth / 2) + "\" y=\"" +
           std::to_string(height - 12) + "\" text-anchor=\"middle\">" + Escaped(axis) +
           "</text>\n</svg>\n";
    return svg;
}

// Rows count from 0 and file names from 1. The page and the writer both take the name from here,
// so the two cannot drift apart.
static std::string GifName(size_t row) {
    return "outcome-" + std::to_string(row + 1) + ".gif";
}

// The name a board of the report is kept under when its link is opened.
static std::string LinkName(const std::string& source) {
    // Slashes, dots and spaces all become dashes: "runs/7.txt" gives "runs-7-txt.l50". The cut at
    // 60 comes before the ending is added, so the ending always survives.
    std::string name;
    for (char ch : source) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '-';
    if (name.size() > 60) name.resize(60);
    return name + ".l50";
}

// Only builds the text and writes nothing.
std::string ReportHtml(const ReportType& report, const std::string& pageUrl) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>" +
                       Escaped(report.Title) +
                       "</title>\n<style>\n"
                       "body { font-family: sans-serif; margin: 2em; max-width: 60em; }\n"
                       "table { border-collapse: collapse; }\n"
                       "td, th { padding: 0.3em 0.8em; border-bottom: 1px solid #ccc; "
                       "text-align: left; vertical-align: top; }\n"
                       "td.n { text-align: right; }\n"
                       "code { background: #eee; padding: 0 0.2em; }\n"
                       "</style>\n</head>\n<body>\n<h1>" +
                       Escaped(report.Title) + "</h1>\n<p><code>" + Escaped(report.Command) +
                       "</code></p>\n<table>\n<tr><th>outcome</th><th>boards</th><th>share</th>"
                       "<th>first board</th><th>its generations</th></tr>\n";
    for (size_t i = 0; i < report.Rows.size(); i++) {
        const ReportRow& row = report.Rows[i];
        // A census of no boards shows 0.00% rather than dividing by zero.
        char share[32];
        (void)std::snprintf(share, sizeof share, "%.2f%%",
                            report.Boards ? 100.0 * static_cast<double>(row.Boards) /
                                                static_cast<double>(report.Boards)
                                          : 0.0);
        html += "<tr><td>" + Escaped(row.Label) + "</td><td class=\"n\">" +
                std::to_string(row.Boards) + "</td><td class=\"n\">" + share + "</td><td>" +
                Escaped(row.Source);
        if (!row.Remake.empty()) html += "<br><code>" + Escaped(row.Remake) + "</code>";
        // The link is escaped as a whole because it contains the & before name=. The alt text caps
        // the generations just as Animate does, so it names the last one really drawn.
        html += "<br><a href=\"" + Escaped(ShareLink(pageUrl, row.First, LinkName(row.Source))) +
                "\">open it in the page</a></td><td><img src=\"" + GifName(i) +
                "\" alt=\"generations 0 to " +
                std::to_string(std::min(row.Shown, ReportFramesMost)) + " of " +
                Escaped(row.Source) + "\"></td></tr>\n";
    }
    html += "</table>\n<h2>How they are spread</h2>\n"
            "<p><img src=\"transients.svg\" alt=\"boards by transient\"></p>\n"
            "<p><img src=\"periods.svg\" alt=\"boards by period\"></p>\n</body>\n</html>\n";
    return html;
}

// Generations 0 .. shown of board, its field as the editing screen draws it.
static bool Animate(const BoardType& board, uint64_t shown, std::vector<uint8_t>& bytes) {
    // The calls that draw and step take no board, so they work on state shared by the whole
    // program. This call has to come first, and two animations cannot be made at the same time.
    StartDrawingOn(board);
    GifAnimation gif;
    DrawView(false);
    // The first frame is drawn before the GIF is started, since its size is what GifStart needs.
    FrameType first = FieldFrame(SurfacePixels(), ReportCellPixels);
    bool fine       = GifStart(gif, first.Width, first.Height, ReportDelayCentiseconds) &&
                GifAddFrame(gif, std::move(first));
    // Generation 0 is already in, so a shown of 3 makes four frames. A frame that fails ends the
    // loop at once.
    for (uint64_t g = 1; fine && g <= std::min(shown, ReportFramesMost); g++) {
        RefreshWrapBorder();
        NextGeneration();
        DrawView(false);
        fine = GifAddFrame(gif, FieldFrame(SurfacePixels(), ReportCellPixels));
    }
    // bytes is set only on full success. Every other way out, a failed start or finish included,
    // goes through GifAbandon.
    if (fine && GifFinish(gif)) {
        bytes = std::move(gif.Bytes);
        return true;
    }
    GifAbandon(gif);
    return false;
}

static std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

uint16_t WriteCensusReport(const std::string& dir, const ReportType& report,
                           const std::string& pageUrl, std::string& failed) {
    std::error_code error;
    // A directory that already exists is no error here.
    std::filesystem::create_directories(dir, error);
    if (error) {
        failed = dir;
        return IoResultFromErrno(error.value(), FileStep::Create);
    }
    // Records the path before trying to write, so a caller that returns the code at once leaves
    // the right name in failed.
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        failed = dir + "/" + name;
        return WriteWholeFile(failed.c_str(), bytes);
    };
    for (size_t i = 0; i < report.Rows.size(); i++) {
        std::vector<uint8_t> gif;
        // Animate gives no error code, so whatever stopped it is returned as IoDiskFull. The path
        // is set by hand because write has not yet run for this row.
        if (!Animate(report.Rows[i].First, report.Rows[i].Shown, gif)) {
            failed = dir + "/" + GifName(i);
            return IoDiskFull;
        }
        // Written before the next row is animated, so only one finished GIF is held in memory at a
        // time.
        if (uint16_t code = write(GifName(i), gif)) return code;
    }
    if (uint16_t code = write("transients.svg",
                              Bytes(HistogramSvg("Boards by transient T (generations until the "
                                                 "cycle or the end)",
                                                 "T", report.Transients))))
        return code;
    if (uint16_t code = write("periods.svg", Bytes(HistogramSvg("Boards by period P of their cycle",
                                                                "P", report.Periods))))
        return code;
    // The page goes last, so a run that fails earlier does not write a page whose images are
    // missing.
    if (uint16_t code = write("index.html", Bytes(ReportHtml(report, pageUrl)))) return code;
    // The last write left index.html here; an empty name goes with the 0 for success.
    failed.clear();
    return 0;
}
