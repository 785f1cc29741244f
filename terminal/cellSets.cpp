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

// Of sixteen cells' three vectors, the bytes that hold codes.
alignas(16) constexpr unsigned char codePlaces[48] = {
    0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0,
    0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0,
};

__m128i codePlacesOf(int part) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(codePlaces + 16 * part));
}

// The codes of sixteen cells' three vectors, each at its place, fill sixteen bytes: cell k's
// at byte 3k mod 16, so that of cells 2m and 2m + 1 the first is at byte 6m mod 16 and the
// second three bytes on. Word j is first made the low byte of word j and the high byte of word
// j + 1; the word of cells 2m and 2m + 1 is then word 3m mod 8: 0, 3, 6, 1, 4, 7, 2, 5.
__m128i inCellOrder(__m128i codes) {
    const __m128i nextWords = _mm_or_si128(_mm_srli_si128(codes, 2), _mm_slli_si128(codes, 14));
    const __m128i pairs =
        _mm_or_si128(_mm_and_si128(codes, _mm_set1_epi16(0x00ff)),
                     _mm_and_si128(nextWords, _mm_set1_epi16(static_cast<short>(0xff00))));
    // Each half in the order 0, 3, 2, 1, and then words 2 and 6 from the other half.
    const __m128i inHalves = _mm_shufflehi_epi16(
        _mm_shufflelo_epi16(pairs, _MM_SHUFFLE(1, 2, 3, 0)), _MM_SHUFFLE(1, 2, 3, 0));
    const __m128i halvesSwapped = _mm_shuffle_epi32(inHalves, _MM_SHUFFLE(1, 0, 3, 2));
    const __m128i fromOtherHalf = _mm_set_epi16(0, -1, 0, 0, 0, -1, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(fromOtherHalf, inHalves),
                        _mm_and_si128(fromOtherHalf, halvesSwapped));
}

// The three vectors of sixteen cells.
struct SixteenCells {
    __m128i parts[3];
};

// Sixteen cells that each hold the cell's colours, and 0 for its code. They are put together
// eight bytes at a time in registers: built in memory a byte at a time, each vector would wait
// for its bytes to be stored.
SixteenCells coloursOfSixteen(const console::Cell& cell) {
    const std::uint64_t bytes =
        (std::uint64_t{cell.foreground} << 8) | (std::uint64_t{cell.background} << 16);
    // Eight bytes of the cell over and over, from its first, second and third byte on.
    const auto repeated = [](std::uint64_t from) {
        return static_cast<long long>(from * 0x0001000001000001);
    };
    const long long fromFirst = repeated(bytes);
    const long long fromSecond = repeated(bytes >> 8 | (bytes & 0xff) << 16);
    const long long fromThird = repeated(bytes >> 16 | (bytes & 0xffff) << 8);
    // From bytes 0, 8, 16, 24, 32 and 40 of sixteen cells, eight bytes begin with a cell's
    // first, third, second, first, third and second byte.
    return {{_mm_set_epi64x(fromThird, fromFirst), _mm_set_epi64x(fromFirst, fromSecond),
             _mm_set_epi64x(fromSecond, fromThird)}};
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

std::optional<ColumnSet> plainText(const console::Cell* row, char* codes) {
    const SixteenCells colours = coloursOfSixteen(row[console::columnCount - 1]);
    __m128i plain = _mm_set1_epi8(-1);
    const ColumnSet blanks = ofGroups([&](int first) {
        __m128i groupCodes = _mm_setzero_si128();
        std::uint64_t blankBytes = 0;
        for (int part = 0; part < 3; ++part) {
            const __m128i places = codePlacesOf(part);
            const __m128i bytes = vectorAt(row + first, part);
            const __m128i zero = _mm_cmpeq_epi8(bytes, _mm_setzero_si128());
            // Codes 32 to 126, as signed bytes, are those above 31 and below 127.
            const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(31)),
                                                    _mm_cmplt_epi8(bytes, _mm_set1_epi8(127)));
            const __m128i good =
                _mm_or_si128(_mm_and_si128(places, _mm_or_si128(printable, zero)),
                             _mm_andnot_si128(places, _mm_cmpeq_epi8(bytes, colours.parts[part])));
            plain = _mm_and_si128(plain, good);
            const auto blank = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(zero, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))));
            blankBytes |= std::uint64_t{blank} << (16 * part);
            groupCodes = _mm_or_si128(groupCodes, _mm_and_si128(places, bytes));
        }
        const __m128i zeroCodes = _mm_cmpeq_epi8(groupCodes, _mm_setzero_si128());
        groupCodes = _mm_or_si128(groupCodes, _mm_and_si128(zeroCodes, _mm_set1_epi8(' ')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + first), inCellOrder(groupCodes));
        return cellBits(blankBytes);
    });
    if (_mm_movemask_epi8(plain) != 0xffff) {
        return std::nullopt;
    }
    return blanks;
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

std::optional<ColumnSet> plainText(const console::Cell* row, char* codes) {
    const console::Cell& last = row[console::columnCount - 1];
    for (int column = 0; column < console::columnCount; ++column) {
        const console::Cell& cell = row[column];
        if (cell.foreground != last.foreground || cell.background != last.background ||
            !(cell.code == 0 || (cell.code >= 32 && cell.code <= 126))) {
            return std::nullopt;
        }
        codes[column] = cell.code == 0 ? ' ' : static_cast<char>(cell.code);
    }
    return blankCodes(row);
}

#endif

} // namespace terminal
