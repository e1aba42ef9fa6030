// graph.cpp -- the drawing surface: 640 x 480 palette indices and the current drawing settings
#include "platform/surface/graph.h"

#include "platform/dos/system.h"
#include "platform/interface/host.h"
#include "platform/surface/columns.h"
#include "platform/surface/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Behaviour where callers need nothing in particular, chosen here:
// - Every drawing or reading operation before InitGraph succeeded (or after CloseGraph) writes
//   the "not initialized" message and ends the program with status 1.
// - FloodFill seeded on a pixel of the border colour, or outside the clip rectangle, fills
//   nothing. The fill spreads to the four neighbours of a pixel, never diagonally, and covers
//   every connected pixel that is not of the border colour, whatever colour it had.
// - A block from GetImage is: width - 1 and height - 1 as 16-bit little-endian words, then
//   the pixels row after row, one byte each. Pixels off the screen are stored as 0.
// - Blocks over 65535 bytes are not supported: ImageSize gives 0 and GetImage stores nothing.
// - PutImage checks its edges against the clip rectangle (the viewport with clipping on, the
//   screen otherwise); every write mode copies.
// - Text is clipped pixel by pixel; characters outside 32..126 are blank.

namespace {

struct Rect {
    int X1, Y1, X2, Y2;
};

} // namespace

constexpr int PixelCount     = ScreenWidth * ScreenHeight;
constexpr int ImageHeadBytes = 4;
constexpr int MaxImageBytes  = 65535;

static uint8_t Pixels[PixelCount];   // the surface, row after row
static bool SurfaceOpen     = false; // InitGraph succeeded and CloseGraph has not run since
static bool Changed         = false; // pixels changed since the host last took the mark
static bool DrawnSinceClear = false; // pixels changed since the last ClearDevice
static uint8_t ClearedTo    = 0;     // the colour of the last clear, all over while nothing drawn
static ViewPortType View    = {0, 0, ScreenWidth - 1, ScreenHeight - 1, ClipOn};
static uint16_t DrawColour  = 15;
static uint16_t BkColour    = 0;
static uint16_t FillColour  = 15; // the pattern is always drawn solid
static uint16_t TextSize    = 1;  // one font, left to right: only the size matters

// FloodFill: a visit stamp per pixel, so no clearing between fills, and the seed stack.
static uint16_t FillStamp[PixelCount];
static uint16_t CurrentStamp = 0;
static std::vector<int> FillSeeds;

static std::vector<double> PolyCrossings; // FillPoly: one scan line's edge crossings

static void RequireOpen() {
    if (SurfaceOpen) return;
    // The status says it even when standard output cannot.
    (void)std::fputs("BGI Error: Graphics not initialized (use InitGraph)\n", stdout);
    ExitProgram(1);
}

// Every operation on the pixels but a column line starts here.
static void BeginPixels() {
    RequireOpen();
    ColumnsFlush(Pixels);
}

static void MarkDrawn() {
    Changed         = true;
    DrawnSinceClear = true;
}

static uint8_t Index(uint16_t colour) {
    return static_cast<uint8_t>(colour & 0x0F);
}

static Rect ClipRect() {
    if (View.Clip) return {View.X1, View.Y1, View.X2, View.Y2};
    return {0, 0, ScreenWidth - 1, ScreenHeight - 1};
}

static bool Inside(const Rect& r, int x, int y) {
    return x >= r.X1 && x <= r.X2 && y >= r.Y1 && y <= r.Y2;
}

// Absolute coordinates from here on.
static void Plot(const Rect& clip, int x, int y, uint8_t colour) {
    if (Inside(clip, x, y)) Pixels[y * ScreenWidth + x] = colour;
}

