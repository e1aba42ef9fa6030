// patterntype.h -- a pattern as its readers make it: the cells, a refusal, a crop's window
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of cells, 0 dead and 1 alive, stored row after row.
struct PatternType {
    int Width  = 0;
    int Height = 0;
    std::vector<uint8_t> Cells; // Width * Height bytes
    std::string Rule;           // the rule the file names, as written; empty when none
    bool HasOrigin = false;     // the file places its cells around an origin (Life 1.05 #P, 1.06)
    int OriginX    = 0;         // the rectangle's top-left relative to that origin
    int OriginY    = 0;
    uint8_t At(int x, int y) const { return Cells[static_cast<size_t>(y) * Width + x]; }
};

// Why a pattern file was refused: the line (from 1) and a short reason.
struct PatternError {
    int Line = 0;
    std::string Reason;
};

// A window of at most 50 x 50 cells of a larger pattern, its top-left at Left, Top of the
// pattern's rectangle (0 0 its top-left cell); the reader fills in what lay outside it.
struct PatternCrop {
    int64_t Left = 0, Top = 0;
    int64_t WholeWidth = 0, WholeHeight = 0; // the pattern's own rectangle
    int64_t LiveCut = 0;                     // its live cells outside the window
    // Life 1.05 and 1.06 tell their rectangle only at the end: a first read may look for it
    // alone (BoxOnly: no cell kept; BoxFound says a reader did), and a second, told where
    // its top-left lies (BoxKnown), keeps only the window's cells.
    bool BoxOnly = false, BoxFound = false, BoxKnown = false;
    int64_t BoxLeft = 0, BoxTop = 0;
};
