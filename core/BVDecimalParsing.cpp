// Text into BVDecimalNumber: the parser every reading goes through (from a
// string, a stream, a double's shortest digits), its rounding of more than
// 38 digits, and the messages that say why a text is not a number.
#include "borvale/BVDecimalNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <string>

#include "core/internal/BVDecimalArithmetic.h"
#include "core/internal/BVQuoting.h"

namespace borvale::inline v1 {

using internal::kDigits;
using internal::kMaxExponent;
using internal::kMinExponent;
using internal::kPow10_64;
using internal::place;
using internal::Range;
using internal::roundUp;
using internal::throwRange;
using internal::u128;
using Access = internal::BVDecimalAccess;

namespace {

using ParseStatus = BVDecimalParseError;

// A parse's outcome before the value is placed: where the text stopped
// being a number, for the error's message.
struct ParseOutcome {
  ParseStatus status;
  std::size_t position;
  bool rounded = false;  // digits beyond the 38th were not all zeros
};

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The high bit of every byte of `w` that is not a digit character. No byte
// borrows from its neighbour: each is compared with its high bit set.
inline std::uint64_t nonDigitBytes(std::uint64_t w) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::uint64_t x = w ^ 0x3030303030303030ULL;  // a digit is 0 to 9 now
  return ~(~((x | kHigh) - 0x0A0A0A0A0A0A0A0AULL) & ~x & kHigh) & kHigh;
}

inline std::uint64_t eightDigitValue(std::uint64_t w) {
  w -= 0x3030303030303030ULL;
  w = w * 10 + (w >> 8);  // pairs of digits
  return (((w & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
          (((w >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
         32;
}

// The significant digits of a text, rounded to 38: up to 19 digits are
// gathered in 64 bits before they are moved into the coefficient.
struct DigitCollector {
  u128 coefficient = 0;
  std::uint64_t pending = 0;
  int pendingDigits = 0;
  int kept = 0;
  int roundDigit = -1;    // the first digit not kept
  bool sticky = false;    // a non-zero digit after it
  long long dropped = 0;  // digits not kept

  // Reads the run of digits at p, in a text that begins at `first`;
  // returns where it ends. The state is worked on in locals so the loop
  // does not go through memory.
  [[gnu::always_inline]] const char* scan(const char* first, const char* p, const char* end) {
    u128 c = coefficient;
    std::uint64_t acc = pending;
    int accDigits = pendingDigits;
    int k = kept;
    if (k == 0)
      while (p < end && *p == '0') ++p;  // leading zeros are not significant
    while (k < kDigits) {
      if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at once: those at p, or the text's last eight moved
        // down so that p's byte comes first (the bytes past the end read
        // as zeros, which are no digits).
        std::uint64_t w = 0;
        const bool whole = end - p >= 8;
        if (kDigits - k >= 8 && (whole || (p < end && end - first >= 8))) {
          std::memcpy(&w, whole ? p : end - 8, 8);
          if (!whole) w >>= 8 * (8 - (end - p));
          if (const std::uint64_t others = nonDigitBytes(w); others == 0) {
            if (accDigits > 11) {
              c = c * kPow10_64[accDigits] + acc;
              acc = 0;
              accDigits = 0;
            }
            acc = acc * 100000000 + eightDigitValue(w);
            accDigits += 8;
            k += 8;
            p += 8;
            continue;
          } else if (const int n = std::countr_zero(others) >> 3; n > 0) {
            // The last n digits of the run, behind zeros to make eight.
            if (accDigits + n > 19) {
              c = c * kPow10_64[accDigits] + acc;
              acc = 0;
              accDigits = 0;
            }
            acc = acc * kPow10_64[n] + eightDigitValue((w << (64 - 8 * n)) | (0x3030303030303030ULL >> (8 * n)));
            accDigits += n;
            k += n;
            p += n;
          }
          break;
        }
      }
      if (p == end || !isDigit(*p)) break;
      if (accDigits == 19) {
        c = c * kPow10_64[19] + acc;
        acc = 0;
        accDigits = 0;
      }
      acc = acc * 10 + static_cast<unsigned>(*p++ - '0');
      ++accDigits;
      ++k;
    }
    coefficient = c;
    pending = acc;
    pendingDigits = accDigits;
    kept = k;
    if (k < kDigits) return p;
    const char* const rest = p;
    while (p < end && isDigit(*p)) ++p;
    if (p == rest) return p;
    dropped += p - rest;
    const char* q = rest;
    if (roundDigit < 0) roundDigit = *q++ - '0';
    for (; !sticky && q < p; ++q) sticky = *q != '0';
    return p;
  }

  u128 value() {
    if (pendingDigits > 0) flush();
    return coefficient;
  }

  void flush() {
    coefficient = coefficient * kPow10_64[pendingDigits] + pending;
    pending = 0;
    pendingDigits = 0;
  }
};

// Writes out only when the text is a number in range.
ParseOutcome parseText(std::string_view t, BVDecimalNumber& out) noexcept {
  const char* p = t.data();
  const auto stop = [&](ParseStatus status) { return ParseOutcome{status, static_cast<std::size_t>(p - t.data())}; };
  if (t.empty()) return stop(ParseStatus::empty);
  const char* const end = p + t.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  DigitCollector digits;
  const char* const integerStart = p;
  p = digits.scan(t.data(), p, end);
  const bool integerDigits = p != integerStart;
  long long fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = ++p;
    p = digits.scan(t.data(), p, end);
    fractionDigits = p - fractionStart;
  }
  if (!integerDigits && fractionDigits == 0)
    return stop(p == end ? ParseStatus::noDigits : ParseStatus::unexpectedCharacter);

  long long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || !isDigit(*p)) return stop(ParseStatus::noExponentDigits);
    constexpr long long kCap = 1'000'000'000'000LL;  // far beyond any range; never overflows
    for (; p < end && isDigit(*p); ++p) {
      if (exponent < kCap) exponent = exponent * 10 + (*p - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return stop(ParseStatus::unexpectedCharacter);

  u128 c = digits.value();
  if (c == 0) {
    out = BVDecimalNumber();
    return stop(ParseStatus::none);
  }
  long long e = exponent - fractionDigits + digits.dropped;
  if (digits.roundDigit > 5 || (digits.roundDigit == 5 && (digits.sticky || (c & 1) != 0))) c = roundUp(c, e);
  const bool rounded = digits.roundDigit > 0 || digits.sticky;
  e = std::clamp(e, -1'000'000LL, 1'000'000LL);
  if (e >= kMinExponent && e <= kMaxExponent) [[likely]] {
    out = Access::make(c, e, internal::signOf(negative));
    return ParseOutcome{ParseStatus::none, t.size(), rounded};
  }
  switch (place(c, e, internal::signOf(negative), out)) {
    case Range::ok: return ParseOutcome{ParseStatus::none, t.size(), rounded};
    case Range::overflow: return stop(ParseStatus::overflow);
    case Range::underflow: break;
  }
  return stop(ParseStatus::underflow);
}

// The text between quotes for a message, its first 57 bytes and "..." when
// it is longer than 60.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string out;
  if (text.size() <= kShown) {
    internal::appendQuoted(out, text);
  } else {
    internal::appendQuoted(out, std::string(text.substr(0, kShown - 3)) + "...");
  }
  return out;
}

}  // namespace

BVDecimalNumber::BVDecimalNumber(double value) {
  if (!std::isfinite(value)) {
    throw BVDecimalArgumentError(std::isnan(value) ? "not a finite number: nan"
                                 : value > 0       ? "not a finite number: inf"
                                                   : "not a finite number: -inf");
  }
  // Scientific: the plain form prints an integral double of 2^53 and more
  // with all its binary digits (18446744073709551616, not ...552000).
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  switch (parseText(text, *this).status) {
    case ParseStatus::none: return;
    case ParseStatus::overflow: throwRange(Range::overflow, "the double " + std::string(text));
    case ParseStatus::underflow: throwRange(Range::underflow, "the double " + std::string(text));
    default: break;
  }
  throw BVDecimalArgumentError("not a finite number: " + std::string(text));
}

BVDecimalNumber BVDecimalNumber::decimalNumberWithString(std::string_view text) {
  BVDecimalNumber out;
  const ParseOutcome outcome = parseText(text, out);
  switch (outcome.status) {
    case ParseStatus::none: return out;
    case ParseStatus::overflow: throwRange(Range::overflow, "the value of " + quoted(text));
    case ParseStatus::underflow: throwRange(Range::underflow, "the value of " + quoted(text));
    default: break;
  }
  throw BVDecimalArgumentError(BVDecimalParseResult{.value = out, .error = outcome.status, .position = outcome.position}.message(text));
}

bool BVDecimalNumber::parse(std::string_view text, BVDecimalNumber& out) noexcept {
  return parseText(text, out).status == ParseStatus::none;  // out is written only on success
}

BVDecimalParseResult BVDecimalNumber::parse(std::string_view text) noexcept {
  BVDecimalParseResult result;
  const ParseOutcome outcome = parseText(text, result.value);
  result.error = outcome.status;
  result.rounded = outcome.rounded;
  result.position = outcome.position;
  return result;
}

namespace {

// The character at `position` for a message: a whole UTF-8 sequence, not
// the first byte of one.
std::string_view characterAt(std::string_view text, std::size_t position) {
  std::size_t end = position + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(position, end - position);
}

}  // namespace

std::string BVDecimalParseResult::message(std::string_view text) const {
  std::string m = "not a decimal number: " + quoted(text);
  switch (error) {
    case BVDecimalParseError::none: return {};
    case BVDecimalParseError::empty: return m + ": the text is empty";
    case BVDecimalParseError::noDigits: return m + ": no digits";
    case BVDecimalParseError::noExponentDigits:
      m += ": no digits in the exponent";
      if (position < text.size()) {
        m += ", ";
        internal::appendQuoted(m, characterAt(text, position));
        m += " at character " + std::to_string(position + 1);
      }
      return m;
    case BVDecimalParseError::unexpectedCharacter:
      m += ": unexpected ";
      internal::appendQuoted(m, characterAt(text, position));
      return m + " at character " + std::to_string(position + 1);
    case BVDecimalParseError::overflow:
      return m + ": above the range (38 digits × 10^127)";
    case BVDecimalParseError::underflow:
      return m + ": below the range (10^-165) and cannot be held without losing digits";
  }
  return m;
}

namespace {

// Where the text of a number, [+-]digits[.digits][(e|E)[+-]digits], is.
enum class NumberPart { start, sign, integer, fraction, exponentMark, exponentSign, exponent };

// The part after `ch`, or `stop` when `ch` cannot continue the number.
// An exponent mark needs a digit before it.
NumberPart partAfter(NumberPart part, char ch, bool mantissaDigits, bool& stop) {
  using Part = NumberPart;
  const bool digit = isDigit(ch), sign = ch == '+' || ch == '-', mark = ch == 'e' || ch == 'E';
  stop = false;
  switch (part) {
    case Part::start:
      if (sign) return Part::sign;
      [[fallthrough]];
    case Part::sign:
      if (digit) return Part::integer;
      if (ch == '.') return Part::fraction;
      break;
    case Part::integer:
      if (digit) return Part::integer;
      if (ch == '.') return Part::fraction;
      if (mark) return Part::exponentMark;
      break;
    case Part::fraction:
      if (digit) return Part::fraction;
      if (mark && mantissaDigits) return Part::exponentMark;
      break;
    case Part::exponentMark:
      if (sign) return Part::exponentSign;
      [[fallthrough]];
    case Part::exponentSign:
    case Part::exponent:
      if (digit) return Part::exponent;
      break;
  }
  stop = true;
  return part;
}

}  // namespace

std::istream& operator>>(std::istream& is, BVDecimalNumber& value) {
  const std::istream::sentry sentry(is);  // skips leading white space unless noskipws
  if (!sentry) return is;
  // The longest run that can still be a number; what follows stays in the stream.
  NumberPart part = NumberPart::start;
  bool mantissaDigits = false, stop = false;
  std::string text;
  std::streambuf& in = *is.rdbuf();
  for (int c = in.sgetc();; c = in.snextc()) {
    if (c == std::char_traits<char>::eof()) {
      is.setstate(std::ios::eofbit);
      break;
    }
    const char ch = static_cast<char>(c);
    part = partAfter(part, ch, mantissaDigits, stop);
    if (stop) break;
    mantissaDigits = mantissaDigits || (isDigit(ch) && (part == NumberPart::integer || part == NumberPart::fraction));
    text += ch;
  }
  BVDecimalNumber parsed;
  if (BVDecimalNumber::parse(text, parsed)) {
    value = parsed;
  } else {
    is.setstate(std::ios::failbit);  // the value is left as it was
  }
  return is;
}

}  // namespace borvale
