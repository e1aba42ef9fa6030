// kernel.h -- many generations on the packed board held in registers, written once for every path
#pragma once

#include "automaton/packed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// Each path's file includes this with its own instruction set and its own Ops: a vector V of
// W words and the operations the kernel uses.
//
// The board's 52 columns lie across K vectors interleaved: the column at place p (0..K*W-1)
// is lane p / K of vector p % K, so a column's neighbours to either side are the same lane of
// the vectors either side and only the first and last vectors need a lane rotated. Columns
// 2..51 take places 0..49, column 52 place 50 and column 1 the last place, which the rotation
// puts beside place 0; any places between are spare.
//
// A column's word holds rows -5..58, row r in bit r + 5: the field's rows 2..51 with six rows
// of its wrap either side. A generation is right on rows [2 - m, 51 + m] when its input was on
// [1 - m, 52 + m], so the wrap is made again only every seventh generation, except for the
// columns beside the ring (columns 2 and 51), whose wrap rows meet the fixed corners: they and
// the ring's two columns are made again after each generation.
//
// A generation, per vector: the rows above and below (two shifts); their sum in two bits and,
// with the column itself, the three's sum; with the three's sums of the columns either side,
// the eight neighbours. A cell lives on 2 or 3 neighbours, which is when exactly one of the
// twos and the carry of the ones is set (the ones' own bit does not matter).
template <typename Ops> struct Kernel {
    using V                = typename Ops::V;
    static constexpr int W = Ops::W;
    static constexpr int K = (BoardSize + W - 1) / W;
    static constexpr int N = K * W;

    static constexpr int Shift        = 6; // PackedBoard's row r is bit r - 1
    static constexpr uint64_t Field   = PackedFieldRows << Shift;
    static constexpr int Last         = N - 1;
    static constexpr int PlaceRight   = 50; // column 52, the copy of column 2
    static constexpr int PlaceOfFirst = 0;  // column 2
    static constexpr int PlaceOfEnd   = 49; // column 51

    static constexpr int VectorOf(int place) { return place % K; }
    static constexpr int LaneOf(int place) { return place / K; }
    static constexpr int PlaceOfWord(int word) { return word == 0 ? Last : word - 1; }
    static constexpr bool Edge(int k) {
        return k == VectorOf(PlaceOfFirst) || k == VectorOf(PlaceOfEnd);
    }
    static_assert(!Edge(VectorOf(PlaceRight)) && !Edge(VectorOf(Last)));
    static_assert(VectorOf(Last) == K - 1 && LaneOf(Last) == W - 1);

    // The lanes of vector k that hold columns; the spare places are left out of comparisons.
    static constexpr unsigned HeldLanes(int k) {
        unsigned lanes = 0;
        for (int j = 0; j < W; ++j)
            if (k + K * j <= PlaceRight || k + K * j == Last) lanes |= 1u << j;
        return lanes;
    }

    // The board as the loop holds it, and the two corner words of the ring's columns.
    struct Held {
        V Column[K];
    };
    struct Corners {
        V Left, Right; // in the lanes of the ring's columns, zero elsewhere
    };

    [[gnu::always_inline]] static inline V FieldMask() {
        uint64_t words[W];
        for (uint64_t& word : words) word = Field;
        return Ops::Load(words);
    }

    // After a generation: the wrap of the columns beside the ring, or of all (Full), made
    // again; then the ring's two columns from the field's columns 51 and 2, corners put in.
    template <bool Full>
    [[gnu::always_inline]] static inline void Rewrap(V* column, V field, const Corners& corners) {
        constexpr int first = VectorOf(PlaceOfFirst), end = VectorOf(PlaceOfEnd);
        constexpr int right = VectorOf(PlaceRight), left = VectorOf(Last);
        const V firstRows = Ops::And(column[first], field);
        const V endRows   = first == end ? firstRows : Ops::And(column[end], field);
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            const V rows = k == first ? firstRows : k == end ? endRows : Ops::And(column[k], field);
            if (Full || Edge(k))
                column[k] = Ops::Or3(rows, Ops::ShiftRight(rows, 50), Ops::ShiftLeft(rows, 50));
        }
        column[right] = Ops::Or(Ops::template Insert<LaneOf(PlaceRight), LaneOf(PlaceOfFirst)>(
                                    column[right], firstRows),
                                corners.Right);
        column[left] =
            Ops::Or(Ops::template Insert<LaneOf(Last), LaneOf(PlaceOfEnd)>(column[left], endRows),
                    corners.Left);
    }

    // A vector's rows above and below summed, in two bits, with the column itself (Three)
    // and without it (Side).
    struct Sums {
        V ThreeOnes, ThreeTwos, SideOnes, SideTwos;
    };
    [[gnu::always_inline]] static inline Sums ColumnSums(V column) {
        const V up = Ops::ShiftLeft(column, 1), down = Ops::ShiftRight(column, 1);
        Sums sums;
        sums.SideOnes  = Ops::Xor(up, down);
        sums.SideTwos  = Ops::And(up, down);
        sums.ThreeOnes = Ops::Xor(sums.SideOnes, column);
        sums.ThreeTwos = Ops::OrAnd(sums.SideTwos, sums.SideOnes, column);
        return sums;
    }

    [[gnu::always_inline]] static inline V Alive(const Sums& own, V leftOnes, V leftTwos,
                                                 V rightOnes, V rightTwos) {
        const V carry = Ops::Maj(leftOnes, rightOnes, own.SideOnes);
        const V odd   = Ops::Xor3(leftTwos, rightTwos, own.SideTwos);
        const V many  = Ops::Maj(leftTwos, rightTwos, own.SideTwos);
        return Ops::OneTwo(many, odd, carry);
    }

    // The next generation of every column of from, right on the rows the margin allows; the
    // sums go along the vectors, each made once.
    [[gnu::always_inline]] static inline void Generation(const V* from, V* next) {
        const Sums first = ColumnSums(from[0]);
        const Sums last  = ColumnSums(from[K - 1]);
        Sums before = last, own = first;
        before.ThreeOnes = Ops::RotateUp(last.ThreeOnes);
        before.ThreeTwos = Ops::RotateUp(last.ThreeTwos);
#pragma GCC unroll 64
        for (int k = 0; k < K - 1; ++k) {
            const Sums after = k + 1 == K - 1 ? last : ColumnSums(from[k + 1]);
            next[k] =
                Alive(own, before.ThreeOnes, before.ThreeTwos, after.ThreeOnes, after.ThreeTwos);
            before = own;
            own    = after;
        }
        next[K - 1] = Alive(own, before.ThreeOnes, before.ThreeTwos,
                            Ops::RotateDown(first.ThreeOnes), Ops::RotateDown(first.ThreeTwos));
    }

    // A packed board as the loop holds it at the start: its wrap made, corners taken.
    [[gnu::always_inline]] static inline void Hold(const PackedBoard& board, V field,
                                                   const Corners& corners, Held& held) {
        uint64_t words[N] = {};
        for (int w = 0; w < BoardSize; ++w) {
            const int place                            = PlaceOfWord(w);
            words[LaneOf(place) + W * VectorOf(place)] = board.Columns[w] << Shift;
        }
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) held.Column[k] = Ops::Load(words + W * k);
        Rewrap<true>(held.Column, field, corners);
    }

    [[gnu::always_inline]] static inline Corners CornersOf(const PackedBoard& board) {
        uint64_t left[N] = {}, right[N] = {};
        left[LaneOf(Last) + W * VectorOf(Last)] = (board.Columns[0] & CornerRows) << Shift;
        right[LaneOf(PlaceRight) + W * VectorOf(PlaceRight)] =
            (board.Columns[BoardSize - 1] & CornerRows) << Shift;
        return {Ops::Load(left + W * VectorOf(Last)), Ops::Load(right + W * VectorOf(PlaceRight))};
    }

    // Whether two held boards have the same field.
    [[gnu::always_inline]] static inline bool Same(const V* a, const V* b, V field) {
        return Ops::IsZeroUnder(Differ(a, b, std::make_index_sequence<K>()), field);
    }
    template <size_t... k>
    [[gnu::always_inline]] static inline V Differ(const V* a, const V* b,
                                                  std::index_sequence<k...>) {
        V differ = Ops::Zero();
        ((differ = Ops::template OrXorLanes<HeldLanes(int(k))>(differ, a[k], b[k])), ...);
        return differ;
    }

    // The board after the last generation: the new field, and the ring and corners the
    // generation read (as one pass of the main loop leaves them), from both held as words.
    struct Words {
        uint64_t Read[N], After[N];
    };

    [[gnu::always_inline]] static inline void Keep(const Held& read, const Held& after,
                                                   Words& words) {
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            Ops::Store(words.Read + W * k, read.Column[k]);
            Ops::Store(words.After + W * k, after.Column[k]);
        }
    }

    static void Store(const Words& words, PackedBoard& board) {
        for (int w = 0; w < BoardSize; ++w) {
            const int place = PlaceOfWord(w), at = LaneOf(place) + W * VectorOf(place);
            const bool ring     = w == 0 || w == BoardSize - 1;
            const uint64_t read = words.Read[at], after = words.After[at];
            const uint64_t word = ring ? read : (read & ~Field) | (after & Field);
            board.Columns[w]    = word >> Shift & ColumnRows;
        }
    }

    // What the loop carries besides the boards.
    template <int Count, typename Stop> struct Course {
        V Field;
        const Corners (&Of)[Count];
        Stop& Stops;
        uint64_t Done;
        bool Stopped;
        Words Kept[Count];
    };

    // One generation of each board from from into to; true when stop says the loop ends
    // there, the boards then kept as words.
    template <bool Full, int Count, typename Stop>
    [[gnu::always_inline]] static inline bool
    InlineStep(const Held (&from)[Count], Held (&to)[Count], Course<Count, Stop>& course) {
        // One board or two, each written out: a loop of two here is not always unrolled.
        Generation(from[0].Column, to[0].Column);
        Rewrap<Full>(to[0].Column, course.Field, course.Of[0]);
        if constexpr (Count == 2) {
            Generation(from[1].Column, to[1].Column);
            Rewrap<Full>(to[1].Column, course.Field, course.Of[1]);
        }
        ++course.Done;
        if (!course.Stops(to)) return false;
        course.Stopped = true;
        for (int b = 0; b < Count; ++b) Keep(from[b], to[b], course.Kept[b]);
        return true;
    }

    // The same as a call of its own, for the paths whose board does not fit in the registers:
    // there the board kept in memory between generations costs less than the spills of one
    // long inlined block.
    template <bool Full, int Count, typename Stop>
    [[gnu::noinline]] static bool CalledStep(const Held (&from)[Count], Held (&to)[Count],
                                             Course<Count, Stop>& course) {
        return InlineStep<Full>(from, to, course);
    }

    template <bool Full, int Count, typename Stop>
    [[gnu::always_inline]] static inline bool Step(const Held (&from)[Count], Held (&to)[Count],
                                                   Course<Count, Stop>& course) {
        if constexpr (Ops::Registers >= 2 * K) return InlineStep<Full>(from, to, course);
        return CalledStep<Full>(from, to, course);
    }

    // Up to count generations of boards, stopping after the first after which stop says
    // so; returns the generations done. The boards are stored as the last generation left
    // them. Whole blocks run without counting; the rest, fewer than a block, each make every
    // wrap again.
    template <int Count, typename Stop>
    [[gnu::always_inline]] static inline uint64_t
    Loop(Held (&x)[Count], uint64_t count, V field, const Corners (&corners)[Count],
         PackedBoard* const (&boards)[Count], Stop stop) {
        Held y[Count];
        Course<Count, Stop> c{field, corners, stop, 0, false, {}};
        // Six generations on the margin, then one after which every wrap is made again.
        constexpr uint64_t Block = 7;
        while (count - c.Done >= Block && !c.Stopped) {
            if (Step<false>(x, y, c) || Step<false>(y, x, c) || Step<false>(x, y, c) ||
                Step<false>(y, x, c) || Step<false>(x, y, c) || Step<false>(y, x, c) ||
                Step<true>(x, y, c))
                break;
            if (c.Done == count) {
                for (int b = 0; b < Count; ++b) Keep(x[b], y[b], c.Kept[b]);
                break;
            }
            for (int b = 0; b < Count; ++b) x[b] = y[b];
        }
        while (!c.Stopped && c.Done < count) {
            if (Step<true>(x, y, c)) break;
            if (c.Done == count) {
                for (int b = 0; b < Count; ++b) Keep(x[b], y[b], c.Kept[b]);
                break;
            }
            for (int b = 0; b < Count; ++b) x[b] = y[b];
        }
        for (int b = 0; b < Count; ++b) Store(c.Kept[b], *boards[b]);
        return c.Done;
    }

    // Up to count generations of board; with watch, stops after the first whose field is
    // watch's. Returns the generations done; met tells whether the fields met.
    [[gnu::always_inline]] static inline uint64_t Run(PackedBoard& board, uint64_t count,
                                                      const PackedBoard* watch, bool& met) {
        met = false;
        if (count == 0) return 0;
        const V field            = FieldMask();
        const Corners corners[1] = {CornersOf(board)};
        Held boards[1];
        Hold(board, field, corners[0], boards[0]);
        PackedBoard* const store[1] = {&board};
        if (!watch)
            return Loop<1>(boards, count, field, corners, store,
                           [](const Held(&)[1]) { return false; });
        Held watched;
        Hold(*watch, field, corners[0], watched);
        return Loop<1>(boards, count, field, corners, store, [&](const Held(&after)[1]) {
            return met = Same(after[0].Column, watched.Column, field);
        });
    }

    // As Run with watch, also stopping after the first generation whose field's hash has none
    // of marks' bits set. hash is the last generation's.
    [[gnu::always_inline]] static inline uint64_t RunMarked(PackedBoard& board, uint64_t count,
                                                            const PackedBoard& watch,
                                                            uint64_t marks, uint64_t& hash,
                                                            bool& met) {
        met  = false;
        hash = 0;
        if (count == 0) return 0;
        const V field            = FieldMask();
        const Corners corners[1] = {CornersOf(board)};
        V rows[K], keys[K];
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            rows[k] = Ops::Load(Constants.Rows + k * W);
            keys[k] = Ops::Load(Constants.Keys + k * W);
        }
        Held boards[1], watched;
        Hold(board, field, corners[0], boards[0]);
        Hold(watch, field, corners[0], watched);
        PackedBoard* const store[1] = {&board};
        return Loop<1>(boards, count, field, corners, store, [&](const Held(&after)[1]) {
            hash = Hash(after[0].Column, rows, keys);
            met  = Same(after[0].Column, watched.Column, field);
            return met || (hash & marks) == 0;
        });
    }

    // The field's rows as PackedBoard has them and each field word's hash key, in the lanes
    // of the field's columns, zero elsewhere: made once, not at every call.
    struct Lanes {
        uint64_t Rows[N], Keys[N];
    };
    static constexpr Lanes Constants = [] {
        Lanes lanes{};
        for (int c = 1; c <= 50; ++c) {
            const int at   = LaneOf(PlaceOfWord(c)) + W * VectorOf(PlaceOfWord(c));
            lanes.Rows[at] = PackedFieldRows;
            lanes.Keys[at] = FieldHashKey(c);
        }
        return lanes;
    }();

    // FieldHash of the field in column, lane by lane: each field word as PackedBoard holds it,
    // with its key, its two halves multiplied, the products summed.
    [[gnu::always_inline]] static inline uint64_t Hash(const V* column, const V* rows,
                                                       const V* keys) {
        V sum = Ops::Zero();
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            const V keyed = Ops::AndXor(Ops::ShiftRight(column[k], Shift), rows[k], keys[k]);
            sum           = Ops::Add(sum, Ops::MulLow(keyed, Ops::ShiftRight(keyed, 32)));
        }
        return MixFieldHash(Ops::Sum(sum));
    }

    // Up to count generations of both boards side by side, stopping after the first at which
    // their fields are alike. Returns the generations done; met tells whether they met.
    [[gnu::always_inline]] static inline uint64_t RunTogether(PackedBoard& a, PackedBoard& b,
                                                              uint64_t count, bool& met) {
        met = false;
        if (count == 0) return 0;
        const V field            = FieldMask();
        const Corners corners[2] = {CornersOf(a), CornersOf(b)};
        Held boards[2];
        Hold(a, field, corners[0], boards[0]);
        Hold(b, field, corners[1], boards[1]);
        PackedBoard* const store[2] = {&a, &b};
        return Loop<2>(boards, count, field, corners, store, [&](const Held(&after)[2]) {
            return met = Same(after[0].Column, after[1].Column, field);
        });
    }
};

