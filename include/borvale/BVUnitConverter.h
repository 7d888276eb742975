/// @file
/// BVUnitConverter: the root of the converter classes. A category is a
/// subclass that supplies one multiplier per unit (one unit expressed in the
/// category's base unit) through its class-level multiplierForUnit; the base
/// class converts with them:
///
///     auto length = borvale::lengthUnitConverter();
///     length->convertNumber(1, BVLengthUnitMile, BVLengthUnitKilometre)
///         .decimalValue().stringValue()     // "1.609344"
///
/// Factories (lengthUnitConverter(), areaUnitConverter(), …) are declared in
/// each category's header and return a new converter on every call.
/// Converters hold no state; any number of threads may use them at once.
///
/// The category classes may be subclassed, as in the first version: a
/// subclass converts as its category unless it overrides convertNumber, or
/// supplies multipliers of its own through classMultiplierForUnit with an
/// empty classUnits().
#pragma once

#include <cstdint>
#include <span>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVNumber.h"
#include "borvale/BVUnitCatalog.h"

namespace borvale::inline v1 {

/// The root of the converter classes; it converts with the multipliers its
/// subclass supplies.
class BORVALE_EXPORT BVUnitConverter {
 public:
  BVUnitConverter() = default;  ///< A converter without a table: see multiplierForUnit.
  virtual ~BVUnitConverter() = default;  ///< Converters are used through this class.

  /// Class-level multiplier of `unit`. On BVUnitConverter itself (and on
  /// categories without a table, such as temperature) it throws
  /// std::invalid_argument with the reason "multiplierForUnit: must be overridden".
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);

  /// Converts `number` from one unit of the category to another.
  /// - Equal units: returns `number` itself, untouched (same kind, same value;
  ///   an absent number stays absent). No multiplier is asked for.
  /// - Otherwise: decimal(number) × multiplier(fromUnit) ÷ multiplier(toUnit),
  ///   computed exactly and rounded once to 38 digits, ties to even; a
  ///   table's multiplier that does not terminate in decimal takes part as
  ///   its exact fraction, so 60 mph is 96.56064 km/h. An absent number
  ///   counts as zero, and a target multiplier equal to zero is replaced by
  ///   one. Only the result has to fit the decimal range (1e150 yotta in
  ///   zetta is 1e153).
  ///
  /// Indices are never errors: one that the category does not list converts as
  /// the base unit. Decimal exceptions (a result out of range, a NaN or
  /// infinite double) pass through to the caller.
  virtual BVNumber convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                 std::uint64_t toUnit) const;

 protected:
  /// Dispatches the class-level multiplierForUnit to the object's own class;
  /// each category overrides it with a call of its own static operation.
  virtual BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const;
  /// The rows of a category with a multiplier table, whose exact multipliers
  /// convertNumber takes (a row that does not terminate in decimal, such as
  /// the kilometre per hour, as its fraction); empty for a converter without
  /// a table, which converts with classMultiplierForUnit.
  virtual std::span<const BVUnitDescription> classUnits() const noexcept { return {}; }
};

}  // namespace borvale
