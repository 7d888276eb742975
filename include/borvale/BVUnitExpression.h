/// @file
/// Unit expressions: any unit people write, read into its dimension and its
/// exact size (one of it in the coherent SI unit of that dimension), and
/// written back in ASCII or Unicode. Nothing here throws but std::bad_alloc.
///
///     auto u = borvale::parseUnit("kWh/100 km");
///     u.unit.dimension().words()           // "length·mass/time^2": energy per length
///     u.unit.factor()                      // 36: one kWh/100 km is 36 J/m
///     u.unit.text()                        // "kWh/(100*km)"
///     borvale::parseUnit("m/s^2").unit.text(borvale::BVUnitStyle::unicode)   // "m·s⁻²"
///     borvale::parseUnit("kg/m^x").reason  // in "kg/m^x" at character 6: unexpected "x" after "^"
///
/// The grammar (as GNU units reads it):
///
///     m/s^2   m/s²   m·s⁻²   m*s**-2   products with *, ·, × or a space; "/" and
///                                      "per"; powers ^n, **n, ², ³, ⁻¹, and a
///                                      power digit after a symbol (m2, s2)
///     J/mol K                          a space binds tighter than "/": J/(mol·K);
///                                      "*" and "/" go left to right
///     kWh/100 km   1/L                 exact numbers as factors
///     (m/s)^2                          parentheses
///     fl oz   nautical mile            words that are one name together (words
///                                      that are each a unit multiply: "lb ft/s")
///     kilometer-per-hour   meter-per-square-second   liter-per-100-kilometer
///                                      Unicode CLDR unit identifiers
///
/// Each name is resolved as BVUnitNames.h resolves names (symbols with their
/// case, words in the plural, SI and binary prefixes), except that the bare
/// prefixes are no units ("m" is the metre, "h" the hour, "d" the day). A
/// temperature scale written alone ("°C", "degF") is a temperature and
/// converts with its offset; inside a product or a quotient ("W/(m·K)",
/// "°F/h", "2 °C") it is a temperature difference, as in GNU units and
/// UDUNITS: 1 °F/h is 5/9 K/h. "C" and "F" are those scales here; a
/// conversion between units that fit only with them the coulomb and the
/// farad reads them so (BVUnitConversion.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVDimension.h"
#include "borvale/BVExport.h"
#include "borvale/BVUnitNames.h"

namespace borvale::inline v1 {

/// @cond
namespace internal {
struct UnitData;
}
/// @endcond

/// How a unit or quantity was read or converted: ok, or why not.
enum class BVUnitStatus {
  ok,                 ///< read, or converted
  badExpression,      ///< the text is not a unit expression (or not a quantity): position points at the token
  unknownUnit,        ///< a name that no unit has: candidates are the nearest units
  ambiguousUnit,      ///< a name that several units have: candidates lists them
  badAmount,          ///< an amount that is not an exact number, or a sum that cannot be added exactly
  incompatible,       ///< the dimensions differ, and are not each other's reciprocal
  reciprocalRefused,  ///< the dimensions are reciprocal and the conversion was strict
  outOfRange,         ///< a value or factor beyond the decimal range (or beyond what is held exactly)
  noRate,             ///< a currency without an exchange rate
};

/// What every reader and conversion reports besides its value: the status,
/// a one-line reason, where in the text the fault lies, the units a name
/// might have meant, and notes a program may show (a default taken for an
/// ambiguous name, a reciprocal conversion).
struct BORVALE_EXPORT BVUnitOutcome {
  BVUnitStatus status = BVUnitStatus::ok;  ///< ok, or why not
  /// Empty when ok, else one line that says what is wrong and what would be
  /// right:
  ///
  ///     in "kg/m^x" at character 6: unexpected "x" after "^"
  ///     in "kg/mlie" at character 4: unknown unit "mlie"; did you mean mile (mi, miles) in length?
  ///     m/s is length/time, kg is mass
  std::string reason;
  std::size_t position = 0;  ///< the fault's first byte in the text read (badExpression, unknownUnit, ambiguousUnit)
  std::size_t length = 0;    ///< its length in bytes; zero at the end of the text
  /// unknownUnit: the identifiers of the nearest units, best first;
  /// ambiguousUnit: those of every unit the name fits.
  std::vector<std::string> candidates;
  /// Notes for the person who typed the text, one line each, in order:
  /// "reciprocal conversion: 1/(x × 0.0042514370749052…)" and the like.
  std::vector<std::string> notes;

