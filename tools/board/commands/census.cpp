// census.cpp -- life50-board census: how many boards end which way; new's census boards
#include "tools/board/census.h"
#include "platform/dos/shown.h"

#include "automaton/boardformat.h"
#include "platform/dos/system.h"
#include "tools/board/commandline.h"
#include "tools/board/pattern.h"
#include "tools/board/progress.h"
#include "tools/board/report.h"
#include "tools/board/source.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

constexpr uint64_t CensusLimit = 1000000; // as fate searches, unless --max says
constexpr int ThreadsMost      = 1024;
constexpr int ExitInterrupted  = 130; // as a shell reports a process ended by Ctrl+C
// Where `./run --web` serves the page, for the report's links unless --page-url says.
constexpr const char* ReportPageDefault = "http://127.0.0.1:8050/index.html";

namespace {

// The table: each outcome's count and the first board in census order that had it. Periods
// apart, each its own line.
struct CensusTable {
    uint64_t Boards = 0;
    std::map<std::pair<int, uint64_t>, std::pair<uint64_t, std::string>> Rows;

    void Add(Outcome kind, uint64_t period, const std::string& source) {
        Boards++;
        const auto key    = std::make_pair(int(kind), kind == Outcome::Period ? period : 0);
        auto [row, fresh] = Rows.try_emplace(key, 0, source);
        row->second.first++;
    }
};

// How the settled boards' transients and periods spread, for --report.
struct CensusSpread {
    std::map<uint64_t, uint64_t> Transients, Periods;
    void Add(Outcome kind, uint64_t transient, uint64_t period) {
        if (kind == Outcome::None) return;
        Transients[transient]++;
        if (kind != Outcome::Dies) Periods[period]++;
    }
};

std::string OutcomeName(Outcome kind) {
    static const char* const names[] = {"dies", "still", "period", "none"};
    return names[int(kind)];
}

std::string RowLabel(int kind, uint64_t period) {
    switch (Outcome(kind)) {
    case Outcome::Dies:
        return "dies out";
    case Outcome::Still:
        return "still life";
    case Outcome::Period:
        return "period " + std::to_string(period);
    case Outcome::None:
        break;
    }
    return "no cycle found";
}

// The table's first line.
std::string TableTitle(const CensusTable& table, uint64_t total) {
    std::string title = "census of " + std::to_string(total) + " boards";
    if (table.Boards != total)
        title += ", partial: " + std::to_string(table.Boards) + " done when interrupted";
    return title;
}

void PrintTable(const CensusTable& table, const std::string& headline) {
    std::printf("%s\n", headline.c_str());
    size_t labelWidth = std::string("outcome").size();
    size_t countWidth = std::string("boards").size();
    for (const auto& [key, row] : table.Rows) {
        labelWidth = std::max(labelWidth, RowLabel(key.first, key.second).size());
        countWidth = std::max(countWidth, std::to_string(row.first).size());
    }
    const int lw = int(labelWidth), cw = int(countWidth);
    std::printf("%-*s  %*s  %7s  %s\n", lw, "outcome", cw, "boards", "share", "first");
    for (const auto& [key, row] : table.Rows) {
        const double share = 100.0 * double(row.first) / double(table.Boards);
        std::printf("%-*s  %*llu  %6.2f%%  %s\n", lw, RowLabel(key.first, key.second).c_str(), cw,
                    static_cast<unsigned long long>(row.first), share,
                    Shown(row.second, 0).c_str());
    }
}

// source,outcome,transient,period,population0,populationT
std::string CsvLine(const std::string& source, const BoardFate& fate) {
    std::string line = source + "," + OutcomeName(fate.Kind) + ",";
    if (fate.Kind == Outcome::None) return line + ",," + std::to_string(fate.Population0) + ",";
    return line + std::to_string(fate.Transient) + "," + std::to_string(fate.Period) + "," +
           std::to_string(fate.Population0) + "," + std::to_string(fate.PopulationT);
}

// "K/N", 1 <= K <= N.
bool ParseShard(const std::string& text, uint64_t& k, uint64_t& n) {
    const size_t slash = text.find('/');
    return slash != std::string::npos && ParseCount(text.substr(0, slash), k) &&
           ParseCount(text.substr(slash + 1), n) && k >= 1 && k <= n;
}

// "S:I" of --soup.
bool ParseSoupIndex(const std::string& text, uint64_t& seed, uint64_t& index) {
    const size_t colon = text.find(':');
    return colon != std::string::npos && ParseCount(text.substr(0, colon), seed) &&
           ParseCount(text.substr(colon + 1), index);
}

std::string DensityRefusal(const std::string& text) {
    return "--density is a fraction 0..1 with at most 9 decimals, such as 0.35, not '" +
           Shown(text) + "'";
}

std::string BoxRefusal(const std::string& option, const std::string& text) {
    return option + " takes WxH, each 1..50, such as 16x16, not '" + Shown(text) + "'";
}

// --all's box: at most 25 cells, so that 2^(W*H) patterns can be gone through.
Stop ParseAllBox(const std::string& command, const std::string& text, BoxSize& box) {
    if (!ParseBox(text, box)) return Usage(command, BoxRefusal("--all", text));
    if (box.Width * box.Height > AllCellsMax)
        return Usage(command, "--all takes a box of at most 25 cells, not " + text + " (" +
                                  std::to_string(box.Width * box.Height) + ")");
    return std::nullopt;
}

// A board file (2704 bytes) as it is, or a pattern file placed as import places it.
Stop ReadCensusFile(const std::string& name, BoardType& board) {
    std::error_code error;
    const std::filesystem::path path(name);
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) == BoardFileSize) {
        if (uint16_t code = ReadBoardPath(name.c_str(), board)) return IoFault(name, code);
        return std::nullopt;
    }
    PatternType pattern;
    if (Stop stop = LoadPattern(name, pattern)) return stop;
    board   = BoardType{};
    int col = 0, row = 0;
    DefaultCorner(pattern, col, row);
    PlacePattern(pattern, col, row, board);
    return std::nullopt;
}

