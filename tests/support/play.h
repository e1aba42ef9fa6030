// play.h -- life50-scripted script lines for the whole-program tests: presses, clicks, buttons
#pragma once

#include <string>

// The mouse at surface pixel (x, y) with the button bits held, for that many polls.
inline std::string Press(int x, int y, int buttons, int passes = 1) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
           "\npasses " + std::to_string(passes) + "\n";
}

// Pressed for one poll, released for the next.
inline std::string Click(int x, int y, int buttons = 1) {
    return Press(x, y, buttons) + Press(x, y, 0);
}

// A pixel inside readout column (or row) k, clear of the grid lines.
inline int CellPixel(int k) {
    return 9 * k + 4;
}

inline std::string ClickCell(int k, int m, int buttons = 1) {
    return Click(CellPixel(k), CellPixel(m), buttons);
}

// The five buttons, clicked in their middle band.
inline const std::string ClickNext    = Click(500, 30);
inline const std::string ClickPicture = Click(500, 90);
inline const std::string ClickNew     = Click(500, 150);
inline const std::string ClickExit    = Click(500, 210);
inline const std::string ClickSave    = Click(500, 270);

// The last line of every run that ends normally, as the program writes it (UTF-8).
inline const std::string Farewell = "Uruchom mnie jeszcze kiedy\xc5\x9b...\n";

// The board file's offset of readout column k, row m (1..50; 0 and 51 are the ring).
inline int BoardOffset(int k, int m) {
    return 52 * m + k;
}

// How many times part stands in text, a trace's lines for instance.
inline int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
