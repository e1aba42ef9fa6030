// packed.cpp -- the board as bits, a column a word, and its generations by bitwise adders
#include "automaton/packed.h"

#include "automaton/kernel.h"

#include <bit>
#include <cstdlib>
#include <cstring>

// A column's 52 rows are its low 52 bits, row 1 in bit 0; a neighbour above is the bit below.
constexpr int CellCount = BoardSize * BoardSize;

void PackBoard(const BoardType& board, PackedBoard& packed) {
    for (int c = 0; c < BoardSize; ++c) {
        uint64_t column = 0;
        for (int r = 0; r < BoardSize; ++r)
            column |= uint64_t(board.Cells[BoardSize * c + r] == 1) << r;
        packed.Columns[c] = column;
    }
}

void UnpackBoard(const PackedBoard& packed, BoardType& board) {
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            const bool corner = (c == 1 || c == BoardSize) && (r == 1 || r == BoardSize);
            if (!corner) board(c, r) = uint8_t(packed.Columns[c - 1] >> (r - 1) & 1);
        }
}

bool FieldIsBits(const BoardType& board) {
    for (int c = 2; c <= 51; ++c)
        for (int r = 2; r <= 51; ++r)
            if (board(c, r) > 1) return false;
    return true;
}

bool SameField(const PackedBoard& a, const PackedBoard& b) {
    uint64_t differ = 0;
    for (int c = 1; c <= 50; ++c) differ |= (a.Columns[c] ^ b.Columns[c]) & PackedFieldRows;
    return differ == 0;
}

int PackedPopulation(const PackedBoard& packed) {
    int population = 0;
    for (int c = 1; c <= 50; ++c) population += std::popcount(packed.Columns[c] & PackedFieldRows);
    return population;
}

// Four columns in one register where the machine has them; the compiler splits it elsewhere.
typedef uint64_t Lanes __attribute__((vector_size(32)));
constexpr int LaneCount = 4;
constexpr int Padded    = 56; // columns rounded up to whole registers, with one to spare

// Four words from anywhere in an array (a register passed by value would change the ABI).
#define LOAD_LANES(name, from)                                                                     \
    Lanes name;                                                                                    \
    std::memcpy(&(name), (from), sizeof(name))

// The field's next bits from a board whose ring is as the counts should see it. Each column is
// summed down its three rows once (two bits, 0..3); a cell's count is the sums of the columns
// either side and its own neighbours above and below, added bit by bit. Alive on 2 or 3: the
// count's bit 1 set and its bit 2 clear (a count of 8 has neither). columns holds Padded words,
// the ones past the board zero; next gets words 1..52, of which 1..50 are the field.
[[gnu::always_inline]] static inline void FieldGeneration(const uint64_t* columns, uint64_t* next) {
    uint64_t sum0[Padded], sum1[Padded];
    for (int c = 0; c < Padded; c += LaneCount) {
        LOAD_LANES(own, columns + c);
        const Lanes up = own << 1, down = own >> 1;
        const Lanes pair = up ^ down;
        const Lanes low = pair ^ own, high = (up & down) | (pair & own);
        std::memcpy(sum0 + c, &low, sizeof low);
        std::memcpy(sum1 + c, &high, sizeof high);
    }
    for (int c = 1; c < 1 + BoardSize; c += LaneCount) {
        LOAD_LANES(own, columns + c);
        const Lanes up = own << 1, down = own >> 1;
        const Lanes mid0 = up ^ down, mid1 = up & down; // above and below, 0..2
        LOAD_LANES(left0, sum0 + c - 1);
        LOAD_LANES(right0, sum0 + c + 1);
        LOAD_LANES(left1, sum1 + c - 1);
        LOAD_LANES(right1, sum1 + c + 1);
        // The two side columns, 0..6: bits side0, side1, side2.
        const Lanes side0 = left0 ^ right0, carry0 = left0 & right0;
        const Lanes half1 = left1 ^ right1;
        const Lanes side1 = half1 ^ carry0;
        const Lanes side2 = (left1 & right1) | (half1 & carry0);
        // Plus the middle column: bit 0 is not needed, only its carry.
        const Lanes carry1 = side0 & mid0;
        const Lanes half2  = side1 ^ mid1;
        const Lanes bit1   = half2 ^ carry1;
        const Lanes carry2 = (side1 & mid1) | (half2 & carry1);
        const Lanes alive  = bit1 & ~(side2 ^ carry2) & PackedFieldRows;
        std::memcpy(next + c, &alive, sizeof alive);
    }
}

// Eight bytes of 0 or 1 to eight bits, the first byte in bit 0: each byte's bit lands in the
// top byte of the product, at its own place, and no two partial products meet.
constexpr uint64_t GatherBytes = 0x0102040810204080;
constexpr uint64_t ByteOnes    = 0x0101010101010101;

