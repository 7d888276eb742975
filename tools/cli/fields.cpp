#include "cli/fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace borvale::cli {
namespace {

// Bits of a block of up to 64 bytes of the line, one per byte, set for a
// byte in a field, clear past the end of the line. Two ways to build it:
// sixteen bytes at a time with SSE2, eight at a time in a 64-bit word. Both
// read only the line's bytes: the last load of a line ends where it ends,
// overlapping the one before (the same bits again) or the block before.

struct WordMask {
  static constexpr std::size_t kWidth = 8;

  static std::uint64_t load(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
  // The high bit of every byte of `x` that is zero, exactly: no byte borrows
  // from its neighbour.
  static constexpr std::uint64_t zeroBytes(std::uint64_t x) noexcept {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
  }
  // Bit i set when byte i of `word` is not a blank.
  static constexpr std::uint64_t fieldBits(std::uint64_t word) noexcept {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const std::uint64_t blank =
        zeroBytes(word ^ (kOnes * ' ')) | zeroBytes(word ^ (kOnes * '\t')) | zeroBytes(word ^ (kOnes * '\r'));
    // Gathers the high bit of byte i into bit 56 + i, then down to bit i.
    return (((~blank & kHigh) >> 7) * 0x0102040810204080ull) >> 56;
  }
  static std::uint64_t bits(const char* p) noexcept { return fieldBits(load(p)); }
};

#if defined(__SSE2__)
struct VectorMask {
  static constexpr std::size_t kWidth = 16;

  static std::uint64_t bits(const char* p) noexcept {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                                    _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    return static_cast<std::uint64_t>(~_mm_movemask_epi8(blank) & 0xFFFF);
  }
};
#endif

// The bits of the `length` bytes (1 to 64) from `base` of a line of `size`
// bytes, at least Mask::kWidth of them.
template <class Mask>
std::uint64_t blockBits(const char* line, std::size_t size, std::size_t base, std::size_t length) noexcept {
  constexpr std::size_t w = Mask::kWidth;
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i + w <= length; i += w) bits |= Mask::bits(line + base + i) << i;
  if (base + length == size && length % w != 0) {
    const std::uint64_t last = Mask::bits(line + size - w);
    bits |= size - w >= base ? last << (size - w - base) : last >> (base - (size - w));
  }
  return bits;
}

// A line shorter than a word, copied into one.
std::uint64_t shortLineBits(const char* line, std::size_t size) noexcept {
  char word[8] = {};
  std::memcpy(word, line, size);
  return WordMask::bits(word) & ((std::uint64_t{1} << size) - 1);
}

template <class Mask>
std::size_t split(std::string_view line, std::string_view* fields, std::size_t max) noexcept {
  const char* const p = line.data();
  const std::size_t size = line.size();
  std::size_t count = 0;
  std::size_t start = 0;     // of the field being read
  std::uint64_t before = 0;  // 1 when the byte before the block is in a field
  const auto field = [&](std::size_t end) {
    if (count < max) fields[count] = std::string_view(p + start, end - start);
    ++count;
  };
  for (std::size_t base = 0; base < size; base += 64) {
    const std::size_t length = std::min<std::size_t>(64, size - base);
    const std::uint64_t bits = size < 8                ? shortLineBits(p, size)
                               : size < Mask::kWidth ? blockBits<WordMask>(p, size, base, length)
                                                     : blockBits<Mask>(p, size, base, length);
    // A field starts at a set bit after a clear one and ends at a clear bit
    // after a set one; they alternate, from the end of a field begun before.
    std::uint64_t starts = bits & ~(bits << 1 | before);
    std::uint64_t ends = ~bits & (bits << 1 | before);
    if (before != 0 && ends != 0) {
      field(base + static_cast<std::size_t>(std::countr_zero(ends)));
      ends &= ends - 1;
    }
    before = bits >> 63;
    while (starts != 0) {
      start = base + static_cast<std::size_t>(std::countr_zero(starts));
      starts &= starts - 1;
      if (ends == 0) break;  // it runs on into the next block
      field(base + static_cast<std::size_t>(std::countr_zero(ends)));
      ends &= ends - 1;
    }
  }
  if (before != 0) field(size);
  return count;
}

}  // namespace

std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t max) noexcept {
#if defined(__SSE2__)
  return split<VectorMask>(line, fields, max);
#else
  return split<WordMask>(line, fields, max);
#endif
}

std::size_t splitFieldsByWords(std::string_view line, std::string_view* fields, std::size_t max) noexcept {
  return split<WordMask>(line, fields, max);
}

}  // namespace borvale::cli
