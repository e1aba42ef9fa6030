// help.cpp -- life50-board's help texts, a command's and the whole tool's
#include "tools/board/help.h"

// Each command's synopsis and help, shown by `COMMAND --help` and in the tool's usage.
// name     synopsis, then the help text
static const struct {
    // The key PrintCommandHelp compares with the word it is given. The rows are filled by
    // position, name, synopsis, help, and all three are plain strings, so two swapped texts would
    // still compile. The name is not taken from the synopsis, which begins with the same word
    // written out again: renaming a command means changing both.
    const char* Name;
    // Holds no closing line break, because both printers add their own. A synopsis of several
    // lines brings its own breaks and indentation, since the printers put the tool's name before
    // the first line only. The one for census has three breaks and so fills four lines; its later
    // lines start with seven spaces, the width of "census ".
    const char* Synopsis;
    // Must end with its own line break, as PrintCommandHelp adds nothing after it. The compiler
    // joins the adjacent literals into one string, so each piece also carries the break of its
    // line; without it two lines would run together. Limits quoted here are plain words, not tied
    // to the code: the 70 characters of export repeat RleLineLimit in pattern.cpp, and column 26,
    // row 26 repeats OriginCell there. Changing such a constant means changing the text too.
    const char* Help;
} CommandHelps[] = {
    {"show",      "show FILE",
     "Prints the field of the board FILE as 50 lines of '.' (dead) and 'O' (alive),\n"
     "top row first, then the population (cells holding 1) and, if any, where\n"
     "bytes other than 0 and 1 stand: file offset, readout column and row\n"
     "(0 and 51 are the wrap border). Such bytes are drawn '.' as the editing\n"
     "screen draws them.\n"                                                                                               },
    {"new",       "new FILE [--soup S:I --density D [--box WxH] | --all WxH:K] [--force]",
     "Writes a board of 2704 zero bytes to FILE, or with --soup or --all the board\n"
     "of that census line: soup I of seed S at density D, or pattern K of the\n"
     "box (see census). An existing FILE is replaced only with --force.\n"                                                },
    {"import",    "import PATTERN FILE [--at COL,ROW] [--crop[=X,Y]] [--force]",
     "Reads a pattern (RLE, plaintext .cells, Life 1.05 or Life 1.06, told from\n"
     "the content; gzip-compressed too; '-' reads standard input) and draws it\n"
     "onto the board FILE: every cell of the pattern's rectangle takes the\n"
     "pattern's state, all other bytes are kept. When FILE does not exist the\n"
     "pattern goes onto a fresh zero board. The pattern is centred (a Life 1.05\n"
     "or 1.06 pattern that fits around column 26, row 26 goes there) unless --at\n"
     "gives the readout column and row (1..50) of its top-left cell; it wraps\n"
     "around the field's edges. Patterns wider or taller than 50, without live\n"
     "cells, or with states other than dead and alive are refused; --crop takes\n"
     "the 50 x 50 (or smaller) window at the pattern's top-left, --crop=X,Y the\n"
     "one X columns right and Y rows down of it, and says what was cut. An\n"
     "existing FILE that is not 2704 bytes long is no board: it is replaced by a\n"
     "fresh board with the pattern only with --force.\n"                                                                  },
    {"export",    "export FILE [--format rle|cells|life106]",
     "Writes the whole 50 x 50 field of the board FILE to standard output, as RLE\n"
     "(the default; two #C lines on the corners, the header 'x = 50, y = 50,\n"
     "rule = B23/S23:T50,50', lines of at most 70 characters), as plaintext, 50\n"
     "rows of 50 '.' and 'O', or as Life 1.06, one 'x y' a live cell, 0 0 at\n"
     "column 26, row 26. Only bytes 1 are alive; the wrap border is not\n"
     "written.\n"                                                                                                         },
    {"run",       "run N FILE [OUT] [--force]",
     "Computes N generations of the board FILE exactly as life50 does (the wrap\n"
     "border refreshed before each generation, its corners left as they are)\n"
     "and writes the board to OUT, or back to FILE. The file is replaced whole;\n"
     "an existing one that is not 2704 bytes long only with --force. N may be\n"
     "up to 2^64 - 1: once the field repeats, whole periods are skipped.\n"                                               },
    {"fate",      "fate FILE [--max N]",
     "Tells how the field of the board FILE ends: dies out, still life or\n"
     "period P, after T generations, the field at T being the field at T + P\n"
     "and no smaller T or P doing so; with the population at the start and at\n"
     "T. Finds every ending with T + P up to N (1000000 unless --max says),\n"
     "else says that none came within N.\n"                                                                               },
    {"census",
     "census (--soups N --density D --seed S [--box WxH] | --all WxH | FILE...)\n"
     "       [--max M] [--csv] [-j N] [--shard K/N] [--report DIR [--page-url URL]]\n"
     "       |  census --merge [--partial] CSV...\n"
     "          [--report DIR [--page-url URL]]",                                          "Finds the fate of many boards, as fate does (up to T + P = M, 1000000 unless\n"
     "--max says), on N threads (all cores unless -j says), and prints how many\n"
     "died out, became still lifes, or cycled with each period P, with each\n"
     "outcome's share and the first board that had it. The boards: N random\n"
     "soups of seed S, each cell of the box (the whole field unless --box; the box\n"
     "centred as import centres a pattern) alive with probability D; or every\n"
     "non-empty pattern of a W x H box, at most 25 cells, pattern K having the\n"
     "cell of bit i at column i mod W, row i div W; or board files (2704 bytes)\n"
     "and pattern files, placed as import places them. Soup I of seed S is the\n"
     "same board on every machine and for any -j.\n"
     "--csv prints one line a board in census order instead:\n"
     "source,outcome,transient,period,population0,populationT, the outcome dies,\n"
     "still, period or none (no cycle within M: transient, period and\n"
     "populationT empty), the source soup:S:I, all:WxH:K or the file's name;\n"
     "'new FILE --soup S:I --density D [--box WxH]' or 'new FILE --all WxH:K'\n"
     "makes that board again. --shard K/N prints the csv lines of the K-th of N\n"
     "equal runs of the census; --merge prints the table of the whole census\n"
     "from the shards' csv files ('-' for standard input), refusing a shard\n"
     "missing, twice, of another census or not whole unless --partial says.\n"
     "The csv's first and last lines, which begin with #, say which shard of\n"
     "which census it is and how it ended; names are escaped as in messages.\n"
     "A closed output ends the census at once. On a terminal a\n"
     "progress bar shows; an interrupt (Ctrl+C) prints what was done, says it\n"
     "is partial, and ends with status 130. --report DIR also writes the table\n"
     "as a page, DIR/index.html, with plots of the transients and periods and\n"
     "each outcome's first board animated, the command that makes it and a\n"
     "link that opens it in the page at URL (http://127.0.0.1:8050/index.html,\n"
     "where the source tree's server puts it, unless --page-url says).\n"},
    {"png",       "png FILE OUT.png [--picture]",
     "Draws the editing screen of the board FILE, as life50 shows it after\n"
     "starting with FILE (save button included), or with --picture the picture\n"
     "view, and writes it to OUT.png as an indexed 640 x 480 PNG.\n"                                                      },
    {"gif",       "gif N FILE OUT.gif [--picture] [--scale S] [--delay MS]",
     "Writes an animated GIF of generations 0 to N of the board FILE, one frame\n"
     "each, computed as run computes them: the field as the editing screen\n"
     "shows it, cells S x S pixels (8 by default, 1..32) inside the red grid, or\n"
     "with --picture the picture view, 640 x 480 pixels times S (1 by default,\n"
     "1..4). Each frame shows for MS milliseconds (100 by default; GIF keeps\n"
     "hundredths of a second) and the animation loops. The sixteen colours.\n"                                            },
    {"icon",      "icon OUT.png [--size N] [--pattern PATTERN]",
     "Draws life50's icon, a glider on the field's red grid, as an N x N RGBA PNG\n"
     "(64 unless --size says, up to 1024). With --pattern the cells of a pattern\n"
     "in any format import reads ('-' for standard input) are drawn instead.\n"                                           },
    {"thumbnail", "thumbnail FILE OUT.png [--size N]",
     "Draws the field of the board FILE as an N x N RGBA PNG (128 unless --size\n"
     "says, up to 1024), a white pixel where a live cell lies under it, else\n"
     "black; below 50 pixels a pixel covers several cells. File managers call it\n"
     "through the installed thumbnailer to show what each board holds.\n"                                                 },
};

