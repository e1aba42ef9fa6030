// gif.cpp -- life50-board gif: generations 0..N of the screen as an animated GIF
#include "tools/board/gif.h"
#include "automaton/board.h"
#include "platform/dos/files.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"
#include "tools/board/commandline.h"
#include "tools/board/drawing.h"
#include "tools/board/progress.h"

#include <cstdint>
#include <string>
#include <utility>

constexpr int GifFieldScaleMax   = 32;         // pixels a cell: a frame of 1651 x 1651
constexpr int GifPictureScaleMax = 4;          // pixels a picture pixel: 2560 x 1920
constexpr int GifDelayDefault    = 100;        // milliseconds a frame
constexpr int GifDelayMax        = 655350;     // the most a frame's delay can hold
constexpr size_t GifBytesLimit   = 512u << 20; // an animation no viewer would load
// The least a frame takes: its control extension (8 bytes), image descriptor (10) and one
// unchanged pixel's code size, sub-block and terminator (5).
constexpr uint64_t GifFrameBytesLeast = 23;

// Frames that cannot fit the limit whatever they show are refused before any is drawn.
static Stop RefuseTooManyFrames(uint64_t count) {
    const uint64_t most = GifBytesLimit / GifFrameBytesLeast - 1;
    if (count <= most) return std::nullopt;
    const uint64_t least = (count + 1 < UINT64_MAX / GifFrameBytesLeast)
                               ? (count + 1) * GifFrameBytesLeast >> 20
                               : UINT64_MAX >> 20;
    return Usage("gif", std::to_string(count + 1) + " frames take at least " +
                            std::to_string(GifFrameBytesLeast) + " bytes each, " +
                            std::to_string(least) + " MiB, past the " +
                            std::to_string(GifBytesLimit >> 20) +
                            " MiB an animation may take: N is at most " + std::to_string(most));
}

// The view as a frame: the field at scale pixels a cell, or the whole picture view.
static FrameType DrawFrame(bool picture, int scale) {
    DrawView(picture);
    return picture ? ScreenFrame(SurfacePixels(), scale) : FieldFrame(SurfacePixels(), scale);
}

static int GifFault(GifAnimation& gif, const std::string& out, const std::string& reason) {
    GifAbandon(gif);
    return Fault(out, reason);
}

int CommandGif(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("gif", args, 3, 3, {"--picture"}, {"--scale", "--delay"}, parsed))
        return *stop;
    uint64_t count = 0;
    if (!ParseGenerations(parsed.Words[0], count))
        return Usage("gif", GenerationsRefusal("N", parsed.Words[0]));
    if (Stop stop = RefuseTooManyFrames(count)) return *stop;
    const bool picture = parsed.Flags.count("--picture") > 0;
    int scale          = picture ? 1 : FieldScaleDefault;
    const int scaleMax = picture ? GifPictureScaleMax : GifFieldScaleMax;
    if (Stop stop = BoundedOption("gif", parsed, "--scale", 1, scaleMax, scale, "a whole number",
                                  picture ? " with --picture" : ""))
        return *stop;
    int delay = GifDelayDefault;
    if (Stop stop = BoundedOption("gif", parsed, "--delay", 0, GifDelayMax, delay,
                                  "a whole number of milliseconds"))
        return *stop;
    const std::string& file = parsed.Words[1];
    const std::string& out  = parsed.Words[2];
    if (uint16_t code = StartDrawingBoard(file)) return IoFault(file, code);

    // Generation g is frame g, computed as "run" computes it and drawn as the screen shows it.
    GifAnimation gif;
    FrameType first = DrawFrame(picture, scale);
    if (!GifStart(gif, first.Width, first.Height, (delay + 5) / 10) ||
        !GifAddFrame(gif, std::move(first)))
        return GifFault(gif, out, "cannot encode the animation: out of memory");
    ProgressBar progress;
    for (uint64_t done = 1; done <= count; done++) {
        RefreshWrapBorder();
        NextGeneration();
        if (!GifAddFrame(gif, DrawFrame(picture, scale)))
            return GifFault(gif, out, "cannot encode the animation: out of memory");
        if (gif.Bytes.size() > GifBytesLimit)
            return GifFault(gif, out,
                            "the animation grows past 512 MiB at generation " +
                                std::to_string(done) + "; nothing written");
        progress.Update(done, count, "frames");
        if (SignalArrived()) {
            progress.Finish();
            return GifFault(gif, out,
                            "interrupted after " + std::to_string(done) +
                                " generations; nothing written");
        }
    }
    progress.Finish();
    if (!GifFinish(gif)) return Fault(out, "cannot encode the animation: out of memory");
    if (uint16_t code = WriteWholeFile(out.c_str(), gif.Bytes)) return IoFault(out, code);
    return ExitOk;
}
