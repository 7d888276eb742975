/// @file
/// Quantities: an exact amount with its unit, read from text as people write
/// it, converted exactly and rounded once, to 38 digits, ties to even, at the
/// end. Nothing here throws but std::bad_alloc.
///
///     using namespace borvale;
///     auto g = parseQuantity("9.81 m/s^2").quantity;
///     convert(g, "ft/s^2").quantity.value()        // 32.18503937007874015748031496062992126
///     convert(parseQuantity("1/3 ft").quantity, "in").quantity.value()   // 4, exactly
///     convert(parseQuantity("5 ft 10 in").quantity, "cm").quantity.value()   // 177.8
///     convert(parseQuantity("30 mpg").quantity, "L/100 km")   // 7.8404951…, reciprocal, noted
///     convert(g, "kg").reason                      // m/s^2 is length/time^2, kg is mass
///
///     auto parts = convertToParts(parseQuantity("1.83 m").quantity, parseMixedUnit("ft;in").units);
///     // 6 ft, 0.047244094488188976377952755905511811024 in
///
/// Amounts are exact: "2.5", "-2.5e3", a fraction "1/3", a mixed number
/// "1 1/2" or "1½". A quantity may be a sum of terms of one dimension, a new
/// term starting at each number after a unit: "5 ft 10 in", "5'10\"",
/// "3 h 20 min 15 s", "2 cups 3 tbsp", and "1:45" (hours and minutes) where
/// asked for. A quantity without an amount is one of its unit ("mile").
#pragma once

#include <compare>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVUnitConversion.h"
#include "borvale/BVUnitExpression.h"

namespace borvale::inline v1 {

struct BVQuantityParse;
class BVQuantity;

/// @cond
namespace internal {
struct ExactAmount;
// A quantity of an exact amount, its value rounded once (BVQuantity.cpp).
BVQuantity quantityOf(const ExactAmount& amount, BVUnitExpression unit);
}  // namespace internal
/// @endcond

/// An amount with its unit: a value type, immutable, safe to share.
class BORVALE_EXPORT BVQuantity {
 public:
  /// Zero, of the unit one.
  BVQuantity();
  /// `amount` of `unit`, exactly.
  BVQuantity(const BVDecimalNumber& amount, BVUnitExpression unit);
  /// numerator/denominator of `unit`, two integers of any sign and up to 150
  /// digits ("1", "3"): exact, so one third of a foot is exactly 4 inches.
  /// badAmount for text that is no integer, a zero denominator, or more
  /// digits than that.
  static BVQuantityParse fraction(std::string_view numerator, std::string_view denominator, BVUnitExpression unit);

  /// The amount, rounded once to 38 digits where it has more (1/3).
  const BVDecimalNumber& value() const noexcept { return value_; }
  /// True when value() is the amount exactly.
  bool isExact() const noexcept { return exact_ == nullptr; }
  /// The exact amount in lowest terms: "1/3", "35/6", "-2.5".
  std::string exactAmount() const;
  /// The unit.
  const BVUnitExpression& unit() const noexcept { return unit_; }
  /// The amount and the unit as text that parses back to the same quantity:
  /// "9.81 m/s^2", "1/3 ft" (the exact amount where the value is rounded),
  /// "5" for a plain number.
  std::string text(BVUnitStyle style = BVUnitStyle::ascii) const;

  /// @cond
  const internal::ExactAmount* exact() const noexcept { return exact_.get(); }
  /// @endcond

 private:
  friend BVQuantity internal::quantityOf(const internal::ExactAmount& amount, BVUnitExpression unit);
  BVQuantity(std::shared_ptr<const internal::ExactAmount> exact, const BVDecimalNumber& value,
             BVUnitExpression unit) noexcept
      : exact_(std::move(exact)), value_(value), unit_(std::move(unit)) {}

  std::shared_ptr<const internal::ExactAmount> exact_;  // when the value is rounded
  BVDecimalNumber value_;
  BVUnitExpression unit_;
};

/// The outcome of parseQuantity: the quantity, or why there is none.
struct BORVALE_EXPORT BVQuantityParse : BVUnitOutcome {
  BVQuantity quantity;  ///< when ok
};

/// How a quantity is read.
struct BVQuantityOptions {
  /// Read "1:45" and "1:45:30" as hours, minutes and seconds; without it
  /// such text is refused, saying why.
  bool clockTimes = false;
  /// Customary names take their US defaults, with a note; strict refuses them.
  BVNameDefaults defaults = BVNameDefaults::customary;
};

/// Reads a quantity (see above).
BORVALE_EXPORT BVQuantityParse parseQuantity(std::string_view text, BVQuantityOptions options = {});
/// An amount written apart from its unit, read as exactly as in a quantity:
/// "2.5", "-1/3", "1 1/2", "½"; badExpression for anything else (a unit in
/// it, a sum).
BORVALE_EXPORT BVQuantityParse parseQuantity(std::string_view amount, BVUnitExpression unit);

/// The outcome of a conversion: the quantity in the target unit, or why not.
struct BORVALE_EXPORT BVQuantityConversion : BVUnitOutcome {
  BVQuantity quantity;      ///< when ok
  bool reciprocal = false;  ///< converted as 1/(x × factor); notes says so too
};

/// `quantity` in `target`, rounded once (BVUnitConversion.h says how units
/// convert; the amount stays exact until the end). The result is in the
/// unit converted to: `target`, or it read again ("C" the coulomb).
BORVALE_EXPORT BVQuantityConversion convert(const BVQuantity& quantity, const BVUnitExpression& target,
                                            BVConversionOptions options = {});
/// The same, the target read by parseUnit (strict: with
/// BVNameDefaults::strict); its notes come first.
BORVALE_EXPORT BVQuantityConversion convert(const BVQuantity& quantity, std::string_view target,
                                            BVConversionOptions options = {});

/// The outcome of convertToParts.
struct BORVALE_EXPORT BVQuantityParts : BVUnitOutcome {
  /// One per unit of the list, largest first; each but the last a whole
  /// number, the last rounded to the digits asked for; all of the
  /// quantity's sign.
  std::vector<BVQuantity> parts;
};

/// `quantity` in parts (1.83 m in ft;in is 6 ft and 0.0472440944… in): the
/// largest unit first, as many whole ones as fit, and so on; the last part
/// exact to `digits` significant digits (1 to 38). Rounding that reaches the
/// unit before carries into it, so no part ever equals the one before
/// (never 5 ft 12 in: 5.99999 ft to 3 digits is 6 ft 0 in).
BORVALE_EXPORT BVQuantityParts convertToParts(const BVQuantity& quantity, const BVMixedUnit& units, int digits = 38);

/// The outcome of compare.
struct BORVALE_EXPORT BVQuantityComparison : BVUnitOutcome {
  std::strong_ordering order = std::strong_ordering::equal;  ///< when ok: a against b
};

/// a against b, exactly: incompatible unless they have one dimension
/// (temperatures alone compare as temperatures: 0 °C is above 0 °F).
BORVALE_EXPORT BVQuantityComparison compare(const BVQuantity& a, const BVQuantity& b);

}  // namespace borvale
