// One unit name looked up across every category, for callers that write
// their own messages, such as unit expressions, which look up each of their
// names: the unit, or unknown, or ambiguous, with no message and no
// suggestion, and no allocation for a name that its listed names or a prefix
// find ("km", "feet", "kPa"; a qualified name, "US gallon", collects the
// units it picks among). describeUnitName gives the full resolution (the reason, the
// candidates, the nearest names) once the caller reports a failure.
//
//   lookUpUnitName("kPa").unit.identifier()                 // "kilopascal"
//   lookUpUnitName("k", {.barePrefixes = false}).status      // unknown: a prefix alone is no unit
//   lookUpUnitName("m", {.barePrefixes = false}).unit        // the metre, not milli
//   const UnitName gallon = lookUpUnitName("gallon");        // gallon-us, through a default
//   gallon.note("gallon")   // "gallon taken as gallon-us; gallon-imperial for the UK gallon"
//   lookUpUnitName("kHz").declared->identifier            // "hertz", under the kilo prefix: no table lists it
//
// The rules are resolveUnit's (BVUnitNames.h), and so is the answer for
// every name, but for the bare prefixes when the options leave them out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVNameIndex.h"

namespace borvale::inline v1::internal {

struct UnitNameOptions {
  BVNameDefaults defaults = BVNameDefaults::customary;
  // False: the magnitude category's units, the SI prefixes on their own, are
  // not units ("k" is unknown, "m" the metre, "h" the hour, "d" the day).
  bool barePrefixes = true;
  // True: the declarations that no category table shows are units too
  // ("Hz", "V", "Δ°C", "mol"), each group of them ("frequency") as a
  // category of its own, for a name that no table knows (a table's stays the
  // table's: "C" is Celsius, not the coulomb); false: the tables' rows
  // alone, as resolveUnit.
  bool declarations = true;
  // True: the name is one of a unit expression, where a name that units of
  // several categories have is read as BVExpressionNames.h says ("g" the
  // gram, "gal" the US gallon; "C" stays Celsius, the coulomb only in a
  // second reading).
  bool expression = false;
};

// What a lookup found.
struct UnitName {
  BVNameStatus status = BVNameStatus::unknown;  // found, ambiguous or unknown
  // When found. Its category is a category of BVCategories() when `table`;
  // otherwise it stands for a group of declarations: its catalog lists them
  // (for names and messages), and it makes no converter.
  BVNamedUnit unit;
  bool table = false;
  const BVDeclaredUnit* declared = nullptr;      // the declaration the unit's row shows
  // The name has words apart (a space or underscore) and matched as one name:
  // an identifier or spelled-out name ("nautical mile", "fluid ounces"), a
  // qualified name ("US gallon"), or a symbol of kJoinedSymbols ("fl oz");
  // false for any other symbol, which may write two units side by side
  // ("lb ft"), and for a name of one word.
  bool wordsJoined = false;
  const NameDefault* taken = nullptr;            // when found through this customary default
  std::uint8_t alternatives = 0;                 // bit k: the name fits taken->alternatives[k] too

  explicit operator bool() const noexcept { return status == BVNameStatus::found; }
  // The note of a name found through a default, as the resolutions carry
  // it, for the name as it was written; empty for any other.
  std::string note(std::string_view text) const;
};

UnitName lookUpUnitName(std::string_view text, const UnitNameOptions& options = {});

// The resolution of `text` with its reason, candidates and nearest names, as
// resolveUnit gives it, under the same options.
BVUnitResolution describeUnitName(std::string_view text, const UnitNameOptions& options = {});

}  // namespace borvale::internal
