#include "cli/fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace borvale::cli {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Eight bytes, the first in the lowest byte.
std::uint64_t load(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The high bit of every byte of `x` that is zero, exactly: no byte borrows
// from its neighbour.
constexpr std::uint64_t zeroBytes(std::uint64_t x) noexcept { return ~(((x & kLow7) + kLow7) | x | kLow7); }

// Bit i set when byte i of `word` is not a blank.
constexpr std::uint64_t fieldBits(std::uint64_t word) noexcept {
  const std::uint64_t blank =
      zeroBytes(word ^ (kOnes * ' ')) | zeroBytes(word ^ (kOnes * '\t')) | zeroBytes(word ^ (kOnes * '\r'));
  // Gathers the high bit of byte i into bit 56 + i, then down to bit i.
  return (((~blank & kHigh) >> 7) * 0x0102040810204080ull) >> 56;
}

// Bit i set when byte base + i of the line is in a field, for the `length`
// bytes (1 to 64) from `base`; clear past the end of the line.
std::uint64_t blockBits(const char* line, std::size_t size, std::size_t base, std::size_t length) noexcept {
  if (size < 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, line, size);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return fieldBits(word) & ((std::uint64_t{1} << size) - 1);
  }
  std::uint64_t bits = 0;
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) bits |= fieldBits(load(line + base + i)) << i;
  if (base + length == size) {
    // The line's last eight bytes, which may overlap the word before (the
    // same bits again) or begin in the block before.
    const std::uint64_t last = fieldBits(load(line + size - 8));
    bits |= size - 8 >= base ? last << (size - 8 - base) : last >> (base - (size - 8));
  }
  return bits;
}

}  // namespace

std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t max) noexcept {
  const char* const p = line.data();
  const std::size_t size = line.size();
  std::size_t count = 0;
  std::size_t start = 0;   // of the field being read
  std::uint64_t before = 0;  // 1 when the byte before the block is in a field
  const auto field = [&](std::size_t end) {
    if (count < max) fields[count] = std::string_view(p + start, end - start);
    ++count;
  };
  for (std::size_t base = 0; base < size; base += 64) {
    const std::uint64_t bits = blockBits(p, size, base, std::min<std::size_t>(64, size - base));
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

}  // namespace borvale::cli
