// keptboard.h -- the board a start from the desktop runs on when it names no file
#pragma once

#include <string>

// The board in folder (its name ends in a separator) used last: the regular *.l50 file written
// last (each run writes its board back), else folder + "board.l50".
std::string KeptBoardIn(const std::string& folder);
// The kept board in the user's data folder, the folder made if missing; "" and the reason when
// there is no such folder.
std::string KeptBoard(std::string& reason);
