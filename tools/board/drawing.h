// drawing.h -- a board drawn into the surface as life50 shows it, for the picture commands
#pragma once

#include "automaton/board.h"

#include <cstdint>
#include <string>

// The board FILE into Board, drawing started as life50 starts with it; the read's code.
uint16_t StartDrawingBoard(const std::string& file);
void StartDrawingOn(const BoardType& board); // the same for a board made in memory
void DrawView(bool picture); // the editing screen, or the picture view, of Board into the surface