  explicit operator bool() const noexcept { return status == BVUnitStatus::ok; }  ///< ok
};

/// How a unit is written back.
enum class BVUnitStyle {
  ascii,    ///< "kg*m^2/s^2", "J/(mol*K)", "degC": parses back
  unicode,  ///< "kg·m²·s⁻²", "J·mol⁻¹·K⁻¹", "°C": parses back
};

/// What a unit expression is, once read: a value type, cheap to copy,
/// immutable, safe to share between threads.
class BORVALE_EXPORT BVUnitExpression {
 public:
  /// The unit one: a plain number.
  BVUnitExpression();

  /// The coherent SI unit of `dimension`, a product of base units (the
  /// metre, kilogram, second, ampere, kelvin, mole, candela, radian, bit and,
  /// for money, the SDR): "kg*m^2/s^2" for energy; "K" alone is a temperature.
  static BVUnitExpression coherent(const BVDimension& dimension);

  /// What it measures.
  BVDimension dimension() const noexcept;
  /// One of it in the coherent SI unit of its dimension, rounded once to 38
  /// digits where it does not terminate: "km/h" 0.27777777777777777777777777777777777778,
  /// "kWh/100 km" 36, "°F" (a temperature) 0.55555555555555555555555555555555555556,
  /// the size of its degree. A currency's factor is its exchange rate, known
  /// only when converting: one here.
  BVDecimalNumber factor() const;
  /// The same, exact: "5/18", "36", "π/180", "1609344/1000"… in lowest terms:
  /// "201168/125".
  std::string exactFactor() const;
  /// True for a temperature scale written alone ("°C"), which converts with
  /// its offset.
  bool isTemperature() const noexcept;
  /// True when a currency is part of it: its factor is known when converting.
  bool hasCurrency() const noexcept;

  /// The unit written back, so that it parses to the same unit: "m/s^2"
  /// (ascii) or "m·s⁻²" (unicode). Symbols where they name the unit alone,
  /// identifiers elsewhere; powers of one unit combined; numbers multiplied.
  std::string text(BVUnitStyle style = BVUnitStyle::ascii) const;

  /// The same unit: the same dimension and size (and for a temperature, the
  /// same zero); "J" equals "N*m" and "kg*m^2/s^2".
  friend BORVALE_EXPORT bool operator==(const BVUnitExpression& a, const BVUnitExpression& b) noexcept;

  /// @cond
  explicit BVUnitExpression(std::shared_ptr<const internal::UnitData> data) noexcept : data_(std::move(data)) {}
  const internal::UnitData& data() const noexcept { return *data_; }
  /// @endcond

 private:
  std::shared_ptr<const internal::UnitData> data_;
};

/// The outcome of parseUnit: the unit, or why there is none.
struct BORVALE_EXPORT BVUnitParse : BVUnitOutcome {
  BVUnitExpression unit;  ///< when ok
};

/// Reads a unit expression (see the grammar above). A customary name takes
/// its US default ("gal" in an expression, "gallon", "fl oz"), and the
/// outcome's notes say which and how to name the others;
/// BVNameDefaults::strict refuses such names as ambiguous instead.
BORVALE_EXPORT BVUnitParse parseUnit(std::string_view text, BVNameDefaults defaults = BVNameDefaults::customary);

/// A list of units for a result in parts, largest first: "ft;in", "ft+in",
/// "h;min;s", "st;lb", or the CLDR form "foot-and-inch".
struct BORVALE_EXPORT BVMixedUnit {
  std::vector<BVUnitExpression> parts;  ///< two or more, one dimension, largest first
};

/// The outcome of parseMixedUnit.
struct BORVALE_EXPORT BVMixedUnitParse : BVUnitOutcome {
  BVMixedUnit units;  ///< when ok
};

/// Reads a list of units: each part a unit expression of one dimension (no
/// temperature scale), given largest first ("in;ft" is refused).
BORVALE_EXPORT BVMixedUnitParse parseMixedUnit(std::string_view text,
                                              BVNameDefaults defaults = BVNameDefaults::customary);

/// Whether `text` is written as a list of units (a ";" or "+" outside
/// parentheses, or "-and-" in a name), to tell one from a unit before
/// reading it.
BORVALE_EXPORT bool isMixedUnit(std::string_view text);

}  // namespace borvale
