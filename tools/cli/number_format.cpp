#include "cli/number_format.h"

namespace borvale::cli {
namespace {

// The zeros of plain text that are not significant digits: after "0." before
// the first digit, or at the end of a whole number (plain text never ends a
// fraction with a zero, so zeros at the end are those of a whole number).
std::size_t paddingZeros(const char* first, const char* last) noexcept {
  if (*first == '-') ++first;
  std::size_t zeros = 0;
  if (last - first > 2 && first[0] == '0' && first[1] == '.') {
    for (const char* p = first + 2; p != last && *p == '0'; ++p) ++zeros;
  } else {
    for (const char* p = last; p != first + 1 && p[-1] == '0'; --p) ++zeros;
  }
  return zeros;
}

}  // namespace

bool appendNumber(OutputBuffer& out, const BVDecimalNumber& value, const NumberFormat& format, std::string& reason) {
  // Not copied unless rounded: a copy of a value just written costs a stall.
  BVDecimalNumber rounded;
  const BVDecimalNumber& shown = format.digits > 0 ? rounded : value;
  if (format.digits > 0) {
    try {
      rounded = value.roundedToSignificantDigits(format.digits);
    } catch (const BVDecimalOverflowError&) {
      reason = "the result rounded to " + std::to_string(format.digits) +
               " digits is too large for 38-digit decimals (about 1e165 at most)";
      return false;
    }
  }
  constexpr std::size_t kRoom = BVDecimalNumber::kMaxStringLength + 2;
  static_assert(kRoom >= BVDecimalNumber::kMaxScientificLength);
  char* const first = out.reserve(kRoom);
  char* last = format.notation == Notation::scientific ? shown.toScientificChars(first, first + kRoom)
                                                       : shown.toChars(first, first + kRoom);
  if (format.notation == Notation::automatic && last != nullptr && paddingZeros(first, last) > kMostPaddingZeros)
    last = shown.toScientificChars(first, first + kRoom);
  if (last == nullptr) {
    reason = "the result has no text form";  // both forms fit the room; kept for safety
    return false;
  }
  out.commit(last);
  return true;
}

}  // namespace borvale::cli
