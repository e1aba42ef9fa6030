// drawings.h -- one call of each operation that draws, for the tests that go through them all
#pragma once

#include "platform/surface/graph.h"

#include <cstdint>

inline uint8_t DrawingBlock[4 + 3 * 3]; // PutImage's block: the caller fills it first
inline const PointType DrawingTriangle[3] = {
    {50, 300},
    {80, 300},
    {60, 330}
};

struct Drawing {
    const char* Name;
    void (*Draw)(); // in the current colours, under a whole-screen viewport
};

// Each draws inside the screen, the clipped text across its corner, the fill from (5, 5) up to
// red.
inline const Drawing Drawings[] = {
    {"PutPixel",     [] { PutPixel(300, 200, 15); }                     },
    {"row line",     [] { Line(10, 400, 20, 400); }                     },
    {"column line",  [] { Line(600, 10, 600, 20); }                     },
    {"slanted line", [] { Line(10, 10, 30, 17); }                       },
    {"Bar",          [] { Bar(100, 100, 107, 107); }                    },
    {"FloodFill",    [] { FloodFill(5, 5, 4); }                         },
    {"OutTextXY",    [] { OutTextXY(500, 400, "Pozycja:"); }            },
    {"clipped text", [] { OutTextXY(630, 470, "AB"); }                  },
    {"FillPoly",     [] { FillPoly(3, DrawingTriangle); }               },
    {"PutImage",     [] { PutImage(200, 200, DrawingBlock, NormalPut); }},
};