// Eight bits to eight bytes of 0 or 1, bit 0 to the first byte.
struct SpreadTable {
    uint64_t Bytes[256];
    constexpr SpreadTable() : Bytes() {
        for (int bits = 0; bits < 256; ++bits)
            for (int k = 0; k < 8; ++k)
                if (bits >> k & 1) Bytes[bits] |= uint64_t(1) << (8 * k);
    }
};
static constexpr SpreadTable Spread;

// OldBoard's bytes to bits eight at a time, in plain integer arithmetic.
static bool PackOldBoardPlain(uint64_t* columns) {
    // The whole board as one run of bits in storage order, a byte of bits each 8 bytes; the
    // padding lets each column be read as one word.
    uint8_t stream[CellCount / 8 + 8] = {};
    uint64_t seen                     = 0;
    for (int i = 0; i < CellCount / 8; ++i) {
        uint64_t eight;
        std::memcpy(&eight, OldBoard.Cells + 8 * i, 8);
        seen |= eight;
        stream[i] = uint8_t((eight * GatherBytes) >> 56);
    }
    for (int c = 0; c < BoardSize; ++c) {
        uint64_t word;
        std::memcpy(&word, stream + BoardSize * c / 8, 8);
        columns[c] = word >> (BoardSize * c % 8) & ColumnRows;
    }
    return (seen & ~ByteOnes) == 0;
}

// Rows 2..51 of each field column in seven stores, the last one overlapping the sixth.
static void UnpackFieldPlain(const uint64_t* next) {
    for (int c = 1; c <= 50; ++c) {
        uint8_t* const rows = Board.Cells + BoardSize * c + 1;
        for (int k = 0; k < 6; ++k) {
            const uint64_t bytes = Spread.Bytes[next[c] >> (1 + 8 * k) & 0xFF];
            std::memcpy(rows + 8 * k, &bytes, 8);
        }
        const uint64_t last = Spread.Bytes[next[c] >> 43 & 0xFF];
        std::memcpy(rows + 42, &last, 8);
    }
}

bool PackedNextGenerationPlain() {
    OldBoard = Board;
    if constexpr (std::endian::native != std::endian::little) return false;
    uint64_t columns[Padded] = {}, next[Padded];
    if (!PackOldBoardPlain(columns)) return false;
    FieldGeneration(columns, next);
    UnpackFieldPlain(next);
    return true;
}

void PackedStepPlain(PackedBoard& packed) {
    PackedStepsOn(KernelPath::Portable, packed, 1, nullptr);
}

#if defined(__x86_64__)
#include <immintrin.h>

// Board copied into OldBoard 64 bytes at a time, each 64 bytes compared with 1 into one word
// of bits in storage order, from which each column is then cut; any byte above 1 is gathered
// into seen. Reading whole words of what was just written keeps the loads quick.
[[gnu::target("avx2")]] static bool CopyAndPackWide(uint64_t* columns) {
    constexpr int Words = CellCount / 64; // and 16 bytes over
    const __m256i ones  = _mm256_set1_epi8(1);
    __m256i seen        = _mm256_setzero_si256();
    uint64_t stream[Words + 1];
    for (int k = 0; k < Words; ++k) {
        const auto* from  = reinterpret_cast<const __m256i*>(Board.Cells + 64 * k);
        auto* to          = reinterpret_cast<__m256i*>(OldBoard.Cells + 64 * k);
        const __m256i low = _mm256_loadu_si256(from), high = _mm256_loadu_si256(from + 1);
        _mm256_storeu_si256(to, low);
        _mm256_storeu_si256(to + 1, high);
        seen                    = _mm256_or_si256(seen, _mm256_or_si256(low, high));
        const uint32_t bitsLow  = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, ones)));
        const uint32_t bitsHigh = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, ones)));
        stream[k]               = bitsLow | uint64_t(bitsHigh) << 32;
    }
    const auto* from   = reinterpret_cast<const __m128i*>(Board.Cells + 64 * Words);
    const __m128i tail = _mm_loadu_si128(from);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(OldBoard.Cells + 64 * Words), tail);
    stream[Words] = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(tail, _mm_set1_epi8(1))));
#pragma GCC unroll 52
    for (int c = 0; c < BoardSize; ++c) {
        const int at = BoardSize * c, word = at / 64, shift = at % 64;
        // The next word's share, shifted in two steps so that a shift of 0 takes none of it.
        columns[c] = (stream[word] >> shift | stream[word + 1] << 1 << (63 - shift)) & ColumnRows;
    }
    return _mm256_testz_si256(seen, _mm256_set1_epi8(char(0xFE))) &&
           _mm_testz_si128(tail, _mm_set1_epi8(char(0xFE)));
}

// 32 bits to 32 bytes of 0 or 1: each byte takes the byte of bits it belongs to, keeps its
// own bit and is clamped to 1.
[[gnu::target("avx2")]] static inline __m256i SpreadBits(uint32_t bits) {
    const __m256i which = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, //
                                           2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i bit   = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    const __m256i bytes = _mm256_shuffle_epi8(_mm256_set1_epi32(int(bits)), which);
    return _mm256_min_epu8(_mm256_and_si256(bytes, bit), _mm256_set1_epi8(1));
}

