#include "cli/number_format.h"

#include <string_view>

namespace borvale::cli {
namespace {

// The zeros of plain text that are not significant digits: after "0." before
// the first digit, or at the end of a whole number.
std::size_t paddingZeros(std::string_view text) noexcept {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.starts_with("0.")) return text.find_first_not_of('0', 2) - 2;
  if (text == "0" || text.find('.') != std::string_view::npos) return 0;
  return text.size() - 1 - text.find_last_not_of('0');
}

}  // namespace

bool appendNumber(OutputBuffer& out, const BVDecimalNumber& value, const NumberFormat& format, std::string& reason) {
  BVDecimalNumber shown = value;
  if (format.digits > 0) {
    try {
      shown = value.roundedToSignificantDigits(format.digits);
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
  if (format.notation == Notation::automatic && last != nullptr &&
      paddingZeros(std::string_view(first, static_cast<std::size_t>(last - first))) > kMostPaddingZeros)
    last = shown.toScientificChars(first, first + kRoom);
  if (last == nullptr) {
    reason = "the result has no text form";  // both forms fit the room; kept for safety
    return false;
  }
  out.commit(last);
  return true;
}

}  // namespace borvale::cli
