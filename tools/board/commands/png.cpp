// png.cpp -- life50-board png: the editing screen or the picture view as a PNG
#include "platform/surface/png.h"
#include "platform/dos/files.h"
#include "tools/board/commandline.h"
#include "tools/board/drawing.h"

#include <vector>

// Draws one board into the shared surface and saves that surface as a PNG. StartDrawingBoard must
// succeed before DrawView, since it starts the graphics and fills the Board that is drawn.
int CommandPng(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("png", args, 2, 2, {"--picture"}, {}, parsed)) return *stop;
    const std::string& file = parsed.Words[0];
    const std::string& out  = parsed.Words[1];
    if (uint16_t code = StartDrawingBoard(file)) return IoFault(file, code);
    DrawView(parsed.Flags.count("--picture") > 0);

    std::vector<uint8_t> bytes;
    if (!SurfacePng(bytes)) return Fault(out, "out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), bytes)) return IoFault(out, code);
    return ExitOk;
}
