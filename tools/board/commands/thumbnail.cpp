// thumbnail.cpp -- life50-board thumbnail: a board's field as a square PNG for file managers
#include "tools/board/thumbnail.h"
#include "automaton/boardformat.h"
#include "platform/dos/files.h"
#include "platform/surface/png.h"
#include "tools/board/commandline.h"

#include <string>
#include <vector>

int CommandThumbnail(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("thumbnail", args, 2, 2, {}, {"--size"}, parsed)) return *stop;
    const std::string& file = parsed.Words[0];
    const std::string& out  = parsed.Words[1];
    int size                = ThumbnailSizeDefault;
    if (Stop stop = BoundedOption("thumbnail", parsed, "--size", 1, ThumbnailSizeMax, size))
        return *stop;
    // A longer file is something else named as a board: its picture would be noise, and a
    // refusal lets the file manager show the type's icon instead (a shorter one fails its read).
    uintmax_t length = 0;
    if (NotABoard(file, length) && length > BoardFileSize)
        return Fault(file, NotABoardReason(length));
    BoardType board{};
    if (uint16_t code = ReadBoardPath(file.c_str(), board)) return IoFault(file, code);

    std::vector<uint8_t> bytes;
    if (!RgbaPng(ThumbnailPixels(board, size), size, size, bytes))
        return Fault(out, "out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), bytes)) return IoFault(out, code);
    return ExitOk;
}
