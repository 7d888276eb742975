/// @file
/// A whole question as people type it, read into a quantity and a target,
/// and answered: what the command-line tool and the Python package call, so
/// that neither keeps a rule of its own. Nothing here throws but
/// std::bad_alloc.
///
///     using namespace borvale;
///     answer("5 miles in km").value.value()        // 8.04672
///     answer("1 mile to km").value.value()         // 1.609344
///     answer("1 1/2 cups as mL").value.value()     // 354.88235475
///     answer("5 ft 10 in cm").value.value()        // 177.8
///     answer("1.83 m ft;in").parts                 // 6 ft, 0.047244094488188976377952755905511811024 in
///     answer("30 mpg L/100 km")                    // 7.8404951…; reciprocal, with its note
///     answer("length 1 mile km").value.value()     // 1.609344: names within the category, as by name
///     answer("1:45 min").value.value()             // 105: h:mm where the target is a time
///     answer("1 mAh C").value.value()              // 3.6: C the coulomb where Celsius cannot fit, with a note
///     answer("5 miles").reason                     // no unit to convert to in "5 miles"; …
///
/// The target follows "to", "in", "as", "into", "->" or "→", or, without
/// one, it is the end of the text that reads as a unit (or a list of units,
/// "ft;in") into which the rest converts. A text that splits two ways
/// ("1 kg m/s lb ft/s": 1 kg·m/(s·lb) in ft/s, or 1 kg·m/s in lb·ft/s) is
/// refused, naming both, rather than guessed; "18 kWh/100 km Wh/mi" splits
/// one way only, as a quantity does not end in a number after "/". A first word that names a category, before the amount, is taken
/// as it is by convertNamed: the names are those of that category. Where
/// the two sides do not fit (neither one dimension nor reciprocal) and
/// either writes the symbol "C" or "F", read as a temperature scale, both
/// are read again with C the coulomb and F the farad; the question is then
/// of those, with a note ("C taken as coulomb; °C or degC for the Celsius
/// scale"). Strict reads no second way.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVExport.h"
#include "borvale/BVQuantity.h"
#include "borvale/BVUnitConversion.h"
#include "borvale/BVUnitExpression.h"

namespace borvale::inline v1 {

/// A question, read.
struct BORVALE_EXPORT BVQuestion : BVUnitOutcome {
  const BVCategory* category = nullptr;  ///< named before the amount ("length 1 mile km"), or none
  BVQuantity quantity;                   ///< what to convert
  BVUnitExpression target;               ///< the unit to convert to, unless in parts
  BVMixedUnit targetParts;               ///< the units of a result in parts ("ft;in"), else empty
  std::string quantityText;              ///< the quantity as written: "5 ft 10 in"
  std::string targetText;                ///< the target as written: "cm", "ft;in"

  /// True for a result in parts.
  bool inParts() const noexcept { return !targetParts.parts.empty(); }
};

/// Reads a question. An amount and a name, and a name ("1 gal L"), read as
/// convertNamed reads them, the category inferred from both, so that such a
/// question converts as by name, digit for digit; a customary name takes its
/// US default with a note, which `options.strict` refuses instead.
BORVALE_EXPORT BVQuestion parseQuestion(std::string_view text, BVConversionOptions options = {});

/// The same for a question given as separate words, as a command line gives
/// them: {"1", "kg m/s", "lb ft/s"}. The target begins where one of them
/// does, so a unit written with a space stays whole (as one text, "1 kg m/s
/// lb ft/s" also reads as 1 kg·m/(s·lb) in ft/s, and is refused as
/// ambiguous).
BORVALE_EXPORT BVQuestion parseQuestion(std::span<const std::string_view> words, BVConversionOptions options = {});

/// A question, answered.
struct BORVALE_EXPORT BVAnswer : BVUnitOutcome {
  BVQuantity value;                ///< the result in the target unit, unless in parts
  std::vector<BVQuantity> parts;   ///< the result in parts, largest first
  bool reciprocal = false;         ///< converted as 1/(x × factor); notes says so
};

/// Converts the question's quantity to its target, rounded once: to 38
/// digits, or for a result in parts the last part to `digits` significant
/// digits (BVQuantity.h, convertToParts). The notes hold the question's
/// and the conversion's.
BORVALE_EXPORT BVAnswer answer(const BVQuestion& question, BVConversionOptions options = {}, int digits = 38);
/// The same, reading the question first.
BORVALE_EXPORT BVAnswer answer(std::string_view question, BVConversionOptions options = {}, int digits = 38);
/// The same for a question in separate words.
BORVALE_EXPORT BVAnswer answer(std::span<const std::string_view> words, BVConversionOptions options = {},
                               int digits = 38);

}  // namespace borvale
