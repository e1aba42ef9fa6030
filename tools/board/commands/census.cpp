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
#include <set>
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

void PrintTable(const CensusTable& table, uint64_t total) {
    std::printf("%s\n", TableTitle(table, total).c_str());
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
                    static_cast<unsigned long long>(row.first), share, row.second.c_str());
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
    uint64_t Period = 0;
};

bool ParseCsvLine(const std::string& line, CsvRow& row) {
    std::string fields[5]; // outcome, transient, period, population0, populationT
    size_t cut = line.size();
    for (int i = 4; i >= 0; i--) {
        const size_t comma = cut == 0 ? std::string::npos : line.rfind(',', cut - 1);
        if (comma == std::string::npos) return false;
        fields[i] = line.substr(comma + 1, cut - comma - 1);
        cut       = comma;
    }
    row.Source                                        = line.substr(0, cut);
    static const std::map<std::string, Outcome> kinds = {
        {"dies",   Outcome::Dies  },
        {"still",  Outcome::Still },
        {"period", Outcome::Period},
        {"none",   Outcome::None  }
    };
    const auto kind = kinds.find(fields[0]);
    uint64_t number = 0;
    if (row.Source.empty() || kind == kinds.end() || !ParseCount(fields[3], number)) return false;
    row.Kind         = kind->second;
    const bool found = row.Kind != Outcome::None;
    for (int i : {1, 2, 4})
        if (found ? !ParseCount(fields[i], number) : !fields[i].empty()) return false;
    if (found) ParseCount(fields[2], row.Period);
    return true;
}

// A made board's place in its census: soup:S:I and all:WxH:K sort by I and K; other sources
// keep the order of the files and lines.
bool CensusIndex(const std::string& source, uint64_t& index) {
    const size_t colon = source.rfind(':');
    if (colon == std::string::npos) return false;
    if (source.rfind("soup:", 0) != 0 && source.rfind("all:", 0) != 0) return false;
    return ParseCount(source.substr(colon + 1), index);
}

// A shard that cannot be read; an interrupt that ended its wait ends as a census's does.
int ShardFault(const std::string& file, const std::string& reason) {
    const int status = Fault(SourceName(file), reason);
    return SignalArrived() ? ExitInterrupted : status;
}

using CensusRows = std::vector<std::pair<uint64_t, CsvRow>>; // census index or order read

// One shard's csv lines added to rows; made holds the made boards' sources seen. Returns
// ExitOk, or the status of the fault it reported.
int ReadShard(const std::string& file, CensusRows& rows, std::set<std::string>& made) {
    PatternSource source;
    source.Limit = SIZE_MAX; // lines of a census, not a pattern: any number of them
    std::string reason;
    if (!OpenPatternSource(file, source, reason)) return ShardFault(file, reason);
    std::string_view line;
    for (uint64_t lineNumber = 1; source.Next(line); lineNumber++) {
        const auto where = [&] { return SourceName(file) + ":" + std::to_string(lineNumber); };
        CsvRow row;
        if (!ParseCsvLine(std::string(line), row))
            return Fault(where(), "not a line of a census's csv");
        uint64_t index = rows.size();
        if (CensusIndex(row.Source, index) && !made.insert(row.Source).second)
            return Fault(where(), row.Source + " comes twice: a shard given twice?");
        rows.emplace_back(index, std::move(row));
    }
    return source.Reason.empty() ? ExitOk : ShardFault(file, source.Reason);
}