// --soups N with its density, seed and box.
static Stop PlanSoups(std::map<std::string, std::string>& values, CensusPlan& plan) {
    plan.Kind = CensusKind::Soups;
    if (!ParseCount(values["--soups"], plan.Count) || plan.Count == 0)
        return Usage("census", "--soups is a whole number of boards, 1 or more, not '" +
                                   Shown(values["--soups"]) + "'");
    if (!values.count("--density")) return Usage("census", "--soups needs --density D");
    if (!values.count("--seed")) return Usage("census", "--soups needs --seed S");
    if (!ParseDensity(values["--density"], plan.Threshold))
        return Usage("census", DensityRefusal(values["--density"]));
    if (!ParseCount(values["--seed"], plan.Seed))
        return Usage("census", "--seed is a whole number 0.." + std::to_string(UINT64_MAX) +
                                   ", not '" + Shown(values["--seed"]) + "'");
    if (values.count("--box") && !ParseBox(values["--box"], plan.Box))
        return Usage("census", BoxRefusal("--box", values["--box"]));
    return std::nullopt;
}

// The census's boards from its options and operands.
Stop PlanCensus(ParsedArgs& parsed, CensusPlan& plan) {
    auto& values     = parsed.Values;
    const bool soups = values.count("--soups") > 0;
    const bool all   = values.count("--all") > 0;
    const bool files = !parsed.Words.empty();
    if (int(soups) + int(all) + int(files) != 1)
        return Usage("census", "give one of --soups N, --all WxH or board and pattern files");
    if (!soups)
        for (const char* option : {"--density", "--seed", "--box"})
            if (values.count(option))
                return Usage("census", std::string(option) + " goes with --soups");
    if (soups) {
        if (Stop stop = PlanSoups(values, plan)) return stop;
    } else if (all) {
        plan.Kind = CensusKind::All;
        if (Stop stop = ParseAllBox("census", values["--all"], plan.Box)) return stop;
        plan.Count = AllPatterns(plan.Box);
    } else {
        plan.Kind  = CensusKind::Files;
        plan.Count = parsed.Words.size();
        plan.Names = parsed.Words;
        plan.Boards.resize(plan.Names.size());
        for (size_t i = 0; i < plan.Names.size(); i++)
            if (Stop stop = ReadCensusFile(plan.Names[i], plan.Boards[i])) return stop;
    }
    return std::nullopt;
}

// One line of a shard's csv, taken apart: the source may hold commas, the rest cannot.
struct CsvRow {
    std::string Source;
    Outcome Kind;
    uint64_t Transient = 0, Period = 0;
};

