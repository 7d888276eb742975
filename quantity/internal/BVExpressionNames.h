// How names read inside a unit expression, as GNU units and Pint read them
// there.
//
// Names that fit units of several categories, read one way: "g/cm³" is
// grams per cubic centimetre, not standard gravity; "mi/gal" miles per US
// gallon, not per galileo; "point" the printer's point, not the compass
// point. Alone, or beside a name of one category, such a name is resolved as
// any other ("g" alone stays ambiguous, "gal" alone the galileo, "1 point
// deg" the compass point). A reading names the unit of a category table, by
// identifier, that the name is read as; the index checks it when it is built.
//
// Symbols of two words that are one unit though each word is a unit too:
// "fl oz" is the fluid ounce, not femtolitres times ounces, while "lb ft",
// which a table also lists as a symbol, is the pound times the foot there.
#pragma once

#include <string_view>

namespace borvale::inline v1::internal {

struct ExpressionReading {
  std::string_view text;  // exactly, as written
  std::string_view unit;  // the declaration it is read as, by identifier
};

inline constexpr ExpressionReading kExpressionReadings[] = {
    {"g", "gram"},                    // not standard gravity (g0, gn)
    {"gal", "gallon-us"},             // not the galileo (Gal); with the customary default's note
    {"point", "typographic-point"},   // 1/72 in, not the compass point (1/32 circle)
    {"points", "typographic-point"},
};

inline constexpr std::string_view kJoinedSymbols[] = {"fl oz", "fl dr"};

}  // namespace borvale::internal
