/// @file
/// The names of every unit: each category declares, beside its multiplier
/// table, one identifier per unit (lower case with hyphens, "nautical-mile-uk"),
/// its symbols ("mi", "km", "°F degF") and spelled-out names ("miles"), and
/// which units take SI or binary prefixes, so that programs such as the
/// command-line tool can name units as people write them.
///
///     auto& length = BVLengthUnitConverter::unitCatalog();
///     length.find("mi").index           // 11 (BVLengthUnitMile)
///     length.find("KILOMETRES").index   // 7: an identifier, any case, in the plural
///     length.find("nmi").ambiguous      // true: both nautical miles claim it
///     length.find("km").found           // true: listed; "Gm" is not, prefixes
///                                       // are borvale::resolveUnit's (BVUnitNames.h)
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVPreparedDivisor.h"

namespace borvale::inline v1 {

/// How a table builds a unit's multiplier: a coefficient of up to 38 digits
/// (mantissaHigh × 2^64 + mantissa) × 10^exponent, built anew on every call,
/// or, for a row defined through a library constant or a quotient computed on
/// each call, a function called on every call. The default is the decimal one.
///
/// A multiplier that does not terminate in decimal (the kilometre per hour,
/// 5/18 m/s) also carries its exact value as a fraction, ratioNumerator /
/// ratioDenominator × 10^ratioExponent, so that a conversion rounds once, at
/// its result: 60 mph is 96.56064 km/h, not 96.56063999…9. Where
/// ratioDenominator is zero, the decimal value is the multiplier's own.
struct BVUnitMultiplier {
  std::uint64_t mantissa = 1;      ///< the coefficient's low 64 bits
  std::int16_t exponent = 0;       ///< its power of ten
  std::uint64_t mantissaHigh = 0;  ///< its high 64 bits, zero up to 19 digits
  BVDecimalNumber (*compute)() = nullptr;  ///< when set, the multiplier instead
  std::uint64_t ratioNumerator = 0;        ///< the exact value's numerator
  std::uint64_t ratioDenominator = 0;      ///< its denominator; zero when there is none
  std::int16_t ratioExponent = 0;          ///< its power of ten

  /// The multiplier: compute() when set, else the coefficient × 10^exponent.
  BVDecimalNumber value() const {
    return compute ? compute() : BVDecimalNumber::decimalNumberWithCoefficient(mantissaHigh, mantissa, exponent, false);
  }

  /// The numerator of the exact value (the fraction's, else the
  /// coefficient), prepared to be divided by; none where it is computed on
  /// each call or has more than 64 bits.
  constexpr BVPreparedDivisor preparedNumerator() const noexcept {
    if (compute != nullptr) return {};
    if (ratioDenominator != 0) return BVPreparedDivisor(ratioNumerator);
    return mantissaHigh == 0 ? BVPreparedDivisor(mantissa) : BVPreparedDivisor();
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
  /// What a conversion into the unit divides by, prepared from `multiplier`
  /// when the row is built: never given by hand. A conversion checks that it
  /// belongs to the multiplier before it uses it.
  BVPreparedDivisor divisor = multiplier.preparedNumerator();
};

/// The words of a space-separated list, such as a row's symbols or a
/// category's aliases, skipping empty ones:
///
///     for (std::string_view symbol : BVWords("km  kilometre"))   // "km", "kilometre"
class BORVALE_EXPORT BVWords {
 public:
  /// A forward iterator over the words; equal to end() after the last.
  class iterator {
   public:
    using value_type = std::string_view;      ///< a word
    using difference_type = std::ptrdiff_t;  ///< as iterators have one

    constexpr iterator() noexcept = default;  ///< past the end
    constexpr std::string_view operator*() const noexcept { return word_; }  ///< the word
    /// The next word.
    constexpr iterator& operator++() noexcept {
      advance();
      return *this;
    }
    /// The next word; returns the iterator as it was.
    constexpr iterator operator++(int) noexcept {
      iterator before = *this;
      advance();
      return before;
    }
    constexpr bool operator==(std::default_sentinel_t) const noexcept { return word_.empty(); }  ///< past the last

   private:
    friend class BVWords;
    constexpr explicit iterator(std::string_view rest) noexcept : rest_(rest) { advance(); }
    constexpr void advance() noexcept {
      while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
      word_ = rest_.substr(0, rest_.find(' '));
      rest_.remove_prefix(word_.size());
    }
    std::string_view rest_;
    std::string_view word_;
  };

  constexpr explicit BVWords(std::string_view list) noexcept : list_(list) {}  ///< the words of `list`
  constexpr iterator begin() const noexcept { return iterator(list_); }      ///< the first word
  constexpr std::default_sentinel_t end() const noexcept { return {}; }       ///< past the last

