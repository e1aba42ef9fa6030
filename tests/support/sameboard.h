// sameboard.h -- two boards compared byte by byte, the first difference told
#pragma once

#include "automaton/board.h"

#include <gtest/gtest.h>

// Every byte, the ring and its corners included.
inline ::testing::AssertionResult SameBoard(const BoardType& actual, const BoardType& expected) {
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (actual(c, r) != expected(c, r))
                return ::testing::AssertionFailure()
                       << "[" << c << ", " << r << "] is " << int(actual(c, r)) << ", expected "
                       << int(expected(c, r));
    return ::testing::AssertionSuccess();
}