// Rows 2..51 of each field column in two stores of 32, overlapping.
[[gnu::target("avx2")]] static void UnpackFieldWide(const uint64_t* next) {
    for (int c = 1; c <= 50; ++c) {
        uint8_t* const rows = Board.Cells + BoardSize * c + 1;
        const uint64_t bits = next[c] >> 1;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows), SpreadBits(uint32_t(bits)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + 18),
                            SpreadBits(uint32_t(bits >> 18)));
    }
}

[[gnu::target("avx2")]] static bool PackedNextGenerationWide() {
    uint64_t columns[Padded], next[Padded];
    for (int c = BoardSize; c < Padded; ++c) columns[c] = 0;
    if (!CopyAndPackWide(columns)) return false;
    FieldGeneration(columns, next);
    UnpackFieldWide(next);
    return true;
}

static bool HasWideLanes() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

bool PackedNextGeneration() {
    return HasWideLanes() ? PackedNextGenerationWide() : PackedNextGenerationPlain();
}
#else
bool PackedNextGeneration() {
    return PackedNextGenerationPlain();
}
#endif

bool KernelPathRuns(KernelPath path) {
#if defined(LIFE50_WIDE_KERNELS)
    if (path == KernelPath::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
    if (path == KernelPath::Avx2) return __builtin_cpu_supports("avx2");
#endif
    return path == KernelPath::Portable;
}

const char* KernelPathName(KernelPath path) {
    switch (path) {
    case KernelPath::Avx512:
        return "avx512";
    case KernelPath::Avx2:
        return "avx2";
    case KernelPath::Portable:
        break;
    }
    return "portable";
}

KernelPath KernelPathNamed(const char* named) {
    for (KernelPath path : KernelPaths)
        if (named && std::strcmp(named, KernelPathName(path)) == 0 && KernelPathRuns(path))
            return path;
    KernelPath widest = KernelPath::Portable;
    for (KernelPath path : KernelPaths)
        if (KernelPathRuns(path)) widest = path;
    return widest;
}

KernelPath ChosenKernelPath() {
    static const KernelPath chosen = KernelPathNamed(std::getenv("LIFE50_KERNEL"));
    return chosen;
}

static const KernelCalls& CallsOf(KernelPath path) {
    switch (path) {
#if defined(LIFE50_WIDE_KERNELS)
    case KernelPath::Avx512:
        return Avx512Kernel;
    case KernelPath::Avx2:
        return Avx2Kernel;
#endif
    default:
        return PortableKernel;
    }
}

StepsTaken PackedStepsOn(KernelPath path, PackedBoard& packed, uint64_t count,
                         const PackedBoard* watch) {
    StepsTaken taken;
    taken.Generations = CallsOf(path).Steps(packed, count, watch, taken.Met);
    return taken;
}

StepsTaken PackedStepsTogetherOn(KernelPath path, PackedBoard& a, PackedBoard& b, uint64_t count) {
    StepsTaken taken;
    taken.Generations = CallsOf(path).Together(a, b, count, taken.Met);
    return taken;
}

StepsTaken PackedStepsTogether(PackedBoard& a, PackedBoard& b, uint64_t count) {
    return PackedStepsTogetherOn(ChosenKernelPath(), a, b, count);
}

void PackedStep(PackedBoard& packed) {
    PackedStepsOn(ChosenKernelPath(), packed, 1, nullptr);
}

void PackedSteps(PackedBoard& packed, uint64_t count) {
    PackedStepsOn(ChosenKernelPath(), packed, count, nullptr);
}

StepsTaken PackedStepsUntil(PackedBoard& packed, uint64_t count, const PackedBoard& watch) {
    return PackedStepsOn(ChosenKernelPath(), packed, count, &watch);
}

MarkedSteps PackedStepsMarkedOn(KernelPath path, PackedBoard& packed, uint64_t count,
                                const PackedBoard& watch, uint64_t marks) {
    MarkedSteps taken;
    taken.Generations = CallsOf(path).Marked(packed, count, watch, marks, taken.Hash, taken.Met);
    return taken;
}

MarkedSteps PackedStepsMarked(PackedBoard& packed, uint64_t count, const PackedBoard& watch,
                              uint64_t marks) {
    return PackedStepsMarkedOn(ChosenKernelPath(), packed, count, watch, marks);
}

uint64_t FieldHash(const PackedBoard& packed) {
    uint64_t sum = 0;
    for (int c = 1; c <= 50; ++c) {
        const uint64_t keyed = (packed.Columns[c] & PackedFieldRows) ^ FieldHashKey(c);
        sum += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
    }
    return MixFieldHash(sum);
}
