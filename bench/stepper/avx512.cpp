// avx512.cpp -- the stepper on 512-bit registers: 52 rows in seven, eight each
#include "bench/stepper/core.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

namespace {

// Three-input steps as vpternlogq, the table a function of A = 0xF0, B = 0xCC, C = 0xAA.
struct Zmm {
    using V                = __m512i;
    static constexpr int W = 8;
    static V Load(const uint64_t* from) { return _mm512_loadu_si512(from); }
    static void Store(uint64_t* to, V v) { _mm512_storeu_si512(to, v); }
    static V Zero() { return _mm512_setzero_si512(); }
    static V And(V a, V b) { return _mm512_and_si512(a, b); }
    static V AndNot(V a, V b) { return _mm512_andnot_si512(a, b); }
    static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
    static V Or3(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0xFE); }
    static V Xor3(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0x96); }
    static V Maj(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0xE8); }
    // Bits shifted past 63 are lost, not wrapped. Ring's shift by 50 also leaves strays in bits 52
    // to 63, which the inner mask later drops.
    static V Left(V a, unsigned n) { return _mm512_slli_epi64(a, n); }
    static V Right(V a, unsigned n) { return _mm512_srli_epi64(a, n); }
    // Lane 0 takes lane 7, the others the lane before. From register 6 that brings padding slot 55
    // into row 1's lane, harmless because Ring replaces that row.
    static V Up(V a) { return _mm512_alignr_epi64(a, a, 7); }
    static V Down(V a) { return _mm512_alignr_epi64(a, a, 1); }
    template <int To, int From> static V Take(V into, V from) {
        // Only lane To is written. Row 51 is slot 50, so lane 7 of register 1 goes to lane 0 of
        // register 0.
        return _mm512_mask_permutexvar_epi64(into, __mmask8(1 << To), _mm512_set1_epi64(From),
                                             from);
    }
    template <unsigned Lanes> static V OrXor(V acc, V a, V b) {
        // Registers 3 to 6 pass 0x7F, as 56 slots hold 52 rows. Passes can leave live cells in the
        // padding, which would hide a match if compared. 0xF6 is 0xF0 | (0xCC ^ 0xAA).
        return _mm512_mask_ternarylogic_epi64(acc, __mmask8(Lanes), a, b, 0xF6);
    }
    static bool NoneUnder(V a, V mask) { return _mm512_test_epi64_mask(a, mask) == 0; }
};

} // namespace

uint64_t StepperStepsAvx512(StepperBoard& board, uint64_t count, const StepperBoard* watch,
                            bool& met) {
    return StepperCore<Zmm>::Steps(board, count, watch, met);
}
