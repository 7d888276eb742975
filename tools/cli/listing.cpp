#include "cli/listing.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVUnitNames.h"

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

// What the category's units measure: "length/time^2".
std::string dimensionWords(const BVCategory& category) { return BVCategoryDimension(category).words(); }

// "byte (data-size, data)".
std::string categoryTitle(const BVUnitCatalog& catalog) {
  std::string title(catalog.name());
  if (!catalog.aliases().empty()) {
    title += " (";
    bool first = true;
    for (const std::string_view alias : BVWords(catalog.aliases())) {
      if (!first) title += ", ";
      first = false;
      title += alias;
    }
    title += ')';
  }
  return title;
}

// One line for each unit that a shared customary name takes by default,
// with those of its listed names that do ("gal, gallon -> gallon-us").
void putDefaults(std::FILE* out, const BVCategory& category) {
  const BVUnitCatalog& catalog = category.catalog();
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    std::string names;
    for (const std::string_view list : {catalog[i].symbols, catalog[i].names}) {
      for (const std::string_view name : BVWords(list)) {
        const BVUnitResolution r = resolveUnit(category, name, BVNameDefaults::customary);
        if (!r || r.note.empty() || r.unit.index != i || r.unit.prefix != nullptr) continue;
        if (!names.empty()) names += ", ";
        names += name;
      }
    }
    if (names.empty()) continue;
    put(out, "Customary default: ");
    put(out, names);
    put(out, " -> ");
    put(out, catalog[i].identifier);
    put(out, " (--strict refuses)\n");
  }
}

}  // namespace

void listCategories(std::FILE* out) {
  std::vector<std::string> titles;
  std::size_t width = 0;
  for (const BVCategory& category : BVCategories()) {
    titles.push_back(categoryTitle(category.catalog()));
    width = std::max(width, titles.back().size());
  }
  for (std::size_t i = 0; i < titles.size(); ++i) {
    put(out, titles[i]);
    const std::string dimension = dimensionWords(BVCategories()[i]);
    if (!dimension.empty()) {
      for (std::size_t pad = titles[i].size(); pad < width + 2; ++pad) std::fputc(' ', out);
      put(out, dimension);
    }
    put(out, "\n");
  }
}

void listUnits(const BVCategory& category, std::FILE* out) {
  const BVUnitCatalog& catalog = category.catalog();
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
  if (const std::string dimension = dimensionWords(category); !dimension.empty()) {
    put(out, "Dimension: ");
    put(out, dimension);
    put(out, "\n");
  }
  putDefaults(out, category);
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