bool ParseCsvLine(std::string_view line, CsvRow& row) {
    std::string_view fields[5]; // outcome, transient, period, population0, populationT
    size_t cut = line.size();
    for (int i = 4; i >= 0; i--) {
        const size_t comma = cut == 0 ? std::string::npos : line.rfind(',', cut - 1);
        if (comma == std::string::npos) return false;
        fields[i] = line.substr(comma + 1, cut - comma - 1);
        cut       = comma;
    }
    row.Source                                                     = line.substr(0, cut);
    static const std::map<std::string, Outcome, std::less<>> kinds = {
        {"dies",   Outcome::Dies  },
        {"still",  Outcome::Still },
        {"period", Outcome::Period},
        {"none",   Outcome::None  }
    };
    const auto kind = kinds.find(fields[0]);
    uint64_t number = 0;
    if (row.Source.empty() || kind == kinds.end() || !ParseCount(std::string(fields[3]), number))
        return false;
    row.Kind         = kind->second;
    const bool found = row.Kind != Outcome::None;
    for (int i : {1, 2, 4})
        if (found ? !ParseCount(std::string(fields[i]), number) : !fields[i].empty()) return false;
    if (found)
        return ParseCount(std::string(fields[1]), row.Transient) &&
               ParseCount(std::string(fields[2]), row.Period);
    return true;
}

// A made board's place in its census: soup:S:I and all:WxH:K by I and K.
bool CensusIndex(const std::string& source, uint64_t& index) {
    const size_t colon = source.rfind(':');
    if (colon == std::string::npos) return false;
    if (source.rfind("soup:", 0) != 0 && source.rfind("all:", 0) != 0) return false;
    return ParseCount(source.substr(colon + 1), index);
}

// A shard's first line names its census, its last says how the shard ended; csv readers skip
// lines that begin with #.
constexpr std::string_view ShardHead        = "# life50-board census shard ";
constexpr std::string_view ShardComplete    = "# complete: ";
constexpr std::string_view ShardInterrupted = "# interrupted: ";
constexpr size_t CsvLineMost = 65536; // beyond any line a census writes: a name is shown in 16 KiB

