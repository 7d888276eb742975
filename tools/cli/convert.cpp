#include "cli/convert.h"

#include "borvale/BVCurrencyUnitConverter.h"

namespace borvale::cli {
namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// An integer, signed or not ("3", "-1", "07"): read as an index, never as a
// name.
bool isIndexText(std::string_view text) noexcept {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// " (borvale list length shows all)": where the names are.
void appendListHint(std::string& reason, const BVCategory* category) {
  reason += " (borvale list ";
  if (category != nullptr) {
    reason += category->catalog().name();
    reason += ' ';
  }
  reason += "shows all)";
}

}  // namespace

const BVCategory* findCategory(std::string_view text, std::string& reason) {
  BVCategoryResolution named = resolveCategory(text);
  if (named) return named.category;
  reason = std::move(named.reason);
  appendListHint(reason, nullptr);
  return nullptr;
}

bool unitIsIndex(std::span<const std::string_view> operands) noexcept {
  const std::size_t n = operands.size();
  return (n == 3 || n == 4) && (isIndexText(operands[n - 2]) || isIndexText(operands[n - 1]));
}

bool isCurrency(const BVCategory& category) noexcept {
  return category.catalog == &BVCurrencyUnitConverter::unitCatalog;
}

bool isCurrencyCategory(std::string_view text) {
  const BVCategory* category = resolveCategory(text).category;
  return category != nullptr && isCurrency(*category);
}

void appendNote(std::string& notes, std::string_view note) {
  if (note.empty()) return;
  if (!notes.empty()) notes += '\n';
  notes += note;
}

Lookup findUnit(const BVCategory& category, std::string_view text, BVNameDefaults defaults, BVNamedUnit& unit,
                std::string& note, std::string& reason) {
  if (findListedIndex(category, text, unit)) return Lookup::found;
  const BVUnitCatalog& catalog = category.catalog();
  if (isIndexText(text)) {
    reason = "no ";
    reason += catalog.name();
    reason += " unit has the index ";
    reason += BVQuoted(text).str();
    reason += ": ";
    reason += catalog.name();
    reason += " lists " + std::to_string(catalog.size()) + " units, 0 to " + std::to_string(catalog.size() - 1);
    appendListHint(reason, &category);
    return Lookup::refused;
  }
  BVUnitResolution named = resolveUnit(category, text, defaults);
  if (named) {
    unit = named.unit;
    appendNote(note, named.note);
    return Lookup::found;
  }
  reason = std::move(named.reason);
  if (named.status == BVNameStatus::ambiguous) reason += "; name it by identifier or index";
  appendListHint(reason, &category);
  return named.status == BVNameStatus::unknown ? Lookup::unknown : Lookup::refused;
}

bool resolveUnit(const BVUnitCatalog& catalog, std::string_view text, std::uint64_t& index, std::string& reason) {
  for (const BVCategory& category : BVCategories()) {
    if (&category.catalog() != &catalog) continue;
    BVNamedUnit unit;
    std::string note;  // currency codes take no defaults
    if (findUnit(category, text, BVNameDefaults::strict, unit, note, reason) != Lookup::found) return false;
    index = unit.index;
    return true;
  }
  reason = "the catalog ";
  reason += BVQuoted(catalog.name()).str();
  reason += " is not a category of this build";
  return false;
}

Lookup findUnitPair(std::string_view from, std::string_view to, BVNameDefaults defaults, const BVCategory*& category,
                    BVNamedUnit& fromUnit, BVNamedUnit& toUnit, std::string& note, std::string& reason) {
  for (const std::string_view text : {from, to}) {
    if (!isIndexText(text)) continue;
    reason = "the index ";
    reason += BVQuoted(text).str();
    reason += " needs a category: borvale <category> <amount> <from> <to> (borvale list shows the categories)";
    return Lookup::refused;
  }
  BVUnitPairResolution pair = resolveUnitPair(from, to, defaults);
  if (pair) {
    category = pair.category;
    fromUnit = pair.from;
    toUnit = pair.to;
    appendNote(note, pair.note);
    return Lookup::found;
  }
  reason = std::move(pair.reason);
  if (!pair.categories.empty()) {
    reason += ", e.g. borvale ";
    reason += pair.categories.front()->catalog().name();
    reason += " <amount> ";
    reason += from;
    reason += ' ';
    reason += to;
  } else {
    if (pair.status == BVNameStatus::ambiguous) reason += "; name it by identifier";
    appendListHint(reason, pair.category);
  }
  return pair.status == BVNameStatus::unknown ? Lookup::unknown : Lookup::refused;
}

std::size_t expectedOperands(std::span<const std::string_view> operands) {
  if (operands.empty()) return 0;
  if (BVFindCategory(operands[0]) != nullptr) return 4;
  BVDecimalNumber amount;
  return BVDecimalNumber::parse(operands[0], amount) ? 3 : 0;
}

bool convertAndWrite(const BVUnitConverter& converter, const ConversionRequest& request, const ResultFormat& format,
                     OutputBuffer& out, std::string& reason) {
  // Without exceptions: a batch of results too small for the decimal type
  // costs what one that fits does.
  BVDecimalNumber result;
  if (convertNamedUnits(converter, request.amount, request.from, request.to, result, reason) !=
      BVConversionStatus::converted)
    return false;
  if (!appendNumber(out, result, format.number, reason)) return false;
  if (format.withUnit) {
    out.append(' ');
    out.append(request.to.symbol());
  }
  return true;
}

bool convertAndWrite(const BVUnitConverter& converter, const BVDecimalNumber& amount, std::uint64_t from,
                     std::uint64_t to, OutputBuffer& out, std::string& reason) {
  ConversionRequest request;
  request.amount = amount;
  request.from.index = from;
  request.to.index = to;
  return convertAndWrite(converter, request, ResultFormat{}, out, reason);
}

}  // namespace borvale::cli
