/// @file
/// Unit names as people write them, resolved to units: within a category or
/// across all of them, with SI and binary prefixes, to a unit or to the reason
/// why not. The command-line tool is a thin layer over these.
///
///     const BVCategory& pressure = *BVFindCategory("pressure");
///     resolveUnit(pressure, "kPa").unit.factor()   // 1000: kilo on the pascal
///     resolveUnit(pressure, "kg").reason           // "kg is a mass unit, not a pressure unit"
///     resolveUnit("mile").unit.category            // the length category
///     resolveUnitPair("GiB", "MB").category        // the data-size category ("byte")
///     resolveUnit("gal").note                      // "gal taken as gallon-us; gallon-imperial for the UK gallon"
///     resolveUnit("gal", BVNameDefaults::strict)   // ambiguous: gallon-us or gallon-imperial
///     resolveUnit("US gallons").unit.identifier()  // "gallon-us"
///
/// The rules, in order: the first that fits settles the name, and a name that
/// still fits more than one unit is ambiguous and lists them; nothing is
/// guessed.
///
///     1-4. The catalog's rules (BVUnitCatalog::find): an identifier exactly; a
///          symbol exactly, case included, or a spelled-out name exactly; an
///          identifier or spelled-out name in any case, with space, underscore
///          and hyphen alike and American spellings; the same in the plural.
///     5.   A prefix on a unit that takes prefixes (BVPrefixedUnits): an SI
///          prefix symbol on one of the unit's symbols or its identifier
///          ("kPa", "µm", "um", "Mg", "daL", "mbar"), case-sensitive like every
///          symbol ("Mm" megametre, "mm" millimetre), or a prefix word on its
///          identifier or a spelled-out name, in any case and the plural
///          ("kilopascals", "Nanometer"); binary prefixes the same way on bit
///          and byte ("GiB", "Zibit", "mebibytes"). The unit is
///          the row's multiplier times the prefix's, exactly. A prefixed name
///          that is listed ("km", "kilowatt") is the listed unit, by rules 1-4.
///     6.   Qualifiers in front, when nothing above fits: "US", "U.S.",
///          "imperial", "UK", "British", "dry" and "liquid", then a name by
///          rules 1-5, keeping the units it fits that are of that kind
///          ("US gallon": gallon-us; "imperial fl oz": fluid-ounce-imperial;
///          "US dry pints": pint-us-dry; "UK ton": long-ton).
///     7.   Customary defaults: a name that fits several units of a category
///          that are the US and the imperial (or dry) forms of one unit is
///          the US customary one, liquid for volumes, and nmi is the
///          international nautical mile, not the UK Admiralty one; the
///          resolution's note says so: "gallon taken as gallon-us;
///          gallon-imperial for the UK gallon". The names are gal, gallon,
///          pint (pt), quart (qt), gill, fl oz, fluid dram, minim, barrel,
///          bushel (bu), peck, ton, cwt and nmi, in any form the rules above
///          accept ("pints", "US pint"), as GNU units, Pint and Unicode CLDR
///          read them. BVNameDefaults::strict refuses them as ambiguous
///          instead, as any other name that fits several units is ("dram",
///          "dr").
/// The SI prefixes are the magnitude category's units, so the two cannot
/// differ. Indices are not names: a caller that accepts them reads them
/// itself.
///
/// Every name is folded once, into one index built on first use; a lookup
/// allocates nothing unless the name is not found or takes a default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVUnitCatalog.h"

namespace borvale::inline v1 {

/// A unit as a name gave it: a row of a category, possibly under a prefix.
struct BORVALE_EXPORT BVNamedUnit {
  const BVCategory* category = nullptr;        ///< the unit's category
  std::uint64_t index = 0;                     ///< the row, the enumerator's value
  const BVUnitDescription* prefix = nullptr;  ///< "kilo" (a magnitude row), "kibi"; nullptr for a listed unit

  /// The unit's row of its catalog; the category and an index it lists are
  /// required.
  const BVUnitDescription& row() const noexcept { return category->catalog()[index]; }
  /// The prefix's multiplier (1000 for kilo, 1024 for kibi), or one.
  BVDecimalNumber factor() const;
  /// One unit in the category's base unit: the row's multiplier times
  /// factor(), exactly; one for an index the catalog does not list. For
  /// linear categories (the only ones whose units take prefixes).
  BVDecimalNumber multiplier() const;
  /// "kilopascal", "mile".
  std::string identifier() const;
  /// The unit's first symbol under the prefix's: "kPa", "mi", "°C"; the
  /// identifier for a unit without a symbol ("rood").
  std::string symbol() const;

