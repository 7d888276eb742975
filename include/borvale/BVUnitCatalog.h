/// @file
/// The names of every unit: each category declares, beside its multiplier
/// table, one identifier per unit (lower case with hyphens, "nautical-mile-uk")
/// and its common symbols ("mi", "km", "°F degF"), so that programs such as the
/// command-line tool can name units as people write them.
///
///     auto& length = BVLengthUnitConverter::unitCatalog();
///     length.find("mi").index           // 11 (BVLengthUnitMile)
///     length.find("KILOMETRE").index    // 7: no exact match, one match ignoring case
///     length.find("nmi").ambiguous      // true: both nautical miles claim it
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"

namespace borvale {

/// How a table builds a unit's multiplier: a coefficient of up to 38 digits
/// (mantissaHigh × 2^64 + mantissa) × 10^exponent, built anew on every call,
/// or, for a row defined through a library constant or a quotient computed on
/// each call, a function called on every call. The default is the decimal one.
struct BVUnitMultiplier {
  std::uint64_t mantissa = 1;      ///< the coefficient's low 64 bits
  std::int16_t exponent = 0;       ///< its power of ten
  std::uint64_t mantissaHigh = 0;  ///< its high 64 bits, zero up to 19 digits
  BVDecimalNumber (*compute)() = nullptr;  ///< when set, the multiplier instead

  /// The multiplier: compute() when set, else the coefficient × 10^exponent.
  BVDecimalNumber value() const {
    return compute ? compute() : BVDecimalNumber::decimalNumberWithCoefficient(mantissaHigh, mantissa, exponent, false);
  }
};

/// One row of a category: the enumerator it stands for, its names, for linear
/// categories its multiplier, and the definition the multiplier follows from,
/// as the unit list shows it ("1/16 lb", "231 in³", "149597870700 m, IAU
/// 2012"). A table lists its rows in enumeration order, one per enumerator,
/// which the build checks.
struct BVUnitDescription {
  std::uint64_t unit;              ///< its enumerator: BVLengthUnitMile
  std::string_view identifier;     ///< "nautical-mile-uk"
  std::string_view symbols;        ///< space-separated, may be empty: "mi"
  std::string_view names;          ///< spelled-out names, space-separated, any case: "miles"
  BVUnitMultiplier multiplier;     ///< unused by temperature and currency
  std::string_view definition{};   ///< "5280 ft"; empty where there is none (currency)
};

/// What a name lookup found.
struct BVUnitLookup {
  bool found = false;          ///< the name is one unit's
  bool ambiguous = false;      ///< the name fits more than one unit
  std::uint64_t index = 0;     ///< valid when found
  /// When not found: the units the name fits (ambiguous), or the nearest
  /// names, best first.
  std::vector<std::uint64_t> candidates;

  explicit operator bool() const noexcept { return found; }  ///< found
};

/// A category's names and units.
class BORVALE_EXPORT BVUnitCatalog {
 public:
  /// A catalog of the category `name` over its table of rows.
  constexpr BVUnitCatalog(std::string_view name, std::string_view aliases,
                          std::span<const BVUnitDescription> units) noexcept
      : name_(name), aliases_(aliases), units_(units) {}

  /// The category's name, its factory's name without "UnitConverter": "length".
  std::string_view name() const noexcept { return name_; }
  /// Other names of the category, space-separated: "data-size".
  std::string_view aliases() const noexcept { return aliases_; }
  /// The rows, one per unit, in the order of the enumeration.
  std::span<const BVUnitDescription> units() const noexcept { return units_; }
  /// The number of units.
  std::size_t size() const noexcept { return units_.size(); }
  /// The row of unit `index`, which must be below size().
  const BVUnitDescription& operator[](std::size_t index) const noexcept { return units_[index]; }

  /// The unit that `text` names. An exact match of an identifier or symbol
  /// wins ("Mb" is a megabit, "MB" a megabyte); failing that, a match ignoring
  /// case (µ U+00B5 and μ U+03BC taken as one letter; space and underscore as a
  /// hyphen) counts when it finds exactly one unit. A name that two units claim
  /// is ambiguous and lists both. Never throws; allocates only on failure.
  BVUnitLookup find(std::string_view text) const;

  /// The one-line message for a failed lookup (empty for a found one):
  ///
  ///     unknown length unit "mlie"; did you mean mile (mi, miles)?
  ///     ambiguous length unit "nmi": nautical-mile (nmi) or nautical-mile-uk (nmi)
  std::string describeFailure(std::string_view text, const BVUnitLookup& lookup) const;

 private:
  std::string_view name_;
  std::string_view aliases_;
  std::span<const BVUnitDescription> units_;
};

}  // namespace borvale
