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
// Symbols that a table reads one way, and that a question reads another
// way where the first leaves its two sides of no one dimension: "C" and "F"
// are the Celsius and Fahrenheit scales ("100 C F" is 212), but "1 mAh C"
// is 3.6 coulombs and "1 F µF" a million microfarads, as GNU units and Pint
// read them. Both sides are read again with these; the note names how to
// write the first reading. Strict takes none.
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

struct SecondReading {
  std::string_view text;   // exactly, as written
  std::string_view unit;   // the declaration it is read as, by identifier
  std::string_view first;  // the note's end: how to write what it was first read as
};

inline constexpr SecondReading kSecondReadings[] = {
    {"C", "coulomb", "°C or degC for the Celsius scale"},
    {"F", "farad", "°F or degF for the Fahrenheit scale"},
};

inline constexpr std::string_view kJoinedSymbols[] = {"fl oz", "fl dr"};

}  // namespace borvale::internal
