// What a prepared conversion holds (BVUnitConversion.h), and the exact
// conversion of an exact amount that quantities use.
//
//   between(km/h, m/s)    decimal path: multiplier 5/18, one kernel call a value
//   between(rad, deg)     exact path: 180/π, rounded once a value
//   between(mile, km)     category path: the length converter, as by name
//   between(mpg, L/100 km)  reciprocal: G = 1/(f_from × f_to), a value is G/x
#pragma once

#include <memory>

#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitConversion.h"
#include "borvale/BVUnitConverter.h"
#include "borvale/BVUnitNames.h"
#include "core/internal/BVExactConversion.h"
#include "quantity/internal/BVExactAmount.h"
#include "units/BVExactFactor.h"

namespace borvale::inline v1::internal {

enum class ConversionPath {
  category,  // two rows of one category: its converter
  decimal,   // the factor as the kernel's exact multiplier
  exact,     // the factor exact, each value through big integers
};

struct ConversionData {
  ConversionPath path = ConversionPath::decimal;
  bool reciprocal = false;   // values convert as factor / x
  bool temperature = false;  // two scales alone: with their zeros
  BVUnitExpression from, to;
  // category
  std::shared_ptr<const BVUnitConverter> converter;
  BVNamedUnit fromRow, toRow;
  // decimal
  ExactMultiplier multiplier;
  // always: the factor, x × factor (reciprocal: factor / x); for scales,
  // kelvins = reading × size + zero on either side.
  BVExactFactor factor = 1;
};

// convertNamed's way through expressions, for two texts that are not names
// of one table: true with `result` converted; false with `result` failed
// and its reason, or with no reason when both texts are lone names (the
// names' own reason says it better). Reciprocal units are refused: the
// by-name result has no way to say it was 1/(x × factor).
bool convertExpressions(const BVDecimalNumber& value, std::string_view from, std::string_view to,
                        BVNamedConversion& result);

// `amount` converted exactly; rounded by the caller, once. Throws
// std::invalid_argument for zero through a reciprocal conversion, and what
// ExactAmount throws.
ExactAmount convertExact(const ConversionData& conversion, const ExactAmount& amount);

}  // namespace borvale::internal
