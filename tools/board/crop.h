// crop.h -- import's --crop: the window's offset as given, and what is said of the cut
#pragma once

#include "tools/board/pattern.h"

#include <string>

// "X,Y", each a whole number of cells from 0 up, the window's top-left in the pattern.
bool ParseCropOffset(const std::string& text, PatternCrop& crop);
// What the window left out, for standard error; empty when it holds the whole pattern.
std::string CropNote(const PatternCrop& crop, const PatternType& window);
// Why nothing is imported when the window holds no live cell.
std::string CropEmpty(const PatternCrop& crop, const PatternType& window);