// Rows of n >= 1 pixels, one under the other. Short rows (a cell's interior, a glyph's
// pixel) are written with two overlapping stores each, cheaper than a call to memset.
static void FillRows(uint8_t* at, int n, int rows, uint8_t colour) {
    const uint64_t word = 0x0101010101010101ull * colour;
    if (n >= 16) {
        for (; rows > 0; --rows, at += ScreenWidth) std::memset(at, colour, static_cast<size_t>(n));
    } else if (n == 8) { // a cell's interior
        for (; rows > 0; --rows, at += ScreenWidth) std::memcpy(at, &word, 8);
    } else if (n > 8) {
        for (; rows > 0; --rows, at += ScreenWidth) {
            std::memcpy(at, &word, 8);
            std::memcpy(at + n - 8, &word, 8);
        }
    } else if (n >= 4) {
        for (; rows > 0; --rows, at += ScreenWidth) {
            std::memcpy(at, &word, 4);
            std::memcpy(at + n - 4, &word, 4);
        }
    } else {
        for (; rows > 0; --rows, at += ScreenWidth) {
            at[0]     = colour;
            at[n / 2] = colour;
            at[n - 1] = colour;
        }
    }
}

static void FillRect(const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, clip.X1);
    y1 = std::max(y1, clip.Y1);
    x2 = std::min(x2, clip.X2);
    y2 = std::min(y2, clip.Y2);
    if (x1 > x2 || y1 > y2) return;
    FillRows(&Pixels[y1 * ScreenWidth + x1], x2 - x1 + 1, y2 - y1 + 1, colour);
    MarkDrawn();
}

// A line along a row or a column covers exactly the pixels between its ends.
static void DrawStraightLine(const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (y1 == y2) {
        FillRect(clip, x1, y1, x2, y2, colour);
        return;
    }
    if (x1 < clip.X1 || x1 > clip.X2) return;
    const int top    = std::max(std::min(y1, y2), clip.Y1);
    const int bottom = std::min(std::max(y1, y2), clip.Y2);
    if (top > bottom) return;
    uint8_t* at = &Pixels[top * ScreenWidth + x1];
    for (int y = top; y <= bottom; ++y, at += ScreenWidth) *at = colour;
    MarkDrawn();
}