// --density as a census names it: the same fraction, the same text (".50" is "0.5").
std::string DensityText(const std::string& text) {
    const size_t point = text.find('.');
    std::string whole  = text.substr(0, point);
    std::string digits = point == std::string::npos ? "" : text.substr(point + 1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (whole.empty()) whole = "0";
    return digits.empty() ? whole : whole + "." + digits;
}

// The census's boards and limit, as its shards' first line says them.
std::string CensusDescription(const CensusPlan& plan, const std::string& density) {
    const std::string max = " --max " + std::to_string(plan.Limit);
    switch (plan.Kind) {
    case CensusKind::Soups:
        return "--soups " + std::to_string(plan.Count) + " --density " + DensityText(density) +
               " --seed " + std::to_string(plan.Seed) + " --box " + BoxText(plan.Box) + max;
    case CensusKind::All:
        return "--all " + BoxText(plan.Box) + max;
    case CensusKind::Files:
        break;
    }
    // The names themselves may be many and long: their count and a digest (FNV-1a, 64 bits).
    uint64_t digest = 0xCBF29CE484222325u;
    for (const std::string& name : plan.Names)
        for (const char byte : name + '\0') digest = (digest ^ uint8_t(byte)) * 0x100000001B3u;
    char hex[17];
    (void)std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return std::to_string(plan.Count) + " files named to digest " + hex + max;
}

// Shard K of N: the K-th of N runs of boards in census order, as even as can be.
std::pair<uint64_t, uint64_t> ShardRange(uint64_t count, uint64_t shard, uint64_t shards) {
    const uint64_t share = count / shards, over = count % shards;
    const uint64_t first = (shard - 1) * share + std::min(shard - 1, over);
    return {first, first + share + (shard <= over ? 1 : 0)};
}

// What a shard's first line says: which shard of which census, and from the description the
// census's size and how its made boards are named ("soup:S:", "all:WxH:"; none for files).
struct ShardHeader {
    uint64_t Shard = 0, Shards = 0, Count = 0;
    std::string Description, Prefix;
};

bool ParseShardHeader(std::string_view line, ShardHeader& header) {
    if (line.substr(0, ShardHead.size()) != ShardHead) return false;
    const std::string rest(line.substr(ShardHead.size()));
    const size_t of = rest.find(" of: ");
    if (of == std::string::npos || !ParseShard(rest.substr(0, of), header.Shard, header.Shards))
        return false;
    header.Description = rest.substr(of + 5);
    std::vector<std::string> words;
    std::stringstream split(header.Description);
    for (std::string word; split >> word;) words.push_back(word);
    const auto after = [&](const char* option) {
        const auto at = std::find(words.begin(), words.end(), option);
        return at == words.end() || at + 1 == words.end() ? std::string() : *(at + 1);
    };
    BoxSize box;
    uint64_t seed = 0;
    if (!words.empty() && words[0] == "--soups") {
        header.Prefix = "soup:" + after("--seed") + ":";
        return ParseCount(after("--soups"), header.Count) && ParseCount(after("--seed"), seed);
    }
    if (!words.empty() && words[0] == "--all") {
        header.Prefix = "all:" + after("--all") + ":";
        if (!ParseBox(after("--all"), box) || box.Width * box.Height > AllCellsMax) return false;
        header.Count = AllPatterns(box);
        return true;
    }
    return words.size() > 1 && words[1] == "files" && ParseCount(words[0], header.Count);
}

// The whole census's table from its shards, a few outcomes' worth of memory however many
// lines: each outcome's count and its first board in census order.
struct MergedRow {
    uint64_t Boards = 0, FirstAt = UINT64_MAX;
    std::string First;
};

struct CensusMerge {
    bool Partial = false; // --partial: merge what there is and say what is missing
    ShardHeader Census;   // the first shard's, which every other must match
    std::string CensusFile;
    std::map<uint64_t, std::string> Shards; // shard K and its file
    std::map<std::pair<int, uint64_t>, MergedRow> Rows;
    CensusSpread Spread;
    uint64_t Boards = 0;
    std::vector<std::string> Gaps; // what a partial table lacks
};

// A refused line of a shard, by its number however large.
int LineFault(const std::string& name, uint64_t line, const std::string& reason) {
    return Fault(name + ":" + std::to_string(line), reason);
}

// A shard that cannot be read; an interrupt that ended its wait ends as a census's does.
int ShardFault(const std::string& file, const std::string& reason) {
    const int status = Fault(SourceName(file), reason);
    return SignalArrived() ? ExitInterrupted : status;
}

std::string ShardName(uint64_t shard, uint64_t shards) {
    return "shard " + std::to_string(shard) + "/" + std::to_string(shards);
}

// The first line: a shard of the same census as the first shard, and not one given before.
int TakeShardHeader(CensusMerge& merge, const std::string& file, std::string_view line,
                    ShardHeader& header) {
    const std::string name = SourceName(file);
    if (!ParseShardHeader(line, header))
        return LineFault(name, 1,
                         "not a census's shard: its first line is not '" + std::string(ShardHead) +
                             "K/N of: ...' (a census's --csv or --shard output)");
    if (merge.Shards.empty()) {
        merge.Census     = header;
        merge.CensusFile = name;
    } else if (header.Description != merge.Census.Description ||
               header.Shards != merge.Census.Shards) {
        return Fault(name, "a shard of another census: " + ShardName(header.Shard, header.Shards) +
                               " of " + header.Description + ", where " + merge.CensusFile +
                               " is a shard of " + std::to_string(merge.Census.Shards) + " of " +
                               merge.Census.Description);
    }
    const auto [given, fresh] = merge.Shards.emplace(header.Shard, name);
    if (!fresh)
        return Fault(name, ShardName(header.Shard, header.Shards) +
                               " comes twice: " + given->second + " is it too");
    return ExitOk;
}

// A csv line of the shard: its board within the shard's run, after the one before it.
int TakeShardLine(CensusMerge& merge, const std::string& name, uint64_t lineNumber,
                  std::string_view line, const ShardHeader& header, uint64_t& next) {
    const auto [first, end] = ShardRange(header.Count, header.Shard, header.Shards);
    CsvRow row;
    if (!ParseCsvLine(line, row))
        return LineFault(name, lineNumber, "not a line of a census's csv");
    uint64_t at = next;
    if (!header.Prefix.empty()) {
        const bool made = row.Source.rfind(header.Prefix, 0) == 0 &&
                          ParseCount(row.Source.substr(header.Prefix.size()), at);
        if (made && header.Prefix[0] == 'a') at--; // all:WxH:K is board K - 1
        if (!made || at < next || at >= end)
            return LineFault(name, lineNumber,
                             row.Source + " is no board of " +
                                 ShardName(header.Shard, header.Shards) + " after the line before");
    } else if (at >= end) {
        return LineFault(name, lineNumber,
                         "more lines than " + ShardName(header.Shard, header.Shards) + "'s " +
                             std::to_string(end - first) + " boards");
    }
    next = at + 1;
    merge.Boards++;
    merge.Spread.Add(row.Kind, row.Transient, row.Period);
    const auto key    = std::make_pair(int(row.Kind), row.Kind == Outcome::Period ? row.Period : 0);
    MergedRow& merged = merge.Rows[key];
    merged.Boards++;
    if (at < merged.FirstAt) {
        merged.FirstAt = at;
        merged.First   = row.Source;
    }
    return ExitOk;
}

// How the shard ended, from its last line: whole, interrupted, or cut short.
int TakeShardEnd(CensusMerge& merge, const std::string& name, const ShardHeader& header,
                 const std::string& last, uint64_t lines) {
    const auto [first, end]  = ShardRange(header.Count, header.Shard, header.Shards);
    const std::string shard  = ShardName(header.Shard, header.Shards);
    const std::string boards = std::to_string(end - first);
    const std::string whole =
        std::string(ShardComplete) + boards + " of " + boards + " boards done";
    if (last == whole && lines == end - first) return ExitOk;
    const std::string gap = last.rfind(ShardInterrupted, 0) == 0
                                ? shard + " was interrupted: " + std::to_string(lines) + " of " +
                                      std::to_string(end - first) + " boards done"
                                : shard + " ends early (cut short?): " + std::to_string(lines) +
                                      " of " + std::to_string(end - first) + " boards";
    if (!merge.Partial) return Fault(name, gap + "; --partial merges what there is");
    merge.Gaps.push_back(gap);
    return ExitOk;
}

// One shard's lines into the merge. Returns ExitOk, or the status of the fault it reported.
int ReadShard(CensusMerge& merge, const std::string& file) {
    PatternSource source;
    source.Limit    = SIZE_MAX; // lines of a census, not a pattern: any number of them
    source.LineMost = CsvLineMost;
    std::string reason;
    if (!OpenPatternSource(file, source, reason)) return ShardFault(file, reason);
    const std::string name = SourceName(file);
    ShardHeader header;
    std::string last; // the last # line, once the csv lines are over
    uint64_t lineNumber = 0, lines = 0, next = 0;
    std::string_view line;
    while (source.Next(line)) {
        lineNumber++;
        if (lineNumber == 1) {
            if (int status = TakeShardHeader(merge, file, line, header); status != ExitOk)
                return status;
            next = ShardRange(header.Count, header.Shard, header.Shards).first;
            continue;
        }
        if (!last.empty()) return LineFault(name, lineNumber, "a line after the shard's end");
        if (line.substr(0, 1) == "#") {
            last = std::string(line);
            continue;
        }
        if (int status = TakeShardLine(merge, name, lineNumber, line, header, next);
            status != ExitOk)
            return status;
        lines++;
    }
    if (source.Reason == LineTooLong)
        return LineFault(name, lineNumber + 1,
                         "a line longer than " + std::to_string(CsvLineMost) +
                             " bytes: not a census's csv");
    if (!source.Reason.empty()) return ShardFault(file, source.Reason);
    if (lineNumber == 0) return Fault(name, "empty: not a census's shard");
    return TakeShardEnd(merge, name, header, last, lines);
}

// "shards 2/8, 5/8 and 3 more", for the shards no file was.
std::string MissingShards(const CensusMerge& merge) {
    std::vector<std::string> missing;
    uint64_t more = 0;
    for (uint64_t k = 1; k <= merge.Census.Shards; k++) {
        if (merge.Shards.count(k)) continue;
        if (missing.size() < 8)
            missing.push_back(std::to_string(k) + "/" + std::to_string(merge.Census.Shards));
        else
            more++;
    }
    if (missing.empty()) return "";
    std::string text = missing.size() + more == 1 ? "shard " : "shards ";
    for (size_t i = 0; i < missing.size(); i++) text += (i ? ", " : "") + missing[i];
    if (more) text += " and " + std::to_string(more) + " more";
    return text;
}

// What a merge found, for its report: the table as printed, the spread, the census.
struct MergedCensus {
    CensusTable Table;
    CensusSpread Spread;
    std::string Headline, Description;
};

// The table of the whole census from its shards' csv files, given in any order.
int MergeCensus(const ArgList& files, bool partial, MergedCensus& merged) {
    CensusMerge merge;
    merge.Partial = partial;
    for (const std::string& file : files)
        if (int status = ReadShard(merge, file); status != ExitOk) return status;
    if (const std::string missing = MissingShards(merge); !missing.empty()) {
        if (!partial)
            return Fault(merge.CensusFile, "its census has " + missing +
                                               " missing: no file given is it; --partial merges "
                                               "the shards there are");
        merge.Gaps.insert(merge.Gaps.begin(), missing + " missing");
    }
    CensusTable table;
    table.Boards = merge.Boards;
    for (const auto& [key, row] : merge.Rows) table.Rows[key] = {row.Boards, row.First};
    std::string headline = "census of " + std::to_string(merge.Census.Count) + " boards";
    if (!merge.Gaps.empty()) {
        headline += ", partial: " + std::to_string(merge.Boards) + " done; ";
        for (size_t i = 0; i < merge.Gaps.size(); i++) headline += (i ? "; " : "") + merge.Gaps[i];
    }
    PrintTable(table, headline);
    merged = {table, merge.Spread, headline, merge.Census.Description};
    return FinishOutput();
}

Stop ParseThreads(ParsedArgs& parsed, int& threads) {
    threads = std::max(1, int(std::thread::hardware_concurrency()));
    return BoundedOption("census", parsed, "-j", 1, ThreadsMost, threads,
                         "a whole number of threads");
}

} // namespace

