// Where a question as people type it divides into the quantity and the
// target, before either is read:
//
//   "5 miles in km"        "5 miles" | "km"        (a separator word)
//   "1 mile to km"         "1 mile" | "km"
//   "1 1/2 cups as mL"     "1 1/2 cups" | "mL"
//   "5 ft 10 in cm"        "5 ft 10 in" | "cm"     (no separator: a word boundary)
//   "30 mpg L/100 km"      "30 mpg" | "L/100 km"
//
// The separators are the words "to", "in", "as" and "into" and the arrows
// "->" and "→"; "in" is also the inch, so a separator is only one candidate
// among the word boundaries. The reader of the question tries the
// candidates (BVQuestion.cpp): the first separated split, from the right,
// whose two sides read and convert; else the one boundary whose sides do.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace borvale::inline v1::internal {

struct QuestionSplit {
  std::size_t quantityBegin = 0, quantityEnd = 0;  // the quantity's bytes
  std::size_t targetBegin = 0, targetEnd = 0;      // the target's bytes
  bool separated = false;                          // a separator stood between
};

// Every candidate split of text[begin, end): first the separators from the
// right, then the word boundaries from the right. A boundary lies between
// two tokens that white space divides, outside parentheses, where the
// quantity does not end in an operator or in a number after "/", "*" or
// "per" ("kWh/100 | km" is none; "m/s^2 | ft/s^2" is one), and the target
// begins with a unit name (not a number, not an operator). Neither side is
// empty.
std::vector<QuestionSplit> questionSplits(std::string_view text, std::size_t begin, std::size_t end);

}  // namespace borvale::internal
