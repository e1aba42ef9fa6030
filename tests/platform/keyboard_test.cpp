// keyboard_test.cpp -- the fifteen-key buffer and keyboard functions 0 to 2
#include "platform/dos/keyboard.h"
#include "platform/hosts/headless/headless.h"
#include "platform/interface/host.h"

#include <gtest/gtest.h>

namespace {

// Tests may leave keys behind, as the peek test does with its second key, and several expect an
// empty buffer or a poll count of zero at the start, so each one relies on the reset in SetUp.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }

    // Scan and character both follow from i, so a key out of order shows in either: 0 gives 0x10
    // and 'a', 15 gives 0x1F and 'p'. Callers stay below 20, within the alphabet.
    static KeyCode Letter(int i) {
        return KeyCode{static_cast<uint8_t>(0x10 + i), static_cast<uint8_t>('a' + i)};
    }
};

// The count is written out: the buffer's size is what the test checks, not what it uses.
TEST_F(Keyboard, FifteenKeysFitTheSixteenthIsDropped) {
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(KeyboardPush(Letter(i))) << i;
    EXPECT_FALSE(KeyboardPush(Letter(15)));
    EXPECT_EQ(KeyboardCount(), 15);
    KeyCode key{};
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(KeyboardRead(key)) << i;
        EXPECT_EQ(key.Scan, Letter(i).Scan) << i;
        EXPECT_EQ(key.Char, Letter(i).Char) << i;
    }
    EXPECT_FALSE(KeyboardRead(key)) << "the dropped key must not appear";
}

TEST_F(Keyboard, OrderSurvivesTheRingWrapping) {
    KeyCode key{};
    int next = 0; // the next key expected out
    int made = 0; // keys pushed so far
    // The first round pushes 15 keys and reads 7, leaving 8; the four later rounds push 7 and read
    // 7. That makes 43 pushed and 35 read, with the last 8 drained after the loop.
    for (int round = 0; round < 5; ++round) {
        while (KeyboardCount() < KeyBufferSize) ASSERT_TRUE(KeyboardPush(Letter(made++ % 20)));
        for (int i = 0; i < 7; ++i) {
            ASSERT_TRUE(KeyboardRead(key));
            // The increment inside the macro is safe, as gtest evaluates each argument once.
            EXPECT_EQ(key.Char, Letter(next++ % 20).Char) << "round " << round;
        }
    }
    while (KeyboardRead(key)) EXPECT_EQ(key.Char, Letter(next++ % 20).Char);
    // Letters repeat every 20 keys, so a loss of exactly 20 would still match them; the totals
    // catch it.
    EXPECT_EQ(next, made);
}

TEST_F(Keyboard, PeekLeavesTheKeyReadTakesIt) {
    KeyCode key{};
    EXPECT_FALSE(KeyboardPeek(key));
    EXPECT_FALSE(KeyboardRead(key)) << "an empty buffer answers at once";
    KeyboardPush(KeyCode{0x1C, 13});
    KeyboardPush(KeyCode{0x39, 32});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(KeyboardPeek(key));
        EXPECT_EQ(key.Scan, 0x1C);
        EXPECT_EQ(key.Char, 13);
    }
    ASSERT_TRUE(KeyboardRead(key));
    EXPECT_EQ(key.Scan, 0x1C);
    ASSERT_TRUE(KeyboardPeek(key));
    EXPECT_EQ(key.Scan, 0x39);
    EXPECT_EQ(key.Char, 32);
    EXPECT_EQ(KeyboardCount(), 1);
}

TEST_F(Keyboard, LateCharacterGoesToTheNewestKeptKeyOnly) {
    KeyCode key{};
    KeyboardPush(KeyCode{0x10, 0});
    KeyboardPush(KeyCode{0x11, 0});
    KeyboardSetLastChar('w');
    ASSERT_TRUE(KeyboardRead(key));
    EXPECT_EQ(key.Char, 0) << "the older key keeps its character";
    ASSERT_TRUE(KeyboardRead(key));
    EXPECT_EQ(key.Char, 'w');

    KeyboardSetLastChar('x'); // the key was read: nothing to give it to
    // The late 'x' must not be kept for the next key either, so this one reads back with character
    // 0.
    KeyboardPush(KeyCode{0x12, 0});
    ASSERT_TRUE(KeyboardRead(key));
    EXPECT_EQ(key.Char, 0);
}

TEST_F(Keyboard, LateCharacterOfADroppedKeyIsDroppedToo) {
    for (int i = 0; i < KeyBufferSize; ++i) KeyboardPush(KeyCode{static_cast<uint8_t>(i + 1), 0});
    EXPECT_FALSE(KeyboardPush(KeyCode{0x1E, 0}));
    // The newest key in the buffer is now scan 15, but the character belongs to the refused 0x1E,
    // so no stored key may take it.
    KeyboardSetLastChar('a');
    KeyCode key{};
    while (KeyboardRead(key)) EXPECT_EQ(key.Char, 0) << "scan " << int(key.Scan);
}

TEST_F(Keyboard, ClearEmptiesTheBuffer) {
    KeyboardPush(KeyCode{0x1C, 13});
    KeyboardPush(KeyCode{0x39, 32});
    KeyboardClear();
    KeyCode key{};
    EXPECT_FALSE(KeyboardPeek(key));
    // Clearing must also forget which key was newest, or 'q' could turn up in a later one.
    KeyboardSetLastChar('q');
    KeyboardPush(KeyCode{0x01, 27});
    ASSERT_TRUE(KeyboardRead(key));
    EXPECT_EQ(key.Char, 27);
}

TEST_F(Keyboard, ShiftStateIsAPollPeekIsNot) {
    HeadlessSetShift(CapsLockOn | ShiftLeftHeld);
    EXPECT_EQ(KeyboardShiftState(), CapsLockOn | ShiftLeftHeld);
    EXPECT_EQ(HeadlessPolls(), 1u);
    KeyCode key{};
    // The results don't matter here, only that neither call raises the poll count.
    KeyboardPeek(key);
    KeyboardRead(key);
    EXPECT_EQ(HeadlessPolls(), 1u);
    HeadlessSetShift(ScrollLockOn);
    EXPECT_EQ(KeyboardShiftState(), ScrollLockOn);
    EXPECT_EQ(HeadlessPolls(), 2u);
}

TEST_F(Keyboard, ScriptedKeysArriveWithThePollAndPeekSeesThem) {
    std::string error;
    ASSERT_TRUE(ScriptParse("shift 0x40\nkey 0x4B\nkey 0x1E 0x61\npasses 1\n", error)) << error;
    KeyCode key{};
    EXPECT_FALSE(KeyboardPeek(key)) << "a peek takes no script lines";
    // This single poll plays the shift line and both key lines; the reads below take no further
    // poll.
    EXPECT_EQ(KeyboardShiftState(), CapsLockOn);
    ASSERT_TRUE(KeyboardPeek(key));
    EXPECT_EQ(key.Scan, 0x4B);
    EXPECT_EQ(key.Char, 0);
    ASSERT_TRUE(KeyboardRead(key));
    ASSERT_TRUE(KeyboardRead(key));
    EXPECT_EQ(key.Scan, 0x1E);
    EXPECT_EQ(key.Char, 'a');
}

} // namespace
