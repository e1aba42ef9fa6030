// mainloop.h -- start-up, the polling loop and shutdown
#pragma once

#include <cstdint>

extern uint8_t PassButtons; // PointerButtons as read at the start of the pass
extern uint8_t ProbeColour; // the pixel up and to the left of the hot spot, this pass
extern bool ExitRequested;  // this pass's exit test

int ProgramMain(int argc, char** argv); // the whole program; returns the exit status
void ProgramReset();                    // every module as a new process has it, to run again
void OpenGraphics();                    // InitGraph, then PointerInit
void RunMainLoop();                     // redraw, then passes until exit
void PaintCell(uint16_t colour, uint8_t value); // fills the cell under the pointer, sets its byte
bool HitNextGeneration();                       // left button alone on "Kolejne" / "pokolenie"
bool HitPicture();                              // on "Obrazek"
bool HitNewSeries();                            // on "Nowa" / "Seria"; clears Board when it hits
bool HitExit();                                 // on "Wyjscie" / "do DOS-a"
bool HitSave();                                 // on "Zapisz", only when a board file was named
