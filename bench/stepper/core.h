// core.h -- the stepper's passes on rows held in vector registers, for any vector width
#pragma once

#include "bench/stepper/stepper.h"

#include <cstdint>
#include <type_traits>

// Row r sits in slot r - 1: lane s / K of register s % K, so the rows above and below a
// register's rows are the registers either side (the first and last rotated by a lane).
// Within a row word, a cell's left and right neighbours are the bits either side.
//
// A pass: the ring made from the field (each row's columns 1 and 52 from 51 and 2, rows 1 and
// 52 from rows 51 and 2 with the corners put back), then for each row the sums of the three
// cells and of the two side cells in two bits, the rows above and below added; a cell is
// alive when its eight add up to 2 or 3.
template <typename Lanes> struct StepperCore {
    using V                    = typename Lanes::V;
    static constexpr int W     = Lanes::W;
    static constexpr int K     = (52 + W - 1) / W;
    static constexpr int Slots = K * W;

    static constexpr uint64_t Inner = ((uint64_t(1) << 50) - 1) << 1; // columns 2..51

    static constexpr int Reg(int slot) { return slot % K; }
    static constexpr int Lane(int slot) { return slot / K; }
    static constexpr unsigned RowLanes(int reg) { // lanes holding rows 1..52
        unsigned lanes = 0;
        for (int j = 0; j < W; ++j)
            if (reg + K * j < 52) lanes |= 1u << j;
        return lanes;
    }

    struct Rows {
        V R[K];
    };

    [[gnu::always_inline]] static inline void Load(const StepperBoard& board, Rows& rows) {
        uint64_t words[Slots] = {};
        for (int s = 0; s < 52; ++s) words[Reg(s) * W + Lane(s)] = board.Rows[s];
        for (int k = 0; k < K; ++k) rows.R[k] = Lanes::Load(words + k * W);
    }

    [[gnu::always_inline]] static inline void Save(const Rows& rows, uint64_t* words) {
        for (int k = 0; k < K; ++k) Lanes::Store(words + k * W, rows.R[k]);
    }

    // The ring of the field in f, corner bits from corners (rows 1 and 52 in their lanes).
    [[gnu::always_inline]] static inline void Ring(Rows& f, V inner, V top, V bottom) {
        V field[K];
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k) {
            field[k] = Lanes::And(f.R[k], inner);
            f.R[k]   = Lanes::Or3(field[k], Lanes::Right(field[k], 50), Lanes::Left(field[k], 50));
        }
        f.R[Reg(0)] =
            Lanes::Or(Lanes::template Take<Lane(0), Lane(50)>(f.R[Reg(0)], field[Reg(50)]), top);
        f.R[Reg(51)] =
            Lanes::Or(Lanes::template Take<Lane(51), Lane(1)>(f.R[Reg(51)], field[Reg(1)]), bottom);
    }

    // The next field of the board in b (its ring made); rows 1 and 52 and the ring columns of
    // the result are left over.
    [[gnu::always_inline]] static inline void Pass(const Rows& b, Rows& next) {
        V three1[K], three2[K], two1[K], two2[K];
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k) {
            const V l = Lanes::Left(b.R[k], 1), r = Lanes::Right(b.R[k], 1);
            two1[k]   = Lanes::Xor(l, r);
            two2[k]   = Lanes::And(l, r);
            three1[k] = Lanes::Xor(two1[k], b.R[k]);
            three2[k] = Lanes::Or(two2[k], Lanes::And(two1[k], b.R[k]));
        }
#pragma GCC unroll 32
        for (int k = 0; k < K; ++k) {
            const V up1   = k == 0 ? Lanes::Up(three1[K - 1]) : three1[k - 1];
            const V up2   = k == 0 ? Lanes::Up(three2[K - 1]) : three2[k - 1];
            const V down1 = k == K - 1 ? Lanes::Down(three1[0]) : three1[k + 1];
            const V down2 = k == K - 1 ? Lanes::Down(three2[0]) : three2[k + 1];
            // ones: up1 + down1 + two1 = bit0 + 2 carry; twos: up2 + down2 + two2 + carry.
            const V carry = Lanes::Maj(up1, down1, two1[k]);
            const V sum2  = Lanes::Xor3(up2, down2, two2[k]);
            const V over  = Lanes::Maj(up2, down2, two2[k]);
            // 2 or 3 in all: the twos add up to exactly one.
            next.R[k] = Lanes::AndNot(over, Lanes::Xor(sum2, carry));
        }
    }

    [[gnu::always_inline]] static inline bool Equal(const Rows& a, const Rows& b, V inner) {
        V differ = Lanes::Zero();
        EqualEach(differ, a, b, std::integral_constant<int, 0>());
        return Lanes::NoneUnder(differ, inner);
    }
    template <int k>
    [[gnu::always_inline]] static inline void EqualEach(V& differ, const Rows& a, const Rows& b,
                                                        std::integral_constant<int, k>) {
        differ = Lanes::template OrXor<RowLanes(k)>(differ, a.R[k], b.R[k]);
        if constexpr (k + 1 < K) EqualEach(differ, a, b, std::integral_constant<int, k + 1>());
    }

    [[gnu::always_inline]] static inline bool Stop(const Rows& after, const Rows& seen, V inner,
                                                   const StepperBoard* watch, bool last,
                                                   bool& met) {
        met = watch && Equal(after, seen, inner);
        return met || last;
    }

    // The new field from after, the ring from read, the board it was read from.
    [[gnu::always_inline]] static inline void Finish(const Rows& read, const Rows& after,
                                                     StepperBoard& board) {
        uint64_t before[Slots], next[Slots];
        Save(read, before);
        Save(after, next);
        for (int s = 0; s < 52; ++s) {
            const int at    = Reg(s) * W + Lane(s);
            const bool ring = s == 0 || s == 51;
            board.Rows[s]   = (ring ? before[at] : (before[at] & ~Inner) | (next[at] & Inner)) &
                            ((uint64_t(1) << 52) - 1);
        }
    }

    static uint64_t Steps(StepperBoard& board, uint64_t count, const StepperBoard* watch,
                          bool& met) {
        met = false;
        if (count == 0) return 0;
        uint64_t top[W] = {}, bottom[W] = {}, ones[W];
        for (uint64_t& word : ones) word = Inner;
        const V inner    = Lanes::Load(ones);
        top[Lane(0)]     = board.Rows[0] & (1 | uint64_t(1) << 51);
        bottom[Lane(51)] = board.Rows[51] & (1 | uint64_t(1) << 51);
        const V topV = Lanes::Load(top), bottomV = Lanes::Load(bottom);
        Rows b, next, seen{};
        Load(board, b);
        Ring(b, inner, topV, bottomV);
        if (watch) {
            Load(*watch, seen);
            Ring(seen, inner, topV, bottomV);
        }
        uint64_t done = 0;
        // Two passes a turn, each board in turn the one read, so that neither is copied.
        for (;;) {
            Pass(b, next);
            Ring(next, inner, topV, bottomV);
            if (Stop(next, seen, inner, watch, ++done == count, met)) {
                Finish(b, next, board);
                break;
            }
            Pass(next, b);
            Ring(b, inner, topV, bottomV);
            if (Stop(b, seen, inner, watch, ++done == count, met)) {
                Finish(next, b, board);
                break;
            }
        }
        return done;
    }
};