  friend bool operator==(const BVNamedUnit&, const BVNamedUnit&) = default;  ///< the same unit under the same prefix
};

/// Whether a name that several units share resolves to its customary default
/// (rule 7 above) or is refused as ambiguous.
enum class BVNameDefaults {
  customary,  ///< "gal" is gallon-us, with a note
  strict,     ///< "gal" is ambiguous: gallon-us or gallon-imperial
};

/// What a name lookup found.
enum class BVNameStatus {
  found,          ///< one unit has the name
  unknown,        ///< no unit has the name
  ambiguous,      ///< several units have it
  wrongCategory,  ///< units of another category have it
};

/// A unit name, resolved: the unit, or why there is none.
struct BORVALE_EXPORT BVUnitResolution {
  BVNameStatus status = BVNameStatus::unknown;  ///< found, or why not
  BVNamedUnit unit;  ///< when found
  /// ambiguous: every unit the name fits; unknown: the units of the nearest
  /// names, best first; wrongCategory: the unit it names in each category
  /// that knows it (none for a unit that no category lists, such as the
  /// microsiemens: "µS is an electric-conductance unit, not a time unit").
  std::vector<BVNamedUnit> candidates;
  /// Empty when found, else one line that says what was wrong and what would
  /// be right:
  ///
  ///     unknown length unit "mlie"; did you mean mile (mi, miles)?
  ///     ambiguous mass unit "dram": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram)
  ///     kg is a mass unit, not a length unit
  std::string reason;
  /// Empty unless found through a customary default, then one line that
  /// names the unit taken and the others:
  ///
  ///     gallon taken as gallon-us; gallon-imperial for the UK gallon
  std::string note;

  explicit operator bool() const noexcept { return status == BVNameStatus::found; }  ///< found
};

/// The unit of `category` that `name` names. A name that fits no unit of the
/// category but fits one of another, or a declared unit that no category
/// lists ("µS", "Hz"), is wrongCategory. Never throws but
/// std::bad_alloc; allocates only when the name is not found or takes a
/// default.
BORVALE_EXPORT BVUnitResolution resolveUnit(const BVCategory& category, std::string_view name);
/// The same, with the customary defaults or without.
BORVALE_EXPORT BVUnitResolution resolveUnit(const BVCategory& category, std::string_view name,
                                            BVNameDefaults defaults);

/// The unit that `name` names in any category: found when exactly one
/// category's rules find a unit; ambiguous when several do ("m": the metre,
/// and milli of magnitude), or one finds several units.
BORVALE_EXPORT BVUnitResolution resolveUnit(std::string_view name);
/// The same, with the customary defaults or without.
BORVALE_EXPORT BVUnitResolution resolveUnit(std::string_view name, BVNameDefaults defaults);

/// A category name, resolved: the category, or why there is none.
struct BORVALE_EXPORT BVCategoryResolution {
  const BVCategory* category = nullptr;  ///< nullptr when not found
  /// Empty when found: unknown category "lenght"; did you mean length?
  std::string reason;

  explicit operator bool() const noexcept { return category != nullptr; }  ///< found
};

/// The category named `name` as BVFindCategory finds it, or in the plural
/// ("lengths"), or the reason with the nearest category names.
BORVALE_EXPORT BVCategoryResolution resolveCategory(std::string_view name);

/// Two units of one category, the category inferred from their names.
struct BORVALE_EXPORT BVUnitPairResolution {
  /// found: exactly one category knows both names. ambiguous: several do
  /// (`categories` lists them), or a name is ambiguous in the one category
  /// that knows both. wrongCategory: each name belongs to a category, but no
  /// category has both. unknown: a name fits no unit anywhere.
  BVNameStatus status = BVNameStatus::unknown;
  /// When found; when ambiguous in the one category that knows both, that one.
  const BVCategory* category = nullptr;
  BVNamedUnit from;  ///< when found
  BVNamedUnit to;    ///< when found
  std::vector<const BVCategory*> categories;  ///< when ambiguous, the categories that know both
  /// Empty when found, else one line:
  ///
  ///     d and h are units of magnitude and time alike; name the category
  ///     kg is a mass unit, m a length or magnitude unit
  std::string reason;
  /// Empty unless found and a name took a customary default: a line for
  /// each that did, `from`'s first, joined by a newline.
  std::string note;

  explicit operator bool() const noexcept { return status == BVNameStatus::found; }  ///< found
};

/// Resolves two unit names to units of one category, which they choose.
BORVALE_EXPORT BVUnitPairResolution resolveUnitPair(std::string_view from, std::string_view to);
/// The same, with the customary defaults or without.
BORVALE_EXPORT BVUnitPairResolution resolveUnitPair(std::string_view from, std::string_view to,
                                                    BVNameDefaults defaults);

}  // namespace borvale
