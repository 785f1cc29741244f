#include "terminal/cellSets.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace terminal {

#if defined(__SSE2__)

namespace {

static_assert(sizeof(console::Cell) == 3);

// Sixteen cells are 48 bytes, three vectors of 16.
__m128i vectorAt(const console::Cell* cells, int part) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(cells) + 16 * part;
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A bit for each of the 48 bytes of sixteen cells, the first byte's lowest, from a test of
// each of their three vectors that sets the bytes that pass.
template <typename VectorTest> std::uint64_t byteBits(VectorTest test) {
    std::uint64_t bits = 0;
    for (int part = 0; part < 3; ++part) {
        const auto passed = static_cast<unsigned>(_mm_movemask_epi8(test(part)));
        bits |= std::uint64_t{passed} << (16 * part);
    }
    return bits;
}

// Bit 3k of the bits of sixteen cells' bytes, the first byte of cell k, brought down to bit k.
std::uint64_t cellBits(std::uint64_t bytes) {
    std::uint64_t cells = bytes & 0x249249249249;
    cells = (cells | cells >> 2) & 0x0c30c30c30c3;
    cells = (cells | cells >> 4) & 0x00f00f00f00f;
    cells = (cells | cells >> 8) & 0x0000ff0000ff;
    return (cells | cells >> 16) & 0xffff;
}

// The set of the row's five groups of sixteen cells, each group's bits worked out in turn
// and none waiting for another.
template <typename Group> ColumnSet ofGroups(Group group) {
    std::uint64_t bits[5];
    for (int index = 0; index < 5; ++index) {
        bits[index] = group(16 * index);
    }
    return ColumnSet::ofWords(bits[0] | bits[1] << 16 | bits[2] << 32 | bits[3] << 48, bits[4]);
}

} // namespace

// A cell is alike where its three bytes are.
ColumnSet sameCells(const console::Cell* a, const console::Cell* b) {
    return ofGroups([&](int first) {
        const std::uint64_t equal = byteBits([&](int part) {
            return _mm_cmpeq_epi8(vectorAt(a + first, part), vectorAt(b + first, part));
        });
        return cellBits(equal & equal >> 1 & equal >> 2);
    });
}

ColumnSet blankCodes(const console::Cell* row) {
    return ofGroups([&](int first) {
        return cellBits(byteBits([&](int part) {
            const __m128i bytes = vectorAt(row + first, part);
            return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
        }));
    });
}

#else

namespace {

template <typename Test> ColumnSet cellsWhere(Test test) {
    std::uint64_t words[2] = {0, 0};
    for (int column = 0; column < console::columnCount; ++column) {
        words[column / 64] |= std::uint64_t{test(column)} << (column % 64);
    }
    return ColumnSet::ofWords(words[0], words[1]);
}

} // namespace

ColumnSet sameCells(const console::Cell* a, const console::Cell* b) {
    return cellsWhere([&](int column) { return a[column] == b[column]; });
}

ColumnSet blankCodes(const console::Cell* row) {
    return cellsWhere([&](int column) { return row[column].code == 0 || row[column].code == 32; });
}

#endif

} // namespace terminal
