// plainboard.h -- the plain rule on a program board, through the board file's bytes
#pragma once

#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "tests/support/plainrule.h"

#include <cstdint>
#include <vector>

// The board as its file's bytes, step applied to them, read back.
template <typename Step> BoardType PlainThroughFile(const BoardType& board, Step step) {
    std::vector<uint8_t> file(BoardFileSize);
    BoardToFileBytes(board, file.data());
    step(file);
    BoardType next;
    BoardFromFileBytes(file.data(), next);
    return next;
}

// Every field cell from its own count, the ring as it stands.
inline BoardType PlainBoardGeneration(const BoardType& board) {
    return PlainThroughFile(board, [](std::vector<uint8_t>& file) { PlainGeneration(file); });
}

// A pass of the main loop: the ring from the field's edges, corners kept, then the generation.
inline BoardType PlainBoardPass(const BoardType& board) {
    return PlainThroughFile(board,
                            [](std::vector<uint8_t>& file) { file = PlainGenerations(file, 1); });
}
