/// @file
/// Conversion by name in one call: the category, the amount and the two units
/// as text, the exact result or the reason why there is none, never an
/// exception.
///
///     borvale::convertNamed("length", "1", "mile", "km").value      // 1.609344
///     borvale::convertNamed("1", "mile", "km").value                // the same, the category inferred
///     borvale::convertNamed("pressure", "1", "kPa", "Pa").value     // 1000
///     borvale::convertNamed("length", "1", "kg", "m").reason        // "kg is a mass unit, not a length unit"
///     borvale::convertNamed("1", "gal", "L").value                  // 3.785411784, the US gallon
///     borvale::convertNamed("1", "gal", "L").note                   // "gal taken as gallon-us; gallon-imperial for the UK gallon"
///
/// Names resolve as BVUnitNames.h says; the typed converters (lengthUnitConverter()
/// and the rest) take enumerators instead.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVNumber.h"
#include "borvale/BVUnitConverter.h"
#include "borvale/BVUnitNames.h"

namespace borvale::inline v1 {

/// How a conversion by name ended.
enum class BVConversionStatus {
  converted,    ///< value holds the result
  badCategory,  ///< no category has the name
  badAmount,    ///< the amount is not a decimal number, or outside the range
  badUnit,      ///< a unit name is unknown, ambiguous or of another category
  outOfRange,   ///< the result lies outside the decimal range
  noRate,       ///< a currency without an exchange rate
};

/// The outcome of convertNamed: the value, or why there is none.
struct BORVALE_EXPORT BVNamedConversion {
  BVConversionStatus status = BVConversionStatus::converted;  ///< converted, or why not
  BVDecimalNumber value;  ///< when converted: exact, rounded once to 38 digits
  std::string reason;     ///< one line; empty when converted
  /// When converted and a unit name took a customary default, a line for
  /// each that did, joined by a newline ("gal taken as gallon-us;
  /// gallon-imperial for the UK gallon"); else empty.
  std::string note;

  explicit operator bool() const noexcept { return status == BVConversionStatus::converted; }  ///< converted
};

/// Reads an amount as exact decimal text ("1", "-2.5", ".5", "1.5e6"), never
/// through a double. False, with `reason`, for text that is not a number,
/// lies outside the decimal range, or has more than 38 significant digits
/// (rounding it, and then the result, could get the last digit wrong):
///
///     amount "1,5" is not a number; write it like 12.5, -3 or 1.5e6
BORVALE_EXPORT bool parseAmount(std::string_view text, BVDecimalNumber& amount, std::string& reason);

/// Converts `number` between two units of one category with `converter`, a
/// converter of that category, as its convertNumber does: for listed units
/// through convertNumber itself (equal units hand the number back), and
/// through the units' multipliers when a prefix is involved. Currency
/// converts as the currency converter does, without the rate checks of
/// convertNamed. Throws only the decimal errors, as convertNumber does;
/// conversionFailure() words them.
BORVALE_EXPORT BVNumber convertNamedUnits(const BVUnitConverter& converter, const BVNumber& number, const BVNamedUnit& from,
                           const BVNamedUnit& to);

/// The same for a decimal amount without exceptions but std::bad_alloc:
/// converted, with the result in `result`; else outOfRange (or noRate for a
/// currency without a rate), with conversionFailure()'s words in `reason`
/// and `result` untouched. With a converter of the library's own (a
/// category's makeConverter()), a result outside the decimal range is found
/// without throwing, so a batch of lines too small for the decimal type
/// costs what one that fits does:
///
///     BVDecimalNumber result;
///     std::string reason;
///     convertNamedUnits(*length, BVDecimalNumber(1), mile, km, result, reason)   // converted, 1.609344
BORVALE_EXPORT BVConversionStatus convertNamedUnits(const BVUnitConverter& converter, const BVDecimalNumber& amount,
                                                    const BVNamedUnit& from, const BVNamedUnit& to,
                                                    BVDecimalNumber& result, std::string& reason);

/// The one-line reason for what a conversion threw:
///
///     the result is too large for 38-digit decimals (about 1e165 at most)
BORVALE_EXPORT std::string conversionFailure(const std::exception& error);

/// The one-call forms: with the category named, or inferred from the two unit
/// names (resolveUnitPair). Currency waits for the exchange rates as the
/// currency converter does; a currency without a rate is noRate, with the
/// converter's reason. Never throw but std::bad_alloc.
BORVALE_EXPORT BVNamedConversion convertNamed(std::string_view category, std::string_view amount, std::string_view from,
                               std::string_view to);
/// The category inferred from the two unit names: see above.
BORVALE_EXPORT BVNamedConversion convertNamed(std::string_view amount, std::string_view from, std::string_view to);
/// Both forms, with the customary defaults of unit names or without
/// (BVNameDefaults::strict refuses "gal" as ambiguous).
BORVALE_EXPORT BVNamedConversion convertNamed(std::string_view category, std::string_view amount, std::string_view from,
                                              std::string_view to, BVNameDefaults defaults);
/// The category inferred, with the customary defaults or without.
BORVALE_EXPORT BVNamedConversion convertNamed(std::string_view amount, std::string_view from, std::string_view to,
                                              BVNameDefaults defaults);

}  // namespace borvale
