// sdl_frame.cpp -- the surface converted into the window at its scale, all of it or what changed
#include "platform/hosts/sdl/sdl_frame.h"

#include "platform/interface/types.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Pixels x..x+count-1 of a surface row into each of the scale's rows of the window, each
// scale times across. Each row is converted again rather than copied from the one above: a
// short run's copy would wait for the stores just made to it.
static void ConvertRun(const uint8_t* from, uint8_t* to, const FrameTarget& target, int x,
                       int count, const uint32_t* colours) {
    const int scale = target.Scale;
    from += x;
    for (int k = 0; k < scale; k++) {
        uint8_t* row =
            to + static_cast<ptrdiff_t>(k) * target.Pitch + static_cast<ptrdiff_t>(x) * 4 * scale;
        if (scale == 2) {
            for (int i = 0; i < count; i++) {
                const uint64_t pair = colours[from[i] & 15] * 0x100000001ull;
                std::memcpy(row + 8 * i, &pair, 8);
            }
            continue;
        }
        auto* pixels = reinterpret_cast<uint32_t*>(row);
        for (int i = 0; i < count; i++)
            std::fill_n(pixels + i * scale, scale, colours[from[i] & 15]);
    }
}

static uint8_t* TargetRow(const FrameTarget& to, int y) {
    return to.Origin + static_cast<ptrdiff_t>(y) * to.Scale * to.Pitch;
}

void FrameConvertAll(const uint8_t* surface, uint8_t* shown, const FrameTarget& to,
                     const uint32_t* colours) {
    std::memcpy(shown, surface, ScreenWidth * ScreenHeight);
    for (int y = 0; y < to.Rows; y++)
        ConvertRun(surface + y * ScreenWidth, TargetRow(to, y), to, 0, to.Columns, colours);
}

// The surface is compared with what was shown eight pixels at a time; each run of differing
// groups is converted at once. Groups out of the window still go into Shown.
constexpr int Group = 8;

static bool GroupDiffers(const uint8_t* a, const uint8_t* b) {
    uint64_t x = 0;
    uint64_t y = 0;
    std::memcpy(&x, a, Group);
    std::memcpy(&y, b, Group);
    return x != y;
}

static void TakeRow(const uint8_t* from, uint8_t* shown, uint8_t* to, int y,
                    const FrameTarget& target, const uint32_t* colours, FrameBox& box) {
    int x = 0;
    while (x < ScreenWidth) {
        if (!GroupDiffers(from + x, shown + x)) {
            x += Group;
            continue;
        }
        const int first = x;
        while (x < ScreenWidth && GroupDiffers(from + x, shown + x)) x += Group;
        std::memcpy(shown + first, from + first, static_cast<size_t>(x - first));
        const int end = std::min(x, target.Columns);
        if (y >= target.Rows || first >= end) continue;
        ConvertRun(from, to, target, first, end - first, colours);
        box = box.X1 == box.X2
                  ? FrameBox{first, y, end, y + 1}
                  : FrameBox{std::min(box.X1, first), box.Y1, std::max(box.X2, end), y + 1};
    }
}

FrameBox FrameConvertChanged(const uint8_t* surface, uint8_t* shown, const FrameTarget& to,
                             const uint32_t* colours) {
    static_assert(ScreenWidth % Group == 0);
    FrameBox box = {0, 0, 0, 0};
    for (int y = 0; y < ScreenHeight; y++) {
        const ptrdiff_t at = static_cast<ptrdiff_t>(y) * ScreenWidth;
        if (std::memcmp(surface + at, shown + at, ScreenWidth) == 0) continue;
        TakeRow(surface + at, shown + at, y < to.Rows ? TargetRow(to, y) : nullptr, y, to, colours,
                box);
    }
    return box;
}
