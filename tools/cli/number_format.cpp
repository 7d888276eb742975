#include "cli/number_format.h"

#include "borvale/BVFormat.h"

namespace borvale::cli {

bool appendNumber(OutputBuffer& out, const BVDecimalNumber& value, const NumberFormat& format, std::string& reason) {
  BVNumberFormat library;
  library.notation = format.notation == Notation::plain        ? BVNumberFormat::Notation::plain
                     : format.notation == Notation::scientific ? BVNumberFormat::Notation::scientific
                                                               : BVNumberFormat::Notation::automatic;
  library.significantDigits = format.digits;
  char* const first = out.reserve(BVNumberFormat::kMaxLength);
  try {
    out.commit(BVFormatToChars(first, first + BVNumberFormat::kMaxLength, value, library));
    return true;
  } catch (const BVDecimalOverflowError&) {
    reason = "the result rounded to " + std::to_string(format.digits) +
             " digits is too large for 38-digit decimals (about 1e165 at most)";
  }
  return false;
}

}  // namespace borvale::cli
