// progress_test.cpp -- the progress line fits the terminal, however narrow
#include "tools/board/progress.h"

#include <gtest/gtest.h>

TEST(ProgressLine, FitsEveryWidthLeavingTheLastColumnFree) {
    for (int columns = 1; columns <= 200; columns++)
        for (uint64_t done : {0ull, 1ull, 499ull, 1000ull}) {
            const std::string line = ProgressLine(done, 1000, columns);
            EXPECT_LE(line.size(), size_t(columns - 1)) << columns << " columns: " << line;
            if (columns >= 40) {
                EXPECT_EQ(line.size(), size_t(columns - 1)) << line;
            }
        }
}

TEST(ProgressLine, TheBarFillsWithTheShareDone) {
    EXPECT_EQ(ProgressLine(500, 1000, 31), "[#######       ]  50% 500/1000");
    EXPECT_EQ(ProgressLine(1000, 1000, 31), "[#############] 100% 1000/1000");
    EXPECT_EQ(ProgressLine(0, 1000, 31), "[                ]   0% 0/1000");
    // More done than the total said: a full bar, never past it.
    EXPECT_EQ(ProgressLine(1500, 1000, 31), "[#############] 100% 1500/1000");
    EXPECT_EQ(ProgressLine(5, 0, 31), "[###################] 100% 5/0");
    // Too narrow for a bar: the figures alone, cut at the edge.
    EXPECT_EQ(ProgressLine(500, 1000, 17), " 50% 500/1000");
    EXPECT_EQ(ProgressLine(500, 1000, 8), " 50% 50");
}