Stop MadeBoard(std::map<std::string, std::string>& values, BoardType& board) {
    const bool soup = values.count("--soup") > 0, all = values.count("--all") > 0;
    if (soup && all) return Usage("new", "--soup and --all do not go together");
    if (!soup)
        for (const char* option : {"--density", "--box"})
            if (values.count(option))
                return Usage("new", std::string(option) + " goes with --soup");
    if (soup) {
        uint64_t seed = 0, index = 0, threshold = 0;
        BoxSize box;
        if (!ParseSoupIndex(values["--soup"], seed, index))
            return Usage("new",
                         "--soup takes S:I, seed and index, not '" + Shown(values["--soup"]) + "'");
        if (!values.count("--density")) return Usage("new", "--soup needs --density D");
        if (!ParseDensity(values["--density"], threshold))
            return Usage("new", DensityRefusal(values["--density"]));
        if (values.count("--box") && !ParseBox(values["--box"], box))
            return Usage("new", BoxRefusal("--box", values["--box"]));
        MakeSoup(seed, index, threshold, box, board);
    } else if (all) {
        const std::string& text = values["--all"];
        const size_t colon      = text.find(':');
        BoxSize box;
        uint64_t k = 0;
        if (colon == std::string::npos || !ParseCount(text.substr(colon + 1), k))
            return Usage("new", "--all takes WxH:K, such as 3x3:7, not '" + Shown(text) + "'");
        if (Stop stop = ParseAllBox("new", text.substr(0, colon), box)) return stop;
        if (k < 1 || k > AllPatterns(box))
            return Usage("new", "--all " + BoxText(box) + " has patterns 1.." +
                                    std::to_string(AllPatterns(box)) + ", not " +
                                    std::to_string(k));
        MakeAllPattern(box, k, board);
    }
    return std::nullopt;
}