// Always drawn from the left end, so that a line and its reverse cover the same pixels (an
// upright line was drawn straight above).
static void DrawLine(const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (x1 == x2 || y1 == y2) {
        DrawStraightLine(clip, x1, y1, x2, y2, colour);
        return;
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x2 < clip.X1 || x1 > clip.X2 || std::max(y1, y2) < clip.Y1 || std::min(y1, y2) > clip.Y2)
        return;
    const int dx = x2 - x1;
    const int dy = -std::abs(y2 - y1);
    const int sy = y1 < y2 ? 1 : -1;
    int err      = dx + dy;
    for (;;) {
        Plot(clip, x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        const int twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            ++x1;
        }
        if (twice <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    MarkDrawn();
}

static void NextStamp() {
    if (++CurrentStamp == 0) {
        std::memset(FillStamp, 0, sizeof FillStamp);
        CurrentStamp = 1;
    }
}

static bool Fillable(const Rect& clip, int x, int y, uint8_t border) {
    if (!Inside(clip, x, y)) return false;
    const int at = y * ScreenWidth + x;
    return Pixels[at] != border && FillStamp[at] != CurrentStamp;
}

// Pushes the left end of every fillable run in row y between x1 and x2.
static void PushRuns(const Rect& clip, int x1, int x2, int y, uint8_t border) {
    bool inRun = false;
    for (int x = x1; x <= x2; ++x) {
        const bool can = Fillable(clip, x, y, border);
        if (can && !inRun) FillSeeds.push_back(y * ScreenWidth + x);
        inRun = can;
    }
}

// Scan-line fill with an explicit stack: each seed grows into its whole run of the row.
static void ScanFill(const Rect& clip, int x, int y, uint8_t border, uint8_t colour) {
    NextStamp();
    FillSeeds.clear();
    FillSeeds.push_back(y * ScreenWidth + x);
    while (!FillSeeds.empty()) {
        const int at = FillSeeds.back();
        FillSeeds.pop_back();
        const int sy = at / ScreenWidth;
        const int sx = at % ScreenWidth;
        if (!Fillable(clip, sx, sy, border)) continue;
        int left = sx;
        while (Fillable(clip, left - 1, sy, border)) --left;
        int right = sx;
        while (Fillable(clip, right + 1, sy, border)) ++right;
        for (int fx = left; fx <= right; ++fx) {
            Pixels[sy * ScreenWidth + fx]    = colour;
            FillStamp[sy * ScreenWidth + fx] = CurrentStamp;
        }
        PushRuns(clip, left, right, sy - 1, border);
        PushRuns(clip, left, right, sy + 1, border);
    }
    MarkDrawn();
}

// Even-odd rule over pixel centres: an edge counts on the rows from its upper end up to, not
// including, its lower end, so shared vertices are crossed once.
static void FillPolyInside(const Rect& clip, uint16_t count, const PointType* points, int ox,
                           int oy, uint8_t colour) {
    int top    = points[0].Y;
    int bottom = points[0].Y;
    for (uint16_t i = 1; i < count; ++i) {
        top    = std::min(top, static_cast<int>(points[i].Y));
        bottom = std::max(bottom, static_cast<int>(points[i].Y));
    }
    top    = std::max(top + oy, clip.Y1) - oy;
    bottom = std::min(bottom + oy, clip.Y2) - oy;
    for (int y = top; y <= bottom; ++y) {
        PolyCrossings.clear();
        for (uint16_t i = 0; i < count; ++i) {
            const PointType& a = points[i];
            const PointType& b = points[(i + 1) % count];
            if (a.Y == b.Y) continue;
            if ((a.Y <= y && y < b.Y) || (b.Y <= y && y < a.Y)) {
                const double t = static_cast<double>(y - a.Y) / (b.Y - a.Y);
                PolyCrossings.push_back(a.X + t * (b.X - a.X));
            }
        }
        std::sort(PolyCrossings.begin(), PolyCrossings.end());
        for (size_t i = 0; i + 1 < PolyCrossings.size(); i += 2) {
            const int from = static_cast<int>(std::ceil(PolyCrossings[i]));
            const int to   = static_cast<int>(std::floor(PolyCrossings[i + 1]));
            if (from <= to) FillRect(clip, from + ox, y + oy, to + ox, y + oy, colour);
        }
    }
}

void InitGraph(int16_t& driver, int16_t& mode, const char* driverPath) {
    (void)driverPath;
    SurfaceOpen = HostOpen();
    if (!SurfaceOpen) {
        driver = -2; // no adapter found
        mode   = 0;
        return;
    }
    driver     = 9; // the 16-colour adapter
    mode       = 2; // its 640 x 480 mode
    View       = {0, 0, ScreenWidth - 1, ScreenHeight - 1, ClipOn};
    DrawColour = 15;
    BkColour   = 0;
    FillColour = 15;
    TextSize   = 1;
    ColumnsDrop();
    std::memset(Pixels, 0, sizeof Pixels);
    Changed         = true;
    DrawnSinceClear = false;
    ClearedTo       = 0;
}

void CloseGraph() {
    if (!SurfaceOpen) return;
    ColumnsFlush(Pixels);
    HostClose();
    SurfaceOpen = false;
}

int16_t GetMaxX() {
    return ScreenWidth - 1;
}

int16_t GetMaxY() {
    return ScreenHeight - 1;
}

void SetBkColor(uint16_t colour) {
    BkColour = colour;
}

// Drawing since the last clear that the host has not taken yet must be seen before the clear
// wipes it: the surface's one call into the host while drawing.
static void ShowDrawingNotYetSeen() {
    if (!DrawnSinceClear || !Changed) return;
    ColumnsFlush(Pixels);
    HostFrameDone();
}

// A second clear in the same colour with nothing drawn between finds every pixel set.
static void ClearUnlessRepeated() {
    if (!DrawnSinceClear && ClearedTo == Index(BkColour)) return;
    ClearedTo = Index(BkColour);
    std::memset(Pixels, ClearedTo, sizeof Pixels);
}

void ClearDevice() {
    RequireOpen();
    ShowDrawingNotYetSeen();
    ColumnsDrop(); // lines still held are cleared with the rest
    ClearUnlessRepeated();
    Changed         = true;
    DrawnSinceClear = false;
}

void SetColor(uint16_t colour) {
    DrawColour = colour;
}

uint16_t GetColor() {
    return DrawColour;
}

void SetFillStyle(uint16_t pattern, uint16_t colour) {
    (void)pattern; // every pattern fills solid
    FillColour = colour;
}

// Holds a column line, clipped; the held lines are drawn before anything else uses the pixels.
// The queue pays for itself on the grid (columns.h says how much).
static void HoldColumn(const Rect& clip, int x, int y1, int y2, uint8_t colour) {
    if (x < clip.X1 || x > clip.X2) return;
    const int top    = std::max(std::min(y1, y2), clip.Y1);
    const int bottom = std::min(std::max(y1, y2), clip.Y2);
    if (top > bottom) return;
    ColumnsHold(Pixels, x, top, bottom, colour);
    MarkDrawn();
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    RequireOpen();
    const Rect clip = ClipRect();
    if (x1 == x2 && y1 != y2) {
        HoldColumn(clip, x1 + View.X1, y1 + View.Y1, y2 + View.Y1, Index(DrawColour));
        return;
    }
    ColumnsFlush(Pixels);
    DrawLine(clip, x1 + View.X1, y1 + View.Y1, x2 + View.X1, y2 + View.Y1, Index(DrawColour));
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    BeginPixels();
    FillRect(ClipRect(), x1 + View.X1, y1 + View.Y1, x2 + View.X1, y2 + View.Y1, Index(FillColour));
}

void FloodFill(int16_t x, int16_t y, uint16_t border) {
    BeginPixels();
    const Rect clip = ClipRect();
    const int ax    = x + View.X1;
    const int ay    = y + View.Y1;
    if (!Inside(clip, ax, ay) || Pixels[ay * ScreenWidth + ax] == Index(border)) return;
    ScanFill(clip, ax, ay, Index(border), Index(FillColour));
}

void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size) {
    (void)font;      // one font: the 8 x 8 bitmap
    (void)direction; // always left to right
    TextSize = size == 0 ? 1 : size;
}

// A character wholly inside the clip rectangle, written straight into the surface a run of
// neighbouring glyph pixels at a time.
static void PutGlyph(const uint8_t* rows, int left, int top, int size, uint8_t ink) {
    bool drawn = false;
    for (int row = 0; row < GlyphHeight; ++row) {
        uint8_t* at = &Pixels[(top + row * size) * ScreenWidth + left];
        for (int col = 0; col < GlyphWidth;) {
            if ((rows[row] & (0x80 >> col)) == 0) {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < GlyphWidth && (rows[row] & (0x80 >> end)) != 0) ++end;
            FillRows(at + col * size, (end - col) * size, size, ink);
            drawn = true;
            col   = end;
        }
    }
    if (drawn) MarkDrawn();
}

void OutTextXY(int16_t x, int16_t y, const char* text) {
    BeginPixels();
    const Rect clip   = ClipRect();
    const uint8_t ink = Index(DrawColour);
    const int size    = TextSize;
    const int advance = GlyphWidth * size;
    int left          = x + View.X1;
    const int top     = y + View.Y1;
    for (const char* c = text; *c != '\0'; ++c, left += advance) {
        const uint8_t* rows = GlyphRows(*c);
        if (Inside(clip, left, top) &&
            Inside(clip, left + advance - 1, top + GlyphHeight * size - 1)) {
            PutGlyph(rows, left, top, size, ink);
            continue;
        }
        for (int row = 0; row < GlyphHeight; ++row) {
            for (int col = 0; col < GlyphWidth; ++col) {
                if ((rows[row] & (0x80 >> col)) == 0) continue;
                const int px = left + col * size;
                const int py = top + row * size;
                FillRect(clip, px, py, px + size - 1, py + size - 1, ink);
            }
        }
    }
}

uint16_t GetPixel(int16_t x, int16_t y) {
    BeginPixels();
    const int ax = x + View.X1;
    const int ay = y + View.Y1;
    if (!Inside(ClipRect(), ax, ay)) return 0;
    return Pixels[ay * ScreenWidth + ax];
}

void PutPixel(int16_t x, int16_t y, uint16_t colour) {
    BeginPixels();
    const Rect clip = ClipRect();
    const int ax    = x + View.X1;
    const int ay    = y + View.Y1;
    if (!Inside(clip, ax, ay)) return;
    Pixels[ay * ScreenWidth + ax] = Index(colour);
    MarkDrawn();
}

void GetViewSettings(ViewPortType& viewport) {
    viewport = View;
}

// An invalid viewport (reversed or off the screen) is ignored and the old one stays.
void SetViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= ScreenWidth || y2 >= ScreenHeight || x1 > x2 || y1 > y2) {
        return;
    }
    View = {x1, y1, x2, y2, clip};
}