// Looks the command up by walking the table from the top and prints the one entry that fits. For
// "run" the output starts with "Usage: life50-board run N FILE [OUT] [--force]", then comes an
// empty line, then the help text. An unknown or empty name matches no entry and prints nothing.
bool PrintCommandHelp(const std::string& command) {
    // The entry type has no name, so auto is what lets the loop refer to it; the reference avoids
    // copying the three pointers.
    for (const auto& help : CommandHelps) {
        // One side is a std::string, so this compares characters and not pointers. The whole word
        // must agree, case included: "Run" and "ru" both pass over the entry "run".
        if (command != help.Name) continue;
        // The synopsis and the help are arguments and not part of the format, so a percent sign in
        // a table text would be printed as it stands. The first of the two line breaks ends the
        // synopsis, the second makes the empty line.
        std::printf("Usage: %s %s\n\n%s", ToolName, help.Synopsis, help.Help);
        // Leaving at the first match means that, were a name entered twice, only the earlier
        // entry's help could be reached, though PrintToolUsage would list both.
        return true;
    }
    // Reached only after every entry was passed over. Nothing has been printed by then, so the
    // caller is free to choose its own message and stream.
    return false;
}

// Writes three parts in order: a heading, one synopsis an entry, and a closing note. The caller
// picks the stream, so the same text can serve as an answer on stdout or as an error on stderr; it
// must be open for writing and is left open. The closing note is itself a format string, so a
// literal percent sign added there has to be doubled, unlike one in the table. Its board size is
// 52 x 52 = 2704, the 50 x 50 field with one border cell on each side. The exit statuses are
// written out by hand and have to follow any change in what the tool returns.
void PrintToolUsage(FILE* stream) {
    (void)std::fprintf(stream, "Usage: %s COMMAND ARGS...\n\nCommands:\n", ToolName);
    // The list keeps the table's order, and a new entry shows up here with no change to this loop.
    // The entry for png, for example, gives "  life50-board png FILE OUT.png [--picture]".
    for (const auto& help : CommandHelps)
        (void)std::fprintf(stream, "  %s %s\n", ToolName, help.Synopsis);
    (void)std::fprintf(
        stream,
        "\nA board file is 2704 bytes, 52 rows of 52, the wrap border included.\n"
        "Exit status: 0 done, 1 a file could not be read or written or was refused,\n"
        "2 a wrong command line, 130 an interrupted census. '%s COMMAND --help'\n"
        "tells more of a command.\n",
        ToolName);
}