// A command that makes the census's board of source again, as the csv's help tells.
static std::string RemakeCommand(const CensusPlan& plan, const std::string& source,
                                 const std::map<std::string, std::string>& values) {
    uint64_t index = 0;
    if (!CensusIndex(source, index)) return {};
    if (plan.Kind == CensusKind::All) return "life50-board new first.l50 --all " + source.substr(4);
    std::string command = "life50-board new first.l50 --soup " + source.substr(5) + " --density " +
                          values.at("--density");
    if (values.count("--box")) command += " --box " + values.at("--box");
    return command;
}

// Row by row, the table with each outcome's first board and how many generations show it.
static ReportType CensusReport(const CensusTable& table, const CensusSpread& spread,
                               const CensusPlan& plan, const std::string& title,
                               const ArgList& args,
                               const std::map<std::string, std::string>& values) {
    ReportType report;
    report.Title   = title;
    report.Command = "life50-board census";
    for (const std::string& arg : args) report.Command += " " + arg;
    report.Boards     = table.Boards;
    report.Transients = spread.Transients;
    report.Periods    = spread.Periods;
    const std::atomic<bool> never{false};
    for (const auto& [key, row] : table.Rows) {
        const std::string& shown = row.second; // a binding no lambda may take
        ReportRow line;
        line.Label     = RowLabel(key.first, key.second);
        line.Boards    = row.first;
        line.Source    = row.second;
        line.Remake    = RemakeCommand(plan, row.second, values);
        uint64_t index = 0;
        if (plan.Kind == CensusKind::Files)
            // The table holds each name as it is shown.
            index = static_cast<uint64_t>(
                std::find_if(plan.Names.begin(), plan.Names.end(),
                             [&](const std::string& name) { return Shown(name, 0) == shown; }) -
                plan.Names.begin());
        else if (CensusIndex(row.second, index) && plan.Kind == CensusKind::All)
            index--; // pattern K is the census's board K - 1
        MakeCensusBoard(plan, index, line.First);
        BoardFate fate;
        FindFate(line.First, plan.Limit, never, fate);
        line.Shown =
            fate.Kind == Outcome::None ? ReportFramesUnsettled : fate.Transient + fate.Period;
        report.Rows.push_back(std::move(line));
    }
    return report;
}