// The operations in the compiler's vector types, for any width the target has. Own is the
// path's own type, from an unnamed namespace: each file's operations, built for its
// instructions, stay its own and are never taken by the linker for another file's.
typedef uint64_t TwoWords __attribute__((vector_size(16)));
typedef uint64_t FourWords __attribute__((vector_size(32)));
template <typename Vector, int Width, typename Own> struct VectorOps {
    using V                        = Vector;
    static constexpr int W         = Width;
    static constexpr int Registers = 16; // vector registers the target has
    static V Load(const uint64_t* from) {
        V v;
        std::memcpy(&v, from, sizeof v);
        return v;
    }
    static void Store(uint64_t* to, V v) { std::memcpy(to, &v, sizeof v); }
    static V Zero() { return V{}; }
    static V And(V a, V b) { return a & b; }
    static V Or(V a, V b) { return a | b; }
    static V Xor(V a, V b) { return a ^ b; }
    static V Or3(V a, V b, V c) { return a | b | c; }
    static V Xor3(V a, V b, V c) { return a ^ b ^ c; }
    static V Maj(V a, V b, V c) { return (a & b) | (c & (a ^ b)); }
    static V OrAnd(V a, V b, V c) { return a | (b & c); }
    static V AndXor(V a, V b, V c) { return (a & b) ^ c; }
    static V OneTwo(V many, V odd, V carry) { return ~many & (odd ^ carry); }
    static V Add(V a, V b) { return a + b; }
    // The products of the low halves of each lane's words, whole.
    static V MulLow(V a, V b) {
        const V low = V{} + 0xFFFFFFFFu;
        return (a & low) * (b & low);
    }
    static uint64_t Sum(V a) {
        uint64_t sum = 0;
        for (int j = 0; j < W; ++j) sum += a[j];
        return sum;
    }
    static V ShiftLeft(V a, int n) { return a << n; }
    static V ShiftRight(V a, int n) { return a >> n; }
    // Lane j from lane j - 1, lane 0 from the last; and the other way round.
    static V RotateUp(V a) { return Rotated<W - 1>(a, std::make_index_sequence<W>()); }
    static V RotateDown(V a) { return Rotated<1>(a, std::make_index_sequence<W>()); }
    // a with lane To taken from lane From of b.
    template <int To, int From> static V Insert(V a, V b) {
        return Inserted<To, From>(a, b, std::make_index_sequence<W>());
    }
    // acc | (a ^ b) in the given lanes; acc elsewhere.
    template <unsigned Lanes> static V OrXorLanes(V acc, V a, V b) {
        V lanes;
        for (int j = 0; j < W; ++j) lanes[j] = Lanes >> j & 1 ? ~uint64_t(0) : 0;
        return acc | ((a ^ b) & lanes);
    }
    static bool IsZeroUnder(V a, V mask) {
        uint64_t any = 0;
        for (int j = 0; j < W; ++j) any |= a[j] & mask[j];
        return any == 0;
    }

private:
    template <int From, size_t... J> static V Rotated(V a, std::index_sequence<J...>) {
        return __builtin_shufflevector(a, a, ((From + int(J)) % W)...);
    }
    template <int To, int From, size_t... J>
    static V Inserted(V a, V b, std::index_sequence<J...>) {
        return __builtin_shufflevector(a, b, (int(J) == To ? W + From : int(J))...);
    }
};

// Each path's Kernel::Run, RunTogether and RunMarked, for the dispatch; the wide ones only
// where the processor has them.
struct KernelCalls {
    uint64_t (*Steps)(PackedBoard& board, uint64_t count, const PackedBoard* watch, bool& met);
    uint64_t (*Together)(PackedBoard& a, PackedBoard& b, uint64_t count, bool& met);
    uint64_t (*Marked)(PackedBoard& board, uint64_t count, const PackedBoard& watch, uint64_t marks,
                       uint64_t& hash, bool& met);
};
extern const KernelCalls PortableKernel, Avx2Kernel, Avx512Kernel;
