/// @file
/// A conversion between two units, prepared once and then used for any
/// number of values, from any number of threads. Where the factor between
/// the two is a decimal, or a fraction of a 38-digit numerator and a 64-bit
/// denominator, converting a value does no big-number work and allocates
/// nothing; the result is rounded once to 38 digits, ties to even.
///
///     using namespace borvale;
///     auto speed = BVUnitConversion::between(parseUnit("km/h").unit, parseUnit("m/s").unit);
///     BVDecimalNumber v;
///     speed.conversion.convert(100, v);    // ok; v is 27.777777777777777777777777777777777778
///
///     // Reciprocal dimensions convert as 1/(x × factor), and say so:
///     auto fuel = BVUnitConversion::between(parseUnit("mpg").unit, parseUnit("L/100 km").unit);
///     fuel.conversion.isReciprocal();      // true; fuel.notes: "reciprocal conversion: …"
///     fuel.conversion.convert(30, v);      // 7.8404951…
///     BVUnitConversion::between(parseUnit("mpg").unit, parseUnit("L/100 km").unit, {.strict = true})
///         .status;                         // reciprocalRefused
///
///     BVUnitConversion::between(parseUnit("m/s").unit, parseUnit("kg").unit).reason
///                                          // m/s is length/time, kg is mass
///
/// Units of one dimension convert through their factors, with a note where
/// they measure different quantities of that dimension (the gray and the
/// sievert, the becquerel and the hertz), which strict refuses; a temperature
/// scale alone to another alone converts with the offsets (100 °C is
/// 212 °F); one alone to a difference ("°C" to "Δ°F", "K/h"…) counts both
/// as differences. Two names of one category's table convert as that
/// category's converter does, digit for digit. Two units that do not fit,
/// where either writes the symbol "C" or "F" as a temperature scale, are read
/// again with C the coulomb and F the farad (not when strict): where those
/// fit, the conversion is of them (from() and to() say so), with a note,
/// "C taken as coulomb; °C or degC for the Celsius scale" ("mAh" to "C":
/// 3.6); else the first reason stands.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVUnitExpression.h"

namespace borvale::inline v1 {

/// @cond
namespace internal {
struct ConversionData;
}
/// @endcond

/// How a conversion is allowed to go.
struct BVConversionOptions {
  /// Refuse units of reciprocal dimensions (mpg and L/100 km) with
  /// reciprocalRefused, instead of converting 1/(x × factor), and units of
  /// different quantities of one dimension (Sv and Gy); where names are
  /// read too (a question, a target given as text), refuse customary names
  /// that need a default ("gallon") as ambiguous.
  bool strict = false;
};

struct BVUnitConversionResult;

/// A prepared conversion; immutable, cheap to copy, safe to share.
class BORVALE_EXPORT BVUnitConversion {
 public:
  /// From the unit one to itself: values are handed back.
  BVUnitConversion();

  /// The conversion from `from` to `to`, or why there is none: incompatible
  /// (the dimensions in words), reciprocalRefused (strict), outOfRange (a
  /// factor beyond what is held exactly).
  static BVUnitConversionResult between(const BVUnitExpression& from, const BVUnitExpression& to,
                                        BVConversionOptions options = {});

  /// Converts `value` into `result`: ok, or outOfRange (the result beyond
  /// the decimal range), badAmount (zero through a reciprocal conversion),
  /// noRate (a currency without an exchange rate); `result` is then left as
  /// it was. Never throws but std::bad_alloc, and that only where the
  /// factor is no decimal (π, or more digits than the fast path holds).
  BVUnitStatus convert(const BVDecimalNumber& value, BVDecimalNumber& result) const;

  /// Why `value` does not convert, for a caller that shows it: the status,
  /// a one-line reason ("the result is too large for 38-digit decimals
  /// (about 1e165 at most)"), and for noRate the ISO code of the currency
  /// without a rate as the one candidate; ok when it converts.
  BVUnitOutcome outcomeFor(const BVDecimalNumber& value) const;
  /// The reason alone; empty when `value` converts.
  std::string reasonFor(const BVDecimalNumber& value) const;

  /// True when the dimensions are reciprocal: values convert as 1/(x × factor).
  bool isReciprocal() const noexcept;
  /// True when converting a value needs no big-number work.
  bool isFast() const noexcept;
  const BVUnitExpression& from() const noexcept;  ///< the unit converted from
  const BVUnitExpression& to() const noexcept;    ///< the unit converted to

  /// @cond
  const internal::ConversionData& data() const noexcept { return *data_; }
  explicit BVUnitConversion(std::shared_ptr<const internal::ConversionData> data) noexcept : data_(std::move(data)) {}
  /// @endcond

 private:
  std::shared_ptr<const internal::ConversionData> data_;
};

/// The outcome of BVUnitConversion::between.
struct BORVALE_EXPORT BVUnitConversionResult : BVUnitOutcome {
  BVUnitConversion conversion;  ///< when ok
};

}  // namespace borvale
