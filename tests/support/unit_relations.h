// Relations between units written as text, converted by name both ways and
// checked exactly:
//
//   expectRelations({{"area", "1 acre", {"160 square-rod", "43560 ft²"}}});
//
// converts 1 acre to square rods and to square feet, and 160 square rods and
// 43560 ft² back to acres, each result equal to the other side to the last
// digit. Units are named as a user names them (identifiers, symbols, words,
// prefixes), so a relation also checks that the name reaches its unit.
#pragma once

#include <initializer_list>
#include <string_view>

namespace borvale::testing {

// "<amount> <unit>", split at its first space.
struct Measure {
  std::string_view amount, unit;
  Measure(const char* text);  // implicit, so that a table of them reads as text
};

struct Relation {
  const char* category;
  Measure measure;
  std::initializer_list<Measure> equals;  // each the same quantity as `measure`
};

// One failure per pair that does not convert to the exact other side.
void expectRelations(std::initializer_list<Relation> relations);

}  // namespace borvale::testing
