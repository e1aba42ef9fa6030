// kernel.h -- many generations on the packed board held in registers, written once for every path
#pragma once

#include "automaton/packed.h"

#include <cstdint>
#include <cstring>
#include <utility>

// Each path's file includes this with its own instruction set and its own Ops: a vector V of
// W words and the operations the kernel uses. The board is 52 words in K vectors.
//
// A generation, per vector of columns: the words either side (two shuffles), the sum of the
// two side columns row by row in two bits, and with the middle column added the sum of all
// three; the three's sums of the rows above and below (four shifts); then the count's twos.
// A cell lives on 2 or 3 neighbours, which is when exactly one of the three twos and the
// carry of the ones is set.
// The ring is made again from the new field: its rows by two shifts, its side columns by a
// lane taken from the far edge, the corners as they were.
template <typename Ops> struct Kernel {
    using V                = typename Ops::V;
    static constexpr int W = Ops::W;
    static constexpr int K = (BoardSize + W - 1) / W;

    // Words 1..50 (the field's columns) as vectors, each and-ed with mask; the rest zero.
    [[gnu::always_inline]] static inline void Load(const uint64_t* words, uint64_t mask, V* to) {
        uint64_t padded[K * W] = {};
        for (int c = 1; c <= 50; ++c) padded[c] = words[c] & mask;
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) to[k] = Ops::Load(padded + k * W);
    }

    // One word placed in its lane, the rest zero.
    [[gnu::always_inline]] static inline V OneWord(int at, uint64_t word) {
        uint64_t padded[K * W] = {};
        padded[at]             = word;
        return Ops::Load(padded + at / W * W);
    }

    // The ring made from the field in next: rows 1 and 52 of each column from rows 51 and 2,
    // columns 1 and 52 from columns 51 and 2 with the corners put back.
    [[gnu::always_inline]] static inline void MakeRing(const V* next, V* ring, V corner0,
                                                       V corner51) {
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k)
            ring[k] = Ops::Or3(next[k], Ops::ShiftRight(next[k], 50), Ops::ShiftLeft(next[k], 50));
        ring[0] = Ops::Or3(ring[0], Ops::template Pick<0, 50 % W>(next[50 / W]), corner0);
        ring[51 / W] =
            Ops::Or3(ring[51 / W], Ops::template Pick<51 % W, 1 % W>(next[1 / W]), corner51);
    }

    // The next field, zero outside it, from the board in ring.
    [[gnu::always_inline]] static inline void Generation(const V* ring, const V* mask, V* next) {
        const V zero = Ops::Zero();
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            const V left  = Ops::FromBelow(k == 0 ? zero : ring[k - 1], ring[k]);
            const V right = Ops::FromAbove(ring[k], k == K - 1 ? zero : ring[k + 1]);
            const V ones2 = Ops::Xor(left, right), twos2 = Ops::And(left, right);
            const V ones3 = Ops::Xor(ones2, ring[k]), twos3 = Ops::OrAnd(twos2, ones2, ring[k]);
            // The rows above and below; the row itself counts its two side columns only.
            const V onesUp = Ops::ShiftLeft(ones3, 1), onesDown = Ops::ShiftRight(ones3, 1);
            const V twosUp = Ops::ShiftLeft(twos3, 1), twosDown = Ops::ShiftRight(twos3, 1);
            const V carry = Ops::Maj(onesUp, onesDown, ones2);
            V odd, many;
            Ops::FullAdd(twosUp, twosDown, twos2, odd, many);
            next[k] = Ops::And(Ops::OneTwo(many, odd, carry), mask[k]);
        }
    }

    // A board as the loop holds it: the field, the ring its next generation reads, corners.
    struct Held {
        V Next[K], Ring[K], Corner0, Corner51;
    };

    [[gnu::always_inline]] static inline void Hold(const PackedBoard& board, Held& held) {
        Load(board.Columns, PackedFieldRows, held.Next);
        held.Corner0  = OneWord(0, board.Columns[0] & CornerRows);
        held.Corner51 = OneWord(51, board.Columns[51] & CornerRows);
        MakeRing(held.Next, held.Ring, held.Corner0, held.Corner51);
    }

    // Words 1..50 of every column: the field's rows, zero elsewhere.
    [[gnu::always_inline]] static inline void FieldMask(V* mask) {
        uint64_t masks[BoardSize];
        for (uint64_t& word : masks) word = ~uint64_t(0);
        Load(masks, PackedFieldRows, mask);
    }

    // Up to count generations of board; with watch, stops after the first whose field is
    // watch's. Returns the generations done; met tells whether the fields met.
    [[gnu::always_inline]] static inline uint64_t Run(PackedBoard& board, uint64_t count,
                                                      const PackedBoard* watch, bool& met) {
        met = false;
        if (count == 0) return 0;
        V watched[K], mask[K];
        Held held;
        FieldMask(mask);
        Load(watch ? watch->Columns : board.Columns, PackedFieldRows, watched);
        Hold(board, held);
        uint64_t done = 0;
        for (;;) {
            Generation(held.Ring, mask, held.Next);
            ++done;
            if (watch && Same(held.Next, watched)) {
                met = true;
                break;
            }
            if (done == count) break;
            MakeRing(held.Next, held.Ring, held.Corner0, held.Corner51);
        }
        Store(held.Next, held.Ring, mask, board);
        return done;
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
        V watched[K], mask[K], keys[K];
        Held held;
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            mask[k] = Ops::Load(Constants.Mask + k * W);
            keys[k] = Ops::Load(Constants.Keys + k * W);
        }
        Load(watch.Columns, PackedFieldRows, watched);
        Hold(board, held);
        uint64_t done = 0;
        for (;;) {
            Generation(held.Ring, mask, held.Next);
            ++done;
            hash = Hash(held.Next, keys);
            met  = Same(held.Next, watched);
            if (met || (hash & marks) == 0 || done == count) break;
            MakeRing(held.Next, held.Ring, held.Corner0, held.Corner51);
        }
        Store(held.Next, held.Ring, mask, board);
        return done;
    }

    // The field's rows and each field word's hash key in its lane, zero outside the field:
    // made once, not at every call.
    struct Lanes {
        uint64_t Mask[K * W], Keys[K * W];
    };
    static constexpr Lanes Constants = [] {
        Lanes lanes{};
        for (int c = 1; c <= 50; ++c) {
            lanes.Mask[c] = PackedFieldRows;
            lanes.Keys[c] = FieldHashKey(c);
        }
        return lanes;
    }();

    // FieldHash of the field in next, lane by lane: each word with its key, its two halves
    // multiplied, the products summed.
    [[gnu::always_inline]] static inline uint64_t Hash(const V* next, const V* keys) {
        V sum = Ops::Zero();
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k) {
            const V keyed = Ops::Xor(next[k], keys[k]);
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
        V mask[K];
        Held first, second;
        FieldMask(mask);
        Hold(a, first);
        Hold(b, second);
        uint64_t done = 0;
        for (;;) {
            Generation(first.Ring, mask, first.Next);
            Generation(second.Ring, mask, second.Next);
            ++done;
            if (Same(first.Next, second.Next)) {
                met = true;
                break;
            }
            if (done == count) break;
            MakeRing(first.Next, first.Ring, first.Corner0, first.Corner51);
            MakeRing(second.Next, second.Ring, second.Corner0, second.Corner51);
        }
        Store(first.Next, first.Ring, mask, a);
        Store(second.Next, second.Ring, mask, b);
        return done;
    }

    // Whether two fields are alike.
    [[gnu::always_inline]] static inline bool Same(const V* a, const V* b) {
        V differ = Ops::Xor(a[0], b[0]);
#pragma GCC unroll 64
        for (int k = 1; k < K; ++k) differ = Ops::OrXor(differ, a[k], b[k]);
        return Ops::IsZero(differ);
    }

    // The new field with the ring its generation read, as one pass of the main loop leaves it;
    // the ring's words above row 52 are dropped.
    [[gnu::always_inline]] static inline void Store(const V* next, const V* ring, const V* mask,
                                                    PackedBoard& board) {
        uint64_t words[K * W];
#pragma GCC unroll 64
        for (int k = 0; k < K; ++k)
            Ops::Store(words + k * W, Ops::Or(next[k], Ops::AndNot(mask[k], ring[k])));
        for (int c = 0; c < BoardSize; ++c) board.Columns[c] = words[c] & ColumnRows;
    }
};

