// gif.cpp -- the field or the screen cut from the surface, and GIF frames encoded with giflib
#include "tools/board/gif.h"

#include "platform/surface/graph.h"
#include "platform/surface/palette.h"
#include "screen/layout.h"

#include <gif_lib.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

constexpr int CellPixels = CellInteriorLast(0) - CellInteriorFirst(0) + 1; // a cell's inside

// The screen column (or row) shown at position p of a field frame: the grid line itself, or
// the cell's inside stretched or shrunk from its 8 pixels to scale.
static int FieldSource(int p, int scale) {
    const int cell = p / (scale + 1), inside = p % (scale + 1);
    const int line = GridPitch * (cell + 1);
    return inside == 0 ? line : line + 1 + (inside - 1) * CellPixels / scale;
}

FrameType FieldFrame(const uint8_t* surface, int scale) {
    FrameType frame;
    frame.Width = frame.Height = FieldSize * scale + FieldSize + 1;
    frame.Pixels.resize(static_cast<size_t>(frame.Width) * frame.Height);
    std::vector<int> source(frame.Width);
    for (int p = 0; p < frame.Width; p++) source[p] = FieldSource(p, scale);
    for (int y = 0; y < frame.Height; y++)
        for (int x = 0; x < frame.Width; x++)
            frame.Pixels[static_cast<size_t>(y) * frame.Width + x] =
                surface[static_cast<size_t>(source[y]) * ScreenWidth + source[x]];
    return frame;
}

FrameType ScreenFrame(const uint8_t* surface, int scale) {
    FrameType frame;
    frame.Width  = ScreenWidth * scale;
    frame.Height = ScreenHeight * scale;
    frame.Pixels.resize(static_cast<size_t>(frame.Width) * frame.Height);
    for (int y = 0; y < frame.Height; y++)
        for (int x = 0; x < frame.Width; x++)
            frame.Pixels[static_cast<size_t>(y) * frame.Width + x] =
                surface[static_cast<size_t>(y / scale) * ScreenWidth + x / scale];
    return frame;
}

static int AppendBytes(GifFileType* file, const GifByteType* bytes, int count) {
    // No exception may cross giflib's C frames: a short count fails the write instead.
    auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
    try {
        out->insert(out->end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

static GifFileType* Encoder(GifAnimation& gif) {
    return static_cast<GifFileType*>(gif.Gif);
}

// The application extension that asks viewers to loop for ever.
static bool PutLoopForever(GifFileType* file) {
    static const GifByteType Name[]  = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType Loops[] = {1, 0, 0}; // sub-block 1, loop count 0: for ever
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(file, sizeof Name, Name) == GIF_OK &&
           EGifPutExtensionBlock(file, sizeof Loops, Loops) == GIF_OK &&
           EGifPutExtensionTrailer(file) == GIF_OK;
}

bool GifStart(GifAnimation& gif, int width, int height, int delayCentiseconds) {
    gif.Bytes.clear();
    gif.Last              = FrameType();
    gif.DelayCentiseconds = delayCentiseconds;
    int error             = 0;
    GifFileType* file     = EGifOpen(&gif.Bytes, AppendBytes, &error);
    if (!file) return false;
    gif.Gif = file;
    EGifSetGifVersion(file, true);
    constexpr int Colours = static_cast<int>(std::size(PaletteRgb));
    GifColorType colours[Colours];
    for (int i = 0; i < Colours; i++) {
        const ColourBytes colour = PaletteColour(i);
        colours[i]               = {colour.Red, colour.Green, colour.Blue};
    }
    ColorMapObject* map = GifMakeMapObject(Colours, colours);
    const bool started =
        map && EGifPutScreenDesc(file, width, height, 4, 0, map) == GIF_OK && PutLoopForever(file);
    GifFreeMapObject(map);
    return started;
}

// The smallest rectangle holding every pixel that differs from the last frame; one pixel
// when nothing changed, since every generation keeps its frame and its delay.
struct Box {
    int Left = 0, Top = 0, Width = 1, Height = 1;
};

static Box ChangedBox(const FrameType& last, const FrameType& frame) {
    if (last.Pixels.empty()) return {0, 0, frame.Width, frame.Height};
    int left = frame.Width, right = -1, top = frame.Height, bottom = -1;
    for (int y = 0; y < frame.Height; y++)
        for (int x = 0; x < frame.Width; x++) {
            const size_t i = static_cast<size_t>(y) * frame.Width + x;
            if (last.Pixels[i] == frame.Pixels[i]) continue;
            left   = std::min(left, x);
            right  = std::max(right, x);
            top    = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return Box();
    return {left, top, right - left + 1, bottom - top + 1};
}

bool GifAddFrame(GifAnimation& gif, FrameType frame) {
    GifFileType* file = Encoder(gif);
    if (!file || frame.Width != file->SWidth || frame.Height != file->SHeight) return false;
    GraphicsControlBlock control{};
    control.DisposalMode     = DISPOSE_DO_NOT; // the next frame draws over this one
    control.DelayTime        = gif.DelayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const Box box = ChangedBox(gif.Last, frame);
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK ||
        EGifPutImageDesc(file, box.Left, box.Top, box.Width, box.Height, false, nullptr) != GIF_OK)
        return false;
    // giflib masks each line in place to the colour depth, which leaves indices below 16 as
    // they are, so the frame's own rows go in.
    for (int y = box.Top; y < box.Top + box.Height; y++) {
        GifPixelType* line = frame.Pixels.data() + static_cast<size_t>(y) * frame.Width + box.Left;
        if (EGifPutLine(file, line, box.Width) != GIF_OK) return false;
    }
    gif.Last = std::move(frame);
    return true;
}

bool GifFinish(GifAnimation& gif) {
    int error       = 0;
    const bool done = EGifCloseFile(Encoder(gif), &error) == GIF_OK;
    gif.Gif         = nullptr;
    return done;
}

void GifAbandon(GifAnimation& gif) {
    if (!gif.Gif) return;
    int error = 0;
    EGifCloseFile(Encoder(gif), &error);
    gif.Gif = nullptr;
}