// The lines a census prints: the shard's first line, each board's line in census order, and
// how it ended; or, without csv, the table of the outcomes.
struct CensusOutput {
    bool Csv = false;
    CensusTable Table;
    bool Failed = false; // standard output failed: the census stops
    int Status  = ExitOk;
};

// --report goes with the table; --page-url only with --report.
static Stop CheckReportOptions(const ParsedArgs& parsed, bool csv) {
    const bool report = parsed.Values.count("--report") > 0;
    if (report && csv) return Usage("census", "--report goes with the table, not --csv or --shard");
    if (!report && parsed.Values.count("--page-url"))
        return Usage("census", "--page-url goes with --report");
    return std::nullopt;
}

// The report's files in --report's folder, its links to --page-url's page.
static int WriteReport(ParsedArgs& parsed, const ReportType& report) {
    const std::string page =
        parsed.Values.count("--page-url") ? parsed.Values["--page-url"] : ReportPageDefault;
    std::string failed;
    if (uint16_t code = WriteCensusReport(parsed.Values["--report"], report, page, failed))
        return IoFault(failed, code);
    return ExitOk;
}

// --shard K/N, or the one shard 1/1 without it.
static Stop ParseShardOption(ParsedArgs& parsed, uint64_t& shard, uint64_t& shards) {
    if (parsed.Values.count("--shard") && !ParseShard(parsed.Values["--shard"], shard, shards))
        return Usage("census", "--shard takes K/N, 1 <= K <= N, not '" +
                                   Shown(parsed.Values["--shard"]) + "'");
    return std::nullopt;
}

// The census's options past its boards: --max, -j and --shard.
static Stop ParseCensusOptions(ParsedArgs& parsed, CensusPlan& plan, int& threads, uint64_t& shard,
                               uint64_t& shards) {
    plan.Limit = CensusLimit;
    if (parsed.Values.count("--max") && !ParseGenerations(parsed.Values["--max"], plan.Limit))
        return Usage("census", GenerationsRefusal("--max", parsed.Values["--max"]));
    if (Stop stop = ParseThreads(parsed, threads)) return stop;
    return ParseShardOption(parsed, shard, shards);
}

// The csv's last line, or the table, once the boards are done.
static void PrintCensusEnd(const CensusOutput& out, uint64_t done, uint64_t boards,
                           bool interrupted) {
    const auto count = static_cast<unsigned long long>(boards);
    if (out.Csv && interrupted)
        std::printf("%s%llu of %llu boards done\n", std::string(ShardInterrupted).c_str(),
                    static_cast<unsigned long long>(done), count);
    else if (out.Csv)
        std::printf("%s%llu of %llu boards done\n", std::string(ShardComplete).c_str(), count,
                    count);
    else
        PrintTable(out.Table, TableTitle(out.Table, boards));
}

// The census a merge's shards name, as a plan that makes its boards again (the files of a
// census of files read again by the names in its table); values, the description's options.
static Stop PlanDescribed(const MergedCensus& merged, CensusPlan& plan,
                          std::map<std::string, std::string>& values) {
    std::stringstream split(merged.Description);
    std::vector<std::string> words;
    for (std::string word; split >> word;) words.push_back(word);
    ParsedArgs described;
    for (size_t i = 0; i + 1 < words.size(); i++)
        if (words[i].rfind("--", 0) == 0) described.Values[words[i]] = words[i + 1];
    values     = described.Values;
    plan.Limit = CensusLimit;
    if (values.count("--max")) ParseGenerations(values["--max"], plan.Limit);
    described.Values.erase("--max");
    if (values.count("--soups") || values.count("--all")) return PlanCensus(described, plan);
    plan.Kind = CensusKind::Files;
    for (const auto& [key, row] : merged.Table.Rows) plan.Names.push_back(row.second);
    plan.Count = plan.Names.size();
    plan.Boards.resize(plan.Names.size());
    for (size_t i = 0; i < plan.Names.size(); i++)
        if (Stop stop = ReadCensusFile(plan.Names[i], plan.Boards[i])) return stop;
    return std::nullopt;
}

