#include "cli/listing.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace borvale::cli {
namespace {

void put(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

// Text in a markdown table cell: a pipe would end the cell.
void putCell(std::FILE* out, std::string_view text) {
  for (const char c : text) {
    if (c == '|') put(out, "\\");
    std::fputc(c, out);
  }
}

// Each space-separated name of `names`, joined by `separator`.
void putNames(std::FILE* out, std::string_view names, std::string_view separator, bool markdown) {
  bool first = true;
  for (const std::string_view name : BVWords(names)) {
    if (!first) put(out, separator);
    first = false;
    if (markdown) {
      // Backticks keep symbols such as "m2" and "ft²" literal.
      put(out, "`");
      putCell(out, name);
      put(out, "`");
    } else {
      put(out, name);
    }
  }
}

// One line per kind of prefix the category's units take, after its table:
//   SI prefixes y to Y (k, M, µ…) on: metre
void putPrefixes(std::FILE* out, const BVUnitCatalog& catalog, bool markdown) {
  const BVPrefixedUnits& prefixed = catalog.prefixed();
  for (const auto& [units, kind] : {std::pair{prefixed.si, "SI prefixes y to Y (k, M, \u00B5\u2026)"},
                                    std::pair{prefixed.siMultiples, "SI prefixes da to Y (k, M, G\u2026)"},
                                    std::pair{prefixed.binary, "Binary prefixes Ki to Yi"}}) {
    if (units.empty()) continue;
    put(out, kind);
    put(out, " on: ");
    putNames(out, units, markdown ? ", " : " ", markdown);
    put(out, markdown ? ".\n\n" : "\n");
  }
}

}  // namespace

void listCategories(std::FILE* out) {
  for (const BVCategory& category : BVCategories()) {
    const BVUnitCatalog& catalog = category.catalog();
    put(out, catalog.name());
    if (!catalog.aliases().empty()) {
      put(out, " (");
      putNames(out, catalog.aliases(), ", ", false);
      put(out, ")");
    }
    put(out, "\n");
  }
}

void listUnits(const BVUnitCatalog& catalog, std::FILE* out) {
  std::size_t width = 0;
  for (const BVUnitDescription& unit : catalog.units()) width = std::max(width, unit.identifier.size());
  const int indexWidth = catalog.size() > 100 ? 3 : 2;
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const BVUnitDescription& unit = catalog[i];
    std::fprintf(out, "%*zu  ", indexWidth, i);
    put(out, unit.identifier);
    if (!unit.symbols.empty() || !unit.names.empty()) {
      for (std::size_t pad = unit.identifier.size(); pad < width + 2; ++pad) std::fputc(' ', out);
      putNames(out, unit.symbols, " ", false);
      if (!unit.symbols.empty() && !unit.names.empty()) put(out, " ");
      putNames(out, unit.names, " ", false);
    }
    put(out, "\n");
  }
  putPrefixes(out, catalog, false);
}

// Sections at the third level, so that the list sits under a heading of the
// document it is pasted into (the README's "Units").
void writeMarkdown(std::FILE* out) {
  put(out, "Every unit of every category, by the index and the names that `borvale` accepts.\n");
  for (const BVCategory& category : BVCategories()) {
    const BVUnitCatalog& catalog = category.catalog();
    put(out, "\n### ");
    put(out, catalog.name());
    put(out, "\n\n");
    if (!catalog.aliases().empty()) {
      put(out, "Also named ");
      putNames(out, catalog.aliases(), ", ", true);
      put(out, ".\n\n");
    }
    putPrefixes(out, catalog, true);
    put(out, "| index | unit | symbols | names | definition |\n|---:|---|---|---|---|\n");
    for (std::size_t i = 0; i < catalog.size(); ++i) {
      const BVUnitDescription& unit = catalog[i];
      std::fprintf(out, "| %zu | ", i);
      putNames(out, unit.identifier, "", true);
      put(out, " | ");
      putNames(out, unit.symbols, ", ", true);
      put(out, " | ");
      putNames(out, unit.names, ", ", true);
      put(out, " | ");
      putCell(out, unit.definition);
      put(out, " |\n");
    }
  }
}

}  // namespace borvale::cli