// The operations in the compiler's vector types, for any width the target has. Own is the
// path's own type, from an unnamed namespace: each file's operations, built for its
// instructions, stay its own and are never taken by the linker for another file's.
typedef uint64_t TwoWords __attribute__((vector_size(16)));
typedef uint64_t FourWords __attribute__((vector_size(32)));
template <typename Vector, int Width, typename Own> struct VectorOps {
    using V                = Vector;
    static constexpr int W = Width;
    static V Load(const uint64_t* from) {
        V v;
        std::memcpy(&v, from, sizeof v);
        return v;
    }
    static void Store(uint64_t* to, V v) { std::memcpy(to, &v, sizeof v); }
    static V Zero() { return V{}; }
    static V And(V a, V b) { return a & b; }
    static V AndNot(V a, V b) { return ~a & b; }
    static V Or(V a, V b) { return a | b; }
    static V Xor(V a, V b) { return a ^ b; }
    static V Or3(V a, V b, V c) { return a | b | c; }
    static V Maj(V a, V b, V c) { return (a & b) | (c & (a ^ b)); }
    static V OrAnd(V a, V b, V c) { return a | (b & c); }
    // The sum and the carry of three bits, the half sum shared.
    static void FullAdd(V a, V b, V c, V& sum, V& carry) {
        const V half = a ^ b;
        sum          = half ^ c;
        carry        = (a & b) | (half & c);
    }
    static V OrXor(V a, V b, V c) { return a | (b ^ c); }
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
    // Lane j of the words of a then b, from the one before it and the one after it.
    static V FromBelow(V a, V b) { return Shuffled<W - 1>(a, b, std::make_index_sequence<W>()); }
    static V FromAbove(V a, V b) { return Shuffled<1>(a, b, std::make_index_sequence<W>()); }
    template <int To, int From> static V Pick(V a) {
        V v   = {};
        v[To] = a[From];
        return v;
    }
    static bool IsZero(V a) {
        uint64_t any = 0;
        for (int j = 0; j < W; ++j) any |= a[j];
        return any == 0;
    }

private:
    template <int From, size_t... J> static V Shuffled(V a, V b, std::index_sequence<J...>) {
        return __builtin_shufflevector(a, b, (From + int(J))...);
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
