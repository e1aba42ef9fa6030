// screen.h -- the editing screen, the position readout and the picture view
#pragma once

#include <cstdint>
#include <string>

extern uint16_t LastCol;    // readout column last drawn, 0 before the first
extern uint16_t LastRow;    // readout row last drawn, 0 before the first
extern std::string ColText; // column text as last drawn: two characters, empty at first
extern std::string RowText; // row text as last drawn: ", " and two characters, empty at first

void ScreenReset();    // the readout as before its first draw, the quick redraw on
void RedrawScreen();   // the whole editing screen from Board; ends with the pointer visible
void DrawGrid();       // clears, then the 102 red grid lines
void DrawMenu();       // the four grey buttons and their blue labels, pointer hidden meanwhile
void DrawSaveButton(); // the save button, its label in the current colour
void DrawLiveCell(uint16_t k, uint16_t m); // readout column k, row m (1..50) white
void DrawDeadCell(uint16_t k, uint16_t m); // the same cell black
void ShowPosition();                       // refreshes the readout from PointerX and PointerY
void DrawPicture(); // the field tiled at one pixel a cell; pointer left hidden
void ShowPicture(); // DrawPicture, then waits for a key
