// What `borvale list` prints.
//
//   listCategories(out)        // "acceleration   length/time^2\n" …
//                              // "byte (data-size, data)   information\n" …
//   listUnits(length, out)     // " 0  astronomical-unit  au AU   = 149597870700 m, …
//                              // (IAU 2012 Resolution B2)\n" …, then
//                              // "SI prefixes y to Y (k, M, µ…) on: metre\n",
//                              // "Dimension: length\n", and for volume
//                              // "Customary default: gal, gallon -> gallon-us …"
//   writeMarkdown(out)         // "### length\n\n…| index | unit | symbols | names |\n" …
//
// The output depends only on the catalogs, so the Markdown can be checked
// against the copy in the README. In `list <category>` every line of a unit
// begins with its index and no other line does, and its names end at " =":
// the shell completion reads the names from those lines; in `list` the
// categories come first, their names ending at two spaces, then an empty
// line.
#pragma once

#include <cstdio>
#include <string_view>

#include "borvale/BVCategories.h"

namespace borvale::cli {

void listCategories(std::FILE* out);
void listUnits(const BVCategory& category, std::FILE* out);
// The units declared for a quantity no category lists ("frequency"): false
// when there are none.
bool listQuantity(std::string_view quantity, std::FILE* out);
void writeMarkdown(std::FILE* out);

}  // namespace borvale::cli
