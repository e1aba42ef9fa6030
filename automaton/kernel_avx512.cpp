// kernel_avx512.cpp -- the kernel on 512-bit registers: the board in seven, eight columns each
#include "automaton/kernel.h"

// GCC 12 takes the undefined first operand inside its own shift intrinsics for a read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

namespace {

// Every three-input function is one vpternlogq; its table is the function of the bytes
// A = 0xF0, B = 0xCC, C = 0xAA.
struct Avx512Ops {
    using V                        = __m512i;
    static constexpr int W         = 8;
    static constexpr int Registers = 32;
    static V Load(const uint64_t* from) { return _mm512_loadu_si512(from); }
    static void Store(uint64_t* to, V v) { _mm512_storeu_si512(to, v); }
    static V Zero() { return _mm512_setzero_si512(); }
    static V And(V a, V b) { return _mm512_and_si512(a, b); }
    static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
    static V Or3(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0xFE); }
    static V Xor3(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0x96); }
    static V Maj(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0xE8); }
    static V OrAnd(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0xF8); }
    static V AndXor(V a, V b, V c) { return _mm512_ternarylogic_epi64(a, b, c, 0x6A); }
    // ~A & (B ^ C)
    static V OneTwo(V many, V odd, V carry) {
        return _mm512_ternarylogic_epi64(many, odd, carry, 0x06);
    }
    static V Add(V a, V b) { return _mm512_add_epi64(a, b); }
    static V MulLow(V a, V b) { return _mm512_mul_epu32(a, b); }
    // Halves added as unsigned lanes: the library's reduction adds them as signed numbers.
    static uint64_t Sum(V a) {
        const __m256i half =
            _mm256_add_epi64(_mm512_castsi512_si256(a), _mm512_extracti64x4_epi64(a, 1));
        const __m128i quarter =
            _mm_add_epi64(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1));
        return uint64_t(_mm_cvtsi128_si64(quarter)) + uint64_t(_mm_extract_epi64(quarter, 1));
    }
    static V ShiftLeft(V a, int n) { return _mm512_slli_epi64(a, unsigned(n)); }
    static V ShiftRight(V a, int n) { return _mm512_srli_epi64(a, unsigned(n)); }
    static V RotateUp(V a) { return _mm512_alignr_epi64(a, a, 7); }
    static V RotateDown(V a) { return _mm512_alignr_epi64(a, a, 1); }
    template <int To, int From> static V Insert(V a, V b) {
        return _mm512_mask_permutexvar_epi64(a, __mmask8(1 << To), _mm512_set1_epi64(From), b);
    }
    // A | (B ^ C) in the lanes given, A elsewhere.
    template <unsigned Lanes> static V OrXorLanes(V acc, V a, V b) {
        return _mm512_mask_ternarylogic_epi64(acc, __mmask8(Lanes), a, b, 0xF6);
    }
    static bool IsZeroUnder(V a, V mask) { return _mm512_test_epi64_mask(a, mask) == 0; }
};

} // namespace

const KernelCalls Avx512Kernel = {Kernel<Avx512Ops>::Run, Kernel<Avx512Ops>::RunTogether,
                                  Kernel<Avx512Ops>::RunMarked};
