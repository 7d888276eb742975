// What `borvale list` prints.
//
//   listCategories(out)        // "acceleration\n" … "byte (data-size)\n" …
//   listUnits(length, out)     // "  0  astronomical-unit  au AU\n" …
//   writeMarkdown(out)         // "## length\n\n| index | unit | symbols |\n" …
//
// The output depends only on the catalogs, so the Markdown can be checked
// against the copy in the README.
#pragma once

#include <cstdio>

#include "borvale/BVCategories.h"

namespace borvale::cli {

void listCategories(std::FILE* out);
void listUnits(const BVUnitCatalog& catalog, std::FILE* out);
void writeMarkdown(std::FILE* out);

}  // namespace borvale::cli