// --merge and the shards' csv files, with --partial and --report only.
static int MergeCommand(ParsedArgs& parsed, const ArgList& args) {
    for (const auto& [option, value] : parsed.Values)
        if (option != "--report" && option != "--page-url")
            return Usage("census", "--merge takes only the shards' csv files, --partial and "
                                   "--report");
    if (parsed.Flags.count("--csv")) return Usage("census", "--merge prints the table, not csv");
    if (Stop stop = CheckReportOptions(parsed, false)) return *stop;
    if (parsed.Words.empty()) return Usage("census", "--merge needs the shards' csv files");
    MergedCensus merged;
    if (int status = MergeCensus(parsed.Words, parsed.Flags.count("--partial") > 0, merged);
        status != ExitOk || !parsed.Values.count("--report"))
        return status;
    CensusPlan plan;
    std::map<std::string, std::string> values;
    if (Stop stop = PlanDescribed(merged, plan, values)) return *stop;
    return WriteReport(
        parsed, CensusReport(merged.Table, merged.Spread, plan, merged.Headline, args, values));
}

int CommandCensus(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("census", args, 0, SIZE_MAX, {"--csv", "--merge", "--partial"},
                                 {"--soups", "--density", "--seed", "--box", "--all", "--max", "-j",
                                  "--shard", "--report", "--page-url"},
                                 parsed))
        return *stop;
    if (parsed.Flags.count("--merge")) return MergeCommand(parsed, args);
    if (parsed.Flags.count("--partial")) return Usage("census", "--partial goes with --merge");
    CensusPlan plan;
    int threads    = 1;
    uint64_t shard = 1, shards = 1;
    if (Stop stop = ParseCensusOptions(parsed, plan, threads, shard, shards)) return *stop;
    if (Stop stop = PlanCensus(parsed, plan)) return *stop;
    CensusOutput out;
    out.Csv           = parsed.Values.count("--shard") > 0 || parsed.Flags.count("--csv") > 0;
    const bool report = parsed.Values.count("--report") > 0;
    if (Stop stop = CheckReportOptions(parsed, out.Csv)) return *stop;
    const std::pair<uint64_t, uint64_t> range = ShardRange(plan.Count, shard, shards);
    const uint64_t first = range.first, end = range.second;
    if (out.Csv)
        std::printf("%s%llu/%llu of: %s\n", std::string(ShardHead).c_str(),
                    static_cast<unsigned long long>(shard), static_cast<unsigned long long>(shards),
                    CensusDescription(plan, parsed.Values["--density"]).c_str());
    CensusSpread spread;
    ProgressBar progress;
    const auto take = [&](uint64_t index, const std::vector<BoardFate>& fates) {
        if (out.Failed) return;
        for (const BoardFate& fate : fates) {
            const std::string source = CensusSource(plan, index++);
            if (out.Csv) {
                std::printf("%s\n", CsvLine(source, fate).c_str());
                continue;
            }
            out.Table.Add(fate.Kind, fate.Period, source);
            spread.Add(fate.Kind, fate.Transient, fate.Period);
        }
        // A reader gone or a full disk ends the census now, not after its last board.
        if (out.Csv) out.Failed = !OutputGoesOn(out.Status);
    };
    bool interrupted = false;
    const auto tick  = [&](uint64_t done) {
        progress.Update(done, end - first, "boards");
        interrupted = SignalArrived();
        return interrupted || out.Failed;
    };
    const uint64_t done = RunCensus(plan, first, end, threads, take, tick);
    progress.Finish();
    if (out.Failed) return out.Status;
    PrintCensusEnd(out, done, end - first, interrupted);
    if (int status = FinishOutput(); status != ExitOk) return status;
    if (report && !interrupted)
        if (int status = WriteReport(parsed, CensusReport(out.Table, spread, plan,
                                                          TableTitle(out.Table, end - first), args,
                                                          parsed.Values));
            status != ExitOk)
            return status;
    if (!interrupted) return ExitOk;
    (void)std::fprintf(
        stderr, "life50-board census: interrupted: %llu of %llu boards done; partial\n",
        static_cast<unsigned long long>(done), static_cast<unsigned long long>(end - first));
    return ExitInterrupted;
}
