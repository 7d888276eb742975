// The decimal digits of a coefficient, written as text: two digits a
// table lookup, eight at once in one 64-bit word, a 38-digit coefficient in
// two 20-digit steps. The decimal type's text and the formatter both write
// their digits through here:
//
//   char buf[40];
//   int n;
//   const char* d = coefficientDigits(1609344, buf, n);   // "1609344", n = 7
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void writePair(std::uint32_t v, char* p) { std::memcpy(p, kDigitPairs + 2 * v, 2); }

inline void write4(std::uint32_t v, char* p) {  // v < 10^4
  writePair(v / 100, p);
  writePair(v % 100, p + 2);
}

inline void write8(std::uint32_t v, char* p) {  // v < 10^8
  if constexpr (std::endian::native == std::endian::little) {
    // All eight digits at once, one per byte of a 64-bit word: split into
    // 4-digit, 2-digit and 1-digit lanes with multiplications that divide
    // exactly in the range of each lane.
    std::uint64_t w = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t hundreds = ((w * 10486) >> 20) & 0x0000007F0000007FULL;
    w = hundreds | ((w - hundreds * 100) << 16);
    const std::uint64_t tens = ((w * 103) >> 10) & 0x000F000F000F000FULL;
    w = tens | ((w - tens * 10) << 8);
    w += 0x3030303030303030ULL;
    std::memcpy(p, &w, 8);
  } else {
    write4(v / 10000, p);
    write4(v % 10000, p + 4);
  }
}

// All 20 digits of v, leading zeros included.
inline void write20(std::uint64_t v, char* p) {
  const std::uint64_t top = v / 10000000000000000ULL;  // at most 1844
  const std::uint64_t rest = v % 10000000000000000ULL;
  write4(static_cast<std::uint32_t>(top), p);
  write8(static_cast<std::uint32_t>(rest / 100000000), p + 4);
  write8(static_cast<std::uint32_t>(rest % 100000000), p + 12);
}

// The coefficient's decimal digits, most significant first, somewhere in
// buf[0, 40); returns where they start and sets n to their count.
inline const char* coefficientDigits(u128 c, char (&buf)[40], int& n) {
  if (hi64(c) == 0) {
    n = digitCount64(lo64(c));
    write20(lo64(c), buf);
    return buf + 20 - n;
  }
  std::uint64_t low;
  const std::uint64_t high = lo64(divSmall128(c, pow10Divisor(19), low));  // c < 10^38: high < 10^19
  write20(low, buf + 19);  // its leading zero is overwritten by high's last digit
  write20(high, buf);
  const int highDigits = digitCount64(high);
  n = highDigits + 19;
  return buf + 20 - highDigits;
}

// The significant digits of a non-zero coefficient without its trailing
// zeros, which move into the exponent `e`; their count goes to n.
inline const char* significantDigits(u128 c, char (&buf)[40], int& n, int& e) noexcept {
  const char* digits = coefficientDigits(c, buf, n);
  while (digits[n - 1] == '0') {
    --n;
    ++e;
  }
  return digits;
}

}  // namespace borvale::internal
