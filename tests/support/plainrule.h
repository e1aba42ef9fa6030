// plainrule.h -- the rule worked out plainly on board file bytes, apart from the program's code
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The whole-program tests check the program's generations against this, so that a fault in
// the program's rule cannot pass unseen. It follows the rule's steps one by one on the file's
// row-after-row bytes: refresh the ring from the opposite field edges (the four corners keep
// their bytes), then count each field cell's 3 x 3 block of bytes equal to 1 in the old board,
// take one off (8 bits) when the centre is not 0, and live on a count of 2 or 3.
inline uint8_t& PlainCell(std::vector<uint8_t>& file, int column, int row) {
    return file[static_cast<size_t>(52 * (row - 1) + (column - 1))];
}

inline void PlainRefreshRing(std::vector<uint8_t>& file) {
    for (int i = 2; i <= 51; ++i) {
        PlainCell(file, i, 1)  = PlainCell(file, i, 51);
        PlainCell(file, i, 52) = PlainCell(file, i, 2);
        PlainCell(file, 1, i)  = PlainCell(file, 51, i);
        PlainCell(file, 52, i) = PlainCell(file, 2, i);
    }
}

inline void PlainGeneration(std::vector<uint8_t>& file) {
    std::vector<uint8_t> old = file;
    for (int row = 2; row <= 51; ++row)
        for (int column = 2; column <= 51; ++column) {
            uint8_t count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    count += PlainCell(old, column + dx, row + dy) == 1;
            if (PlainCell(old, column, row) != 0) --count;
            PlainCell(file, column, row) = count == 2 || count == 3 ? 1 : 0;
        }
}

// As the main loop runs them: the ring refreshed before each generation.
inline std::vector<uint8_t> PlainGenerations(std::vector<uint8_t> file, int count) {
    for (int i = 0; i < count; ++i) {
        PlainRefreshRing(file);
        PlainGeneration(file);
    }
    return file;
}
