#include "cli/listing.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVDeclaredUnits.h"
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

void pad(std::FILE* out, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) std::fputc(' ', out);
}

// "mi miles": symbols, then spelled-out names.
std::string namesOf(std::string_view symbols, std::string_view names) {
  std::string all;
  for (const std::string_view list : {symbols, names})
    for (const std::string_view name : BVWords(list)) {
      if (!all.empty()) all += ' ';
      all += name;
    }
  return all;
}

// The document a unit's definition is taken from, as its declaration cites it.
std::string_view sourceOf(std::string_view identifier) {
  const BVUnitInfo* declared = BVFindDeclaredUnit(identifier);
  return declared != nullptr ? declared->source : std::string_view();
}

// "= 5280 ft (NIST SP 811 (2008) B.8)": the definition and where it is from.
// The "=" ends a unit's names for whoever reads them from the listing.
std::string citation(std::string_view definition, std::string_view source) {
  std::string text = "=";
  if (!definition.empty()) {
    text += ' ';
    text += definition;
  }
  if (!source.empty()) {
    text += " (";
    text += source;
    text += ')';
  }
  return text;
}

// The quantities that units are declared for but no category lists (frequency,
// fuel-economy…), in the order of their declarations, each once.
std::vector<std::string_view> otherQuantities() {
  std::vector<std::string_view> groups;
  for (const BVUnitInfo& unit : BVDeclaredUnits()) {
    if (unit.group.empty() || BVFindCategory(unit.group) != nullptr) continue;
    if (std::find(groups.begin(), groups.end(), unit.group) == groups.end()) groups.push_back(unit.group);
  }
  return groups;
}

// The declared units of a quantity no category lists.
std::vector<const BVUnitInfo*> unitsOf(std::string_view quantity) {
  std::vector<const BVUnitInfo*> units;
  for (const BVUnitInfo& unit : BVDeclaredUnits())
    if (unit.group == quantity) units.push_back(&unit);
  return units;
}

}  // namespace

void listCategories(std::FILE* out) {
  std::vector<std::string> titles;
  std::size_t width = 0;
  for (const BVCategory& category : BVCategories()) {
    titles.push_back(categoryTitle(category.catalog()));
    width = std::max(width, titles.back().size());
  }
  const std::vector<std::string_view> others = otherQuantities();
  for (const std::string_view quantity : others) width = std::max(width, quantity.size());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    put(out, titles[i]);
    pad(out, titles[i].size(), width + 2);
    put(out, dimensionWords(BVCategories()[i]));
    put(out, "\n");
  }
  if (others.empty()) return;
  put(out, "\nUnits of no category, by what they measure (borvale list <quantity>; they convert by name and in\n"
           "unit expressions):\n");
  for (const std::string_view quantity : others) {
    put(out, quantity);
    pad(out, quantity.size(), width + 2);
    put(out, unitsOf(quantity).front()->dimension.words());
    put(out, "\n");
  }
}

void listUnits(const BVCategory& category, std::FILE* out) {
  const BVUnitCatalog& catalog = category.catalog();
  std::size_t identifierWidth = 0, namesWidth = 0;
  for (const BVUnitDescription& unit : catalog.units()) {
    identifierWidth = std::max(identifierWidth, unit.identifier.size());
    namesWidth = std::max(namesWidth, namesOf(unit.symbols, unit.names).size());
  }
  const int indexWidth = catalog.size() > 100 ? 3 : 2;
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const BVUnitDescription& unit = catalog[i];
    const std::string names = namesOf(unit.symbols, unit.names);
    std::fprintf(out, "%*zu  ", indexWidth, i);
    put(out, unit.identifier);
    pad(out, unit.identifier.size(), identifierWidth + 2);
    put(out, names);
    pad(out, names.size(), namesWidth + 2);
    put(out, citation(unit.definition, sourceOf(unit.identifier)));
    put(out, "\n");
  }
  putPrefixes(out, catalog, false);
  put(out, "Dimension: ");
  put(out, dimensionWords(category));
  put(out, "\n");
  putDefaults(out, category);
}

bool listQuantity(std::string_view quantity, std::FILE* out) {
  const std::vector<const BVUnitInfo*> units = unitsOf(quantity);
  if (units.empty() || BVFindCategory(quantity) != nullptr) return false;
  std::size_t identifierWidth = 0, namesWidth = 0;
  for (const BVUnitInfo* unit : units) {
    identifierWidth = std::max(identifierWidth, unit->identifier.size());
    namesWidth = std::max(namesWidth, namesOf(unit->symbols, unit->names).size());
  }
  for (const BVUnitInfo* unit : units) {
    const std::string names = namesOf(unit->symbols, unit->names);
    put(out, unit->identifier);
    pad(out, unit->identifier.size(), identifierWidth + 2);
    put(out, names);
    pad(out, names.size(), namesWidth + 2);
    put(out, citation(unit->definition, unit->source));
    put(out, "\n");
  }
  put(out, "Dimension: ");
  put(out, units.front()->dimension.words());
  put(out, "\n");
  return true;
}

// Sections at the third level, so that the list sits under a heading of the
// document it is pasted into (the README's "Units").
void writeMarkdown(std::FILE* out) {
  put(out, "Every unit of every category, by the index and the names that `borvale` accepts, then the units of "
           "no category, by what they measure.\n");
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
    put(out, "| index | unit | symbols | names | definition | source |\n|---:|---|---|---|---|---|\n");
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
      put(out, " | ");
      putCell(out, sourceOf(unit.identifier));
      put(out, " |\n");
    }
  }
  for (const std::string_view quantity : otherQuantities()) {
    const std::vector<const BVUnitInfo*> units = unitsOf(quantity);
    put(out, "\n### ");
    put(out, quantity);
    put(out, " (");
    put(out, units.front()->dimension.words());
    put(out, ")\n\n| unit | symbols | names | definition | source |\n|---|---|---|---|---|\n");
    for (const BVUnitInfo* unit : units) {
      put(out, "| ");
      putNames(out, unit->identifier, "", true);
      put(out, " | ");
      putNames(out, unit->symbols, ", ", true);
      put(out, " | ");
      putNames(out, unit->names, ", ", true);
      put(out, " | ");
      putCell(out, unit->definition);
      put(out, " | ");
      putCell(out, unit->source);
      put(out, " |\n");
    }
  }
}

}  // namespace borvale::cli
