// icon.cpp -- life50-board icon: the program's icon, or a pattern drawn as one, as PNG
#include "tools/board/icon.h"
#include "platform/dos/files.h"
#include "tools/board/commandline.h"
#include "tools/board/pattern.h"
#include "tools/board/source.h"

#include <string>
#include <vector>

// Writes a square PNG icon from the program's own cells or, with --pattern, from a loaded pattern.
// The image is encoded whole in memory and written last, so a refused option, a pattern without
// live cells or a failed encoding leaves the output file untouched.
int CommandIcon(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("icon", args, 1, 1, {}, {"--size", "--pattern"}, parsed))
        return *stop;
    const std::string& out = parsed.Words[0];
    int size               = WindowIconSize;
    if (Stop stop = BoundedOption("icon", parsed, "--size", 1, IconSizeMax, size)) return *stop;
    IconCells cells = ProgramIconCells();
    if (parsed.Values.count("--pattern")) {
        PatternType pattern;
        if (Stop stop = LoadPattern(parsed.Values["--pattern"], pattern)) return *stop;
        // Refused as import refuses it: the file is at fault, not the command line.
        if (LiveCells(pattern) == 0)
            return Fault(SourceName(parsed.Values["--pattern"]), "no live cells; nothing written");
        cells = IconCellsOf(pattern);
    }
    // Checked only once a pattern has replaced the default cells, because the room needed depends
    // on their width and height as well as on size.
    if (!IconFits(cells, size))
        return Usage("icon", std::to_string(size) + " pixels leave no room inside the grid for " +
                                 std::to_string(cells.Width) + " x " +
                                 std::to_string(cells.Height) + " cells");
    std::vector<uint8_t> bytes;
    if (!IconPng(cells, size, bytes)) return Fault(out, "out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), bytes)) return IoFault(out, code);
    return ExitOk;
}
