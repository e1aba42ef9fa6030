// graph.h -- the 640 x 480 sixteen-colour drawing surface
#pragma once

#include "platform/interface/types.h" // ScreenWidth, ScreenHeight

#include <cstdint>

constexpr int16_t Detect       = 0;    // InitGraph: find the adapter and mode
constexpr uint16_t SolidFill   = 1;    // fill pattern: solid in the fill colour
constexpr uint16_t DefaultFont = 0;    // the 8 x 8 bitmap font
constexpr uint16_t HorizDir    = 0;    // text left to right
constexpr bool ClipOn          = true; // viewport clips what is drawn
constexpr uint16_t NormalPut   = 0;    // PutImage: plain copy

// Plain memory; its only calls into the host (host.h) are HostOpen in InitGraph, HostClose in
// CloseGraph, and HostFrameDone in ClearDevice, which shows drawing not yet seen first and so
// may wait for the display's next frame.

struct ViewPortType {
    int16_t X1, Y1, X2, Y2;
    bool Clip;
};

struct PointType {
    int16_t X, Y;
};

void InitGraph(int16_t& driver, int16_t& mode, const char* driverPath); // opens the surface
void CloseGraph();                                         // closes it; back to the text screen
int16_t GetMaxX();                                         // 639
int16_t GetMaxY();                                         // 479
void SetBkColor(uint16_t colour);                          // background colour used by ClearDevice
void ClearDevice();                                        // background colour all over; may wait
void SetColor(uint16_t colour);                            // colour of lines, text and outlines
uint16_t GetColor();                                       // the last colour set
void SetFillStyle(uint16_t pattern, uint16_t colour);      // fill for Bar, FloodFill, FillPoly
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2); // both end points drawn
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // filled, edges included, no outline
void FloodFill(int16_t x, int16_t y, uint16_t border);     // fills the area enclosed by border
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size); // font magnified by size
void OutTextXY(int16_t x, int16_t y, const char* text); // glyph pixels only, current colour
uint16_t GetPixel(int16_t x, int16_t y);                // colour index; 0 off the viewport
void PutPixel(int16_t x, int16_t y, uint16_t colour);   // one pixel, clipped
void GetViewSettings(ViewPortType& viewport);           // corners and clip flag
void SetViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip); // origin and clip
void FillPoly(uint16_t count, const PointType* points); // closed polygon, filled and outlined
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);         // bytes of a block
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* block); // rectangle to block
void PutImage(int16_t x, int16_t y, const void* block, uint16_t op); // block back, top-left (x, y)

// The pixels as palette indices, row after row, ScreenWidth a row: what a host shows and what
// the pictures (PNG, GIF) are made of.
const uint8_t* SurfacePixels();
