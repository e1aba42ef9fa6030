// commands.h -- the commands of life50-board, each given the words after its name
#pragma once

#include "tools/board/commandline.h"

int CommandShow(const ArgList& args);      // the field as text, the population, odd bytes
int CommandNew(const ArgList& args);       // a board of 2704 zero bytes
int CommandImport(const ArgList& args);    // a pattern file drawn onto a board
int CommandExport(const ArgList& args);    // the field as RLE, plaintext or Life 1.06 text
int CommandRun(const ArgList& args);       // N generations, as the program computes them
int CommandFate(const ArgList& args);      // how the field ends: dies out, still life or period
int CommandPng(const ArgList& args);       // the editing screen or the picture view as a PNG
int CommandGif(const ArgList& args);       // generations 0..N of the screen as an animated GIF
int CommandIcon(const ArgList& args);      // the program's icon, or a pattern drawn as one, as PNG
int CommandCensus(const ArgList& args);    // how many boards end which way, on every core
int CommandThumbnail(const ArgList& args); // a board's field as a square PNG of any size
int ToolMain(int argc, char** argv);       // picks the command; returns the exit status