 private:
  std::string_view list_;
};

/// Which units of a category take prefixes, by identifier, space-separated:
/// `si` every SI prefix from yocto (y) to yotta (Y), `siMultiples` only those
/// from deca (da) up, `binary` the binary ones from kibi (Ki) to yobi (Yi).
/// A prefixed unit is its row's multiplier times the prefix's, exactly:
///
///     {.si = "gram"}                                      // mass: Mg, µg, kilograms…
///     {.siMultiples = "bit byte", .binary = "bit byte"}   // data size: GB, Mib…
struct BORVALE_EXPORT BVPrefixedUnits {
  std::string_view si = {};           ///< every SI prefix
  std::string_view siMultiples = {};  ///< SI prefixes from deca up
  std::string_view binary = {};       ///< binary prefixes
};

/// Whether a lookup that finds nothing also finds the nearest names for its
/// message; callers that try many catalogs in turn skip them.
enum class BVSuggestions { nearest, none };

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
  /// The longest identifier, symbol or spelled-out name a table may hold, in
  /// bytes; the constructor checks.
  static constexpr std::size_t kLongestName = 96;

  /// Checks the table's names: an identifier in `prefixed` that no row has,
  /// or a name longer than kLongestName, throws std::invalid_argument, so a
  /// constexpr catalog with either does not compile.
  constexpr BVUnitCatalog(std::string_view name, std::string_view aliases, std::span<const BVUnitDescription> units,
                          BVPrefixedUnits prefixed = {})
      : name_(name), aliases_(aliases), units_(units), prefixed_(prefixed) {
    bool codes = true, anySymbol = false;
    for (const BVUnitDescription& unit : units) {
      checkLength(unit.identifier);
      for (const std::string_view symbol : BVWords(unit.symbols)) {
        checkLength(symbol);
        codes = codes && isCode(symbol);
        anySymbol = true;
      }
      for (const std::string_view spelled : BVWords(unit.names)) checkLength(spelled);
    }
    symbolsAreCodes_ = codes && anySymbol;
    for (const std::string_view list : {prefixed.si, prefixed.siMultiples, prefixed.binary})
      for (const std::string_view identifier : BVWords(list))
        if (indexOf(identifier) == units.size()) throw std::invalid_argument("a prefixed unit that the table lacks");
  }

  /// The category's name, its factory's name without "UnitConverter": "length".
  constexpr std::string_view name() const noexcept { return name_; }
  /// Other names of the category, space-separated: "data-size".
  constexpr std::string_view aliases() const noexcept { return aliases_; }
  /// The rows, one per unit, in the order of the enumeration.
  constexpr std::span<const BVUnitDescription> units() const noexcept { return units_; }
  /// The number of units.
  constexpr std::size_t size() const noexcept { return units_.size(); }
  /// The row of unit `index`, which must be below size().
  constexpr const BVUnitDescription& operator[](std::size_t index) const noexcept { return units_[index]; }
  /// Which units take prefixes.
  constexpr const BVPrefixedUnits& prefixed() const noexcept { return prefixed_; }
  /// True when every symbol is a code of three capital letters (ISO 4217
  /// currency codes): codes carry no meaning in their case, so they match in
  /// any case ("usd"). Everywhere else case is meaning ("Mg" is not "mg").
  constexpr bool symbolsAreCodes() const noexcept { return symbolsAreCodes_; }

  /// The row whose identifier is `identifier` exactly; size() when none.
  constexpr std::size_t indexOf(std::string_view identifier) const noexcept {
    for (std::size_t i = 0; i < units_.size(); ++i)
      if (units_[i].identifier == identifier) return i;
    return units_.size();
  }

  /// The row that `text` names, by these rules in order; the first rule that
  /// fits any row settles the lookup, found when it fits one row and
  /// ambiguous, listing them, when it fits several (nothing is guessed):
  ///
  ///     1. an identifier exactly;
  ///     2. a symbol exactly, case included (µ U+00B5 and μ U+03BC are one
  ///        letter), or a spelled-out name exactly;
  ///     3. an identifier or spelled-out name ignoring case, with space,
  ///        underscore and hyphen alike and American spellings ("meter",
  ///        "liter") as British;
  ///     4. the same with one of its words in the plural ("metres", "feet",
  ///        "square-inches", "centuries").
  /// Listed names only: prefixed names ("kPa") are resolveUnit's. Never
  /// throws; allocates only when nothing is found.
  BVUnitLookup find(std::string_view text, BVSuggestions suggestions = BVSuggestions::nearest) const;

  /// The one-line message for a failed lookup (empty for a found one):
  ///
  ///     unknown length unit "mlie"; did you mean mile (mi, miles)?
  ///     ambiguous length unit "nmi": nautical-mile (nmi) or nautical-mile-uk (nmi)
  std::string describeFailure(std::string_view text, const BVUnitLookup& lookup) const;

 private:
  static constexpr bool isCode(std::string_view symbol) noexcept {
    if (symbol.size() != 3) return false;
    for (const char c : symbol)
      if (c < 'A' || c > 'Z') return false;
    return true;
  }
  static constexpr void checkLength(std::string_view text) {
    if (text.size() > kLongestName) throw std::invalid_argument("a unit name longer than kLongestName");
  }

  std::string_view name_;
  std::string_view aliases_;
  std::span<const BVUnitDescription> units_;
  BVPrefixedUnits prefixed_;
  bool symbolsAreCodes_ = false;
};

}  // namespace borvale
