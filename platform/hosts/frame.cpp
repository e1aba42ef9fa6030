// frame.cpp -- the surface converted into a host's pixels at its scale, all of it or what changed
#include "platform/hosts/frame.h"

#include "platform/interface/types.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

// The surface is read eight pixels at a time, in groups.
constexpr int Group = 8;

static uint64_t GroupAt(const uint8_t* at) {
    uint64_t group = 0;
    std::memcpy(&group, at, Group);
    return group;
}

// count pixels at scale 1, a group a load: the page's build does not vectorise the byte loop,
// and a load a pixel was most of its present.
static void ConvertOnce(const uint8_t* from, uint32_t* to, int count, const uint32_t* colours) {
    static_assert(std::endian::native == std::endian::little,
                  "a group's first pixel is its low byte");
    int i = 0;
    for (; i + Group <= count; i += Group) {
        const uint64_t group = GroupAt(from + i);
        for (int j = 0; j < Group; j++) to[i + j] = colours[(group >> (8 * j)) & 15];
    }
    for (; i < count; i++) to[i] = colours[from[i] & 15];
}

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
        if (scale == 1) {
            ConvertOnce(from, reinterpret_cast<uint32_t*>(row), count, colours);
            continue;
        }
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

// The surface is compared with what was shown a group at a time; each run of differing
// groups is converted at once. Groups out of the window still go into Shown.

static bool GroupDiffers(const uint8_t* a, const uint8_t* b) {
    return GroupAt(a) != GroupAt(b);
}

// A whole row compared a group at a time, without a branch: the page's libc compares memory a
// byte at a time, which made finding the unchanged rows its present's largest cost.
static bool RowDiffers(const uint8_t* a, const uint8_t* b) {
    uint64_t differ = 0;
    for (int x = 0; x < ScreenWidth; x += Group) differ |= GroupAt(a + x) ^ GroupAt(b + x);
    return differ != 0;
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
        if (!RowDiffers(surface + at, shown + at)) continue;
        TakeRow(surface + at, shown + at, y < to.Rows ? TargetRow(to, y) : nullptr, y, to, colours,
                box);
    }
    return box;
}