// The table of the whole census from its shards' csv files, given in any order.
int MergeCensus(const ArgList& files) {
    CensusRows rows;
    std::set<std::string> made;
    for (const std::string& file : files)
        if (int status = ReadShard(file, rows, made); status != ExitOk) return status;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    CensusTable table;
    for (const auto& [index, row] : rows) table.Add(row.Kind, row.Period, row.Source);
    PrintTable(table, table.Boards);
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

// --merge and the shards' csv files, nothing else.
static int MergeCommand(const ParsedArgs& parsed) {
    if (!parsed.Values.empty() || parsed.Flags.count("--csv"))
        return Usage("census", "--merge takes only the shards' csv files");
    if (parsed.Words.empty()) return Usage("census", "--merge needs the shards' csv files");
    return MergeCensus(parsed.Words);
}

// How the settled boards' transients and periods spread, for --report.
struct CensusSpread {
    std::map<uint64_t, uint64_t> Transients, Periods;
    void Add(const BoardFate& fate) {
        if (fate.Kind == Outcome::None) return;
        Transients[fate.Transient]++;
        if (fate.Kind != Outcome::Dies) Periods[fate.Period]++;
    }
};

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
                               const CensusPlan& plan, uint64_t total, const ArgList& args,
                               const std::map<std::string, std::string>& values) {
    ReportType report;
    report.Title   = TableTitle(table, total);
    report.Command = "life50-board census";
    for (const std::string& arg : args) report.Command += " " + arg;
    report.Boards     = table.Boards;
    report.Transients = spread.Transients;
    report.Periods    = spread.Periods;
    const std::atomic<bool> never{false};
    for (const auto& [key, row] : table.Rows) {
        ReportRow line;
        line.Label     = RowLabel(key.first, key.second);
        line.Boards    = row.first;
        line.Source    = row.second;
        line.Remake    = RemakeCommand(plan, row.second, values);
        uint64_t index = 0;
        if (plan.Kind == CensusKind::Files)
            index = static_cast<uint64_t>(
                std::find(plan.Names.begin(), plan.Names.end(), row.second) - plan.Names.begin());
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

static bool NamesFitCsv(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (name.find('\n') != std::string::npos) return false;
    return true;
}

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

int CommandCensus(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("census", args, 0, SIZE_MAX, {"--csv", "--merge"},
                                 {"--soups", "--density", "--seed", "--box", "--all", "--max", "-j",
                                  "--shard", "--report", "--page-url"},
                                 parsed))
        return *stop;
    if (parsed.Flags.count("--merge")) return MergeCommand(parsed);
    CensusPlan plan;
    plan.Limit = CensusLimit;
    if (parsed.Values.count("--max") && !ParseGenerations(parsed.Values["--max"], plan.Limit))
        return Usage("census", GenerationsRefusal("--max", parsed.Values["--max"]));
    int threads = 1;
    if (Stop stop = ParseThreads(parsed, threads)) return *stop;
    uint64_t shard = 1, shards = 1;
    if (Stop stop = ParseShardOption(parsed, shard, shards)) return *stop;
    if (Stop stop = PlanCensus(parsed, plan)) return *stop;
    const bool csv    = parsed.Values.count("--shard") > 0 || parsed.Flags.count("--csv") > 0;
    const bool report = parsed.Values.count("--report") > 0;
    if (Stop stop = CheckReportOptions(parsed, csv)) return *stop;
    if (csv && plan.Kind == CensusKind::Files && !NamesFitCsv(plan.Names))
        return Usage("census", "a file name with a line break cannot go into csv");

    // Shard K of N: the K-th of N runs of boards in census order, as even as can be.
    const uint64_t share = plan.Count / shards, over = plan.Count % shards;
    const uint64_t first = (shard - 1) * share + std::min(shard - 1, over);
    const uint64_t end   = first + share + (shard <= over ? 1 : 0);
    CensusTable table;
    CensusSpread spread;
    ProgressBar progress;
    const auto take = [&](uint64_t index, const std::vector<BoardFate>& fates) {
        for (const BoardFate& fate : fates) {
            const std::string source = CensusSource(plan, index++);
            if (csv) {
                std::printf("%s\n", CsvLine(source, fate).c_str());
                continue;
            }
            table.Add(fate.Kind, fate.Period, source);
            spread.Add(fate);
        }
    };
    bool interrupted = false;
    const auto tick  = [&](uint64_t done) {
        progress.Update(done, end - first, "boards");
        interrupted = SignalArrived();
        return interrupted;
    };
    const uint64_t done = RunCensus(plan, first, end, threads, take, tick);
    progress.Finish();
    if (!csv) PrintTable(table, end - first);
    if (int status = FinishOutput(); status != ExitOk) return status;
    if (report && !interrupted)
        if (int status = WriteReport(
                parsed, CensusReport(table, spread, plan, end - first, args, parsed.Values));
            status != ExitOk)
            return status;
    if (!interrupted) return ExitOk;
    (void)std::fprintf(
        stderr, "life50-board census: interrupted: %llu of %llu boards done; partial\n",
        static_cast<unsigned long long>(done), static_cast<unsigned long long>(end - first));
    return ExitInterrupted;
}