void FillPoly(uint16_t count, const PointType* points) {
    BeginPixels();
    if (count == 0) return;
    const Rect clip = ClipRect();
    FillPolyInside(clip, count, points, View.X1, View.Y1, Index(FillColour));
    for (uint16_t i = 0; i < count; ++i) {
        const PointType& a = points[i];
        const PointType& b = points[(i + 1) % count];
        DrawLine(clip, a.X + View.X1, a.Y + View.Y1, b.X + View.X1, b.Y + View.Y1,
                 Index(DrawColour));
    }
}

static int ImageBytes(int x1, int y1, int x2, int y2) {
    const int bytes = ImageHeadBytes + (std::abs(x2 - x1) + 1) * (std::abs(y2 - y1) + 1);
    return bytes > MaxImageBytes ? 0 : bytes;
}

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    RequireOpen();
    return static_cast<uint16_t>(ImageBytes(x1, y1, x2, y2));
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* block) {
    BeginPixels();
    if (ImageBytes(x1, y1, x2, y2) == 0) return;
    const int left   = std::min(x1, x2) + View.X1;
    const int top    = std::min(y1, y2) + View.Y1;
    const int width  = std::abs(x2 - x1) + 1;
    const int height = std::abs(y2 - y1) + 1;
    uint8_t* out     = static_cast<uint8_t*>(block);
    out[0]           = static_cast<uint8_t>((width - 1) & 0xFF);
    out[1]           = static_cast<uint8_t>((width - 1) >> 8);
    out[2]           = static_cast<uint8_t>((height - 1) & 0xFF);
    out[3]           = static_cast<uint8_t>((height - 1) >> 8);
    out += ImageHeadBytes;
    if (left >= 0 && top >= 0 && left + width <= ScreenWidth && top + height <= ScreenHeight) {
        for (int row = 0; row < height; ++row, out += width)
            std::memcpy(out, &Pixels[(top + row) * ScreenWidth + left], static_cast<size_t>(width));
        return;
    }
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const bool onScreen = x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
            *out++              = onScreen ? Pixels[y * ScreenWidth + x] : 0;
        }
    }
}

void PutImage(int16_t x, int16_t y, const void* block, uint16_t op) {
    BeginPixels();
    (void)op; // every write mode copies
    const uint8_t* in = static_cast<const uint8_t*>(block);
    const int width   = (in[0] | (in[1] << 8)) + 1;
    const int height  = (in[2] | (in[3] << 8)) + 1;
    in += ImageHeadBytes;
    const Rect clip = ClipRect();
    const int left  = x + View.X1;
    const int top   = y + View.Y1;
    if (left < clip.X1 || top < clip.Y1 || left + width - 1 > clip.X2) return;
    const int rows = std::min(height, clip.Y2 - top + 1);
    for (int row = 0; row < rows; ++row) {
        std::memcpy(&Pixels[(top + row) * ScreenWidth + left], in + row * width,
                    static_cast<size_t>(width));
    }
    if (rows > 0) MarkDrawn();
}

const uint8_t* SurfacePixels() {
    ColumnsFlush(Pixels);
    return Pixels;
}

bool SurfaceTakeChanged() {
    const bool was = Changed;
    Changed        = false;
    return was;
}
