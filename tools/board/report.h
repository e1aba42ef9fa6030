// report.h -- a census as a static page: its table, how transients and periods are spread, and
// each outcome's first board as an animation with the command and the link that bring it back
#pragma once

#include "automaton/board.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr uint64_t ReportFramesMost      = 300; // generations an animation shows at most
constexpr uint64_t ReportFramesUnsettled = 100; // those of a board that found no cycle
constexpr int ReportCellPixels           = 4;   // its cells, with the grid: 251 x 251

// One line of the census's table, with its first board.
struct ReportRow {
    std::string Label; // "dies out", "period 2", ...
    uint64_t Boards = 0;
    std::string Source; // the first board's source, as the census names it
    std::string Remake; // a command that makes that board again ("" where none can)
    BoardType First{};  // the first board
    uint64_t Shown = 0; // its generations 0 .. Shown are animated (at most ReportFramesMost)
};

struct ReportType {
    std::string Title;   // the table's first line: "census of 511 boards"
    std::string Command; // what the census was, as the user would type it
    uint64_t Boards = 0; // boards counted
    std::vector<ReportRow> Rows;
    std::map<uint64_t, uint64_t> Transients; // T -> boards, of those that settled
    std::map<uint64_t, uint64_t> Periods;    // P -> boards, of those that cycled
};

// The board's bytes as the page's share link holds them: raw deflate in base64url.
std::string ShareData(const BoardType& board);
// pageUrl with #share=DATA&name=NAME, the name escaped for a link.
std::string ShareLink(const std::string& pageUrl, const BoardType& board, const std::string& name);
// A bar chart of count by value; values binned by powers of two when there are many.
std::string HistogramSvg(const std::string& title, const std::string& axis,
                         const std::map<uint64_t, uint64_t>& counts);
std::string ReportHtml(const ReportType& report, const std::string& pageUrl); // DIR/index.html

// DIR (made when missing) gets index.html, transients.svg, periods.svg and outcome-K.gif for
// row K, each through the file layer. 0, or the failed step's code with its file in failed.
uint16_t WriteCensusReport(const std::string& dir, const ReportType& report,
                           const std::string& pageUrl, std::string& failed);
