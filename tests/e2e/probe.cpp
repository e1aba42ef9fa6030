// probe.cpp -- a test picture in the real window, then mouse, shift byte and keys as text lines
//
// life50-sdl-probe PICTURE.ppm   draws the picture, writes the surface as PICTURE.ppm in the
//                                standard colours, then reports input until the window closes
// life50-sdl-probe --tone HZ MS  plays one tone through the host and ends
// life50-sdl-probe --redraws N   draws N full screens one after another and ends
// life50-sdl-probe --readkey      waits for one key press, as the picture view does
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/dos/system.h"
#include "platform/surface/graph.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The colours the window must show, as the picture file gets them.
static const uint8_t Colours[16][3] = {
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
};

static void DrawColourBars() {
    for (int16_t c = 0; c < 16; c++) {
        SetFillStyle(SolidFill, static_cast<uint16_t>(c));
        Bar(static_cast<int16_t>(20 + c * 36), 20, static_cast<int16_t>(20 + c * 36 + 34), 120);
    }
}

// One-pixel detail shows any smoothing or an off-by-one in the scaling.
static void DrawDetail() {
    for (int16_t y = 140; y < 240; y++)
        for (int16_t x = 20; x < 120; x++)
            PutPixel(x, y, static_cast<uint16_t>((x + y) % 2 == 0 ? 15 : 0));
    for (int16_t c = 1; c < 16; c++) {
        SetColor(static_cast<uint16_t>(c));
        Line(140, static_cast<int16_t>(140 + c * 6), 620, static_cast<int16_t>(150 + c * 20));
    }
    const PointType arrow[] = {
        {300, 260},
        {380, 260},
        {360, 280},
        {380, 300},
        {340, 340},
        {320, 320},
        {300, 340}
    };
    SetColor(15);
    SetFillStyle(SolidFill, 1);
    FillPoly(7, arrow);
    SetColor(14);
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(20, 400, "life50 probe 0123456789");
    PutPixel(0, 0, 12);
    PutPixel(639, 0, 10);
    PutPixel(0, 479, 9);
    PutPixel(639, 479, 14);
}

static bool WritePicture(const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", ScreenWidth, ScreenHeight);
    for (int16_t y = 0; y < ScreenHeight; y++)
        for (int16_t x = 0; x < ScreenWidth; x++)
            std::fwrite(Colours[GetPixel(x, y) & 15], 3, 1, file);
    return std::fclose(file) == 0;
}

static void Say(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
    std::printf(format, a, b, c);
    std::fflush(stdout);
}

// A key with character 'w' moves the mouse, so the test can check the warp.
static void ReportKeys() {
    KeyCode key;
    while (KeyboardRead(key)) {
        Say("key 0x%02X %u\n", key.Scan, key.Char);
        if (key.Char == 'w') MouseSetPosition(600, 400);
    }
}

static int ReportInput() {
    MouseReset();
    MouseShowCursor();
    uint16_t lastButtons = 0xFFFF;
    uint16_t lastX       = 0xFFFF;
    uint16_t lastY       = 0xFFFF;
    int lastShift        = -1;
    // A poll at rest sleeps until the next event, so the first frame's present is waited for
    // before the first poll (the delay presents it); by then it has reached the window.
    Delay(100);
    Say("ready\n", 0);
    while (!CloseRequested()) {
        uint16_t buttons = 0;
        uint16_t x       = 0;
        uint16_t y       = 0;
        MouseGetState(buttons, x, y);
        if (buttons != lastButtons || x != lastX || y != lastY)
            Say("mouse %u %u %u\n", x, y, buttons);
        lastButtons         = buttons;
        lastX               = x;
        lastY               = y;
        const uint8_t shift = KeyboardShiftState();
        if (shift != lastShift) Say("shift 0x%02X\n", shift);
        lastShift = shift;
        ReportKeys();
    }
    CloseGraph();
    Say("closed\n", 0);
    return 0;
}

static int PlayTone(const char* hz, const char* ms) {
    Sound(static_cast<uint16_t>(std::atoi(hz)));
    Delay(static_cast<uint16_t>(std::atoi(ms)));
    NoSound();
    Delay(100);
    CloseGraph();
    Say("toned\n", 0);
    return 0;
}

// Each frame is cleared over the last one, as the program's redraws are; the host must show
// every one of them.
static int Redraw(const char* count) {
    const int frames     = std::atoi(count);
    const uint32_t start = TimerMs();
    for (int i = 0; i < frames; i++) {
        ClearDevice();
        SetFillStyle(SolidFill, static_cast<uint16_t>(1 + i % 15));
        Bar(static_cast<int16_t>(i % 600), 100, static_cast<int16_t>(i % 600 + 39), 300);
    }
    Delay(50); // shows the last frame
    std::printf("redrawn %d frames in %u ms\n", frames, static_cast<unsigned>(TimerMs() - start));
    CloseGraph();
    return 0;
}

static int WaitForKey() {
    Say("ready\n", 0);
    const uint8_t ch = ReadKey();
    Say("readkey %u\n", ch);
    CloseGraph();
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: life50-sdl-probe PICTURE.ppm | --tone HZ MS | --redraws N | --readkey\n");
        return 2;
    }
    PlatformStart(nullptr);
    int16_t driver = Detect;
    int16_t mode   = 0;
    InitGraph(driver, mode, "");
    SetBkColor(0);
    ClearDevice(); // ends the run when the window did not open
    if (std::strcmp(argv[1], "--tone") == 0 && argc == 4) ExitProgram(PlayTone(argv[2], argv[3]));
    if (std::strcmp(argv[1], "--redraws") == 0 && argc == 3) ExitProgram(Redraw(argv[2]));
    if (std::strcmp(argv[1], "--readkey") == 0) ExitProgram(WaitForKey());
    DrawColourBars();
    DrawDetail();
    if (!WritePicture(argv[1])) {
        std::fprintf(stderr, "life50-sdl-probe: cannot write %s\n", argv[1]);
        ExitProgram(2);
    }
    ExitProgram(ReportInput());
}
