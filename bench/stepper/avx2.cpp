// avx2.cpp -- the stepper on 256-bit registers: 52 rows in thirteen, four each
#include "bench/stepper/core.h"

namespace {

// Supplies the four-lane vector operations that the shared passes in StepperCore are built from,
// and runs those passes on them. As 13 * 4 = 52, each lane holds a row and no slot is padding.
typedef uint64_t Ymm __attribute__((vector_size(32)));

struct Ymms {
    using V                = Ymm;
    static constexpr int W = 4;
    static V Load(const uint64_t* from) {
        V v;
        __builtin_memcpy(&v, from, sizeof v);
        return v;
    }
    static void Store(uint64_t* to, V v) { __builtin_memcpy(to, &v, sizeof v); }
    static V Zero() { return V{}; }
    static V And(V a, V b) { return a & b; }
    static V AndNot(V a, V b) { return ~a & b; }
    static V Or(V a, V b) { return a | b; }
    static V Xor(V a, V b) { return a ^ b; }
    static V Or3(V a, V b, V c) { return a | b | c; }
    static V Xor3(V a, V b, V c) { return a ^ b ^ c; }
    static V Maj(V a, V b, V c) { return (a & b) | ((a | b) & c); }
    static V Left(V a, unsigned n) { return a << n; }
    static V Right(V a, unsigned n) { return a >> n; }
    // Lane 0 takes lane 3, the others the lane before. Register 12 holds slots 12, 25, 38, 51 and
    // becomes 51, 12, 25, 38: the rows above register 0, but for the wrapped 51, which reaches
    // only row 1, rebuilt by Ring.
    static V Up(V a) { return __builtin_shufflevector(a, a, 3, 0, 1, 2); }
    static V Down(V a) { return __builtin_shufflevector(a, a, 1, 2, 3, 0); }
    template <int To, int From> static V Take(V into, V from) {
        V v   = into;
        v[To] = from[From];
        return v;
    }
    template <unsigned Lanes> static V OrXor(V acc, V a, V b) {
        // RowLanes gives 15 for each of the 13 registers, so keep is all ones at this width.
        const V keep = {Lanes & 1 ? ~0ull : 0, Lanes & 2 ? ~0ull : 0, Lanes & 4 ? ~0ull : 0,
                        Lanes & 8 ? ~0ull : 0};
        return acc | ((a ^ b) & keep);
    }
    static bool NoneUnder(V a, V mask) {
        const V v = a & mask;
        return (v[0] | v[1] | v[2] | v[3]) == 0;
    }
};

} // namespace

uint64_t StepperStepsAvx2(StepperBoard& board, uint64_t count, const StepperBoard* watch,
                          bool& met) {
    return StepperCore<Ymms>::Steps(board, count, watch, met);
}
