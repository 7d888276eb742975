// How the tool writes a result, through the library's formatter
// (borvale/BVFormat.h): every digit of the exact value, in plain notation
// unless that would pad it with more than six zeros that are not
// significant digits (leading zeros after the point, trailing zeros before
// it), then in scientific notation; or rounded to a number of significant
// digits, ties to even; or in the notation asked for.
//
//   1.609344                                          plain
//   0.00062137119223733396961743418436331822159       plain: three padding zeros
//   1.0570008340246154637094605244851272334E-26      scientific: 25 padding zeros
//   3.7E+10                                           scientific: nine
//   --digits 3: 0.000621;  --scientific: 1.609344E+0;  --plain: 37000000000
#pragma once

#include <string>

#include "borvale/BVDecimalNumber.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

enum class Notation { automatic, plain, scientific };

struct NumberFormat {
  Notation notation = Notation::automatic;
  int digits = 0;  // significant digits to round to, 1 to 38; 0 keeps every digit
};

// Appends `value` as `format` says (no line end). False, with `reason` and
// nothing appended, only when rounding leaves the decimal range. Allocates
// nothing but the reason.
bool appendNumber(OutputBuffer& out, const BVDecimalNumber& value, const NumberFormat& format, std::string& reason);

}  // namespace borvale::cli
