#include "cli/convert.h"

#include <exception>
#include <limits>
#include <vector>

#include "borvale/BVNumber.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::cli {
namespace {

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool isPlainInteger(std::string_view text) noexcept {
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// [+-]digits to an index: negative values as int64 taken unsigned, values
// past either end of the 64-bit range saturated.
std::uint64_t integerIndex(std::string_view text) noexcept {
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (kMax - digit) / 10) {
      magnitude = kMax;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return magnitude;
  constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;  // |INT64_MIN|
  if (magnitude >= kMinMagnitude) return kMinMagnitude;  // INT64_MIN, taken unsigned
  return static_cast<std::uint64_t>(-static_cast<std::int64_t>(magnitude));
}

}  // namespace

bool isCurrencyCategory(std::string_view text) noexcept {
  if (equalIgnoringAsciiCase(text, "currency")) return true;
  const BVCategory* category = BVFindCategory(text);
  return category != nullptr && category->catalog().name() == "currency";
}

const BVCategory* findCategory(std::string_view text, std::string& reason) {
  if (const BVCategory* category = BVFindCategory(text)) return category;

  // Not a name or alias as written: look again as unit names are looked up
  // ("data_size"), through a catalog whose rows are the categories.
  const auto categories = BVCategories();
  std::vector<BVUnitDescription> rows;
  bool currencyListed = false;
  for (const BVCategory& category : categories) {
    rows.push_back({rows.size(), category.catalog().name(), "", category.catalog().aliases(), {}});
    currencyListed = currencyListed || category.catalog().name() == "currency";
  }
  if (!currencyListed) rows.push_back({rows.size(), "currency", "", "", {}});
  const BVUnitCatalog names("category", "", rows);
  const BVUnitLookup lookup = names.find(text);
  if (lookup.found && lookup.index < categories.size()) return &categories[lookup.index];
  if (lookup.found) {  // "currency" in a build without its category
    reason = "currency conversion is not available in this build";
    return nullptr;
  }

  reason = "unknown category ";
  appendQuoted(reason, text);
  if (!lookup.candidates.empty()) {
    reason += "; did you mean ";
    for (std::size_t k = 0; k < lookup.candidates.size(); ++k) {
      if (k > 0) reason += k + 1 == lookup.candidates.size() ? " or " : ", ";
      reason += rows[lookup.candidates[k]].identifier;
    }
    reason += '?';
  }
  reason += " (borvale list shows all)";
  return nullptr;
}

bool resolveUnit(const BVUnitCatalog& catalog, std::string_view text, std::uint64_t& index, std::string& reason) {
  if (isPlainInteger(text)) {
    index = integerIndex(text);
    return true;
  }
  const BVUnitLookup lookup = catalog.find(text);
  if (lookup.found) {
    index = lookup.index;
    return true;
  }
  reason = catalog.describeFailure(text, lookup);
  if (lookup.ambiguous) reason += "; name it by identifier or index";
  reason += " (borvale list ";
  reason += catalog.name();
  reason += " shows all)";
  return false;
}

bool parseAmount(std::string_view text, BVDecimalNumber& amount, std::string& reason) {
  if (BVDecimalNumber::parse(text, amount)) return true;
  reason = "amount ";
  appendQuoted(reason, text);
  try {
    amount = BVDecimalNumber::decimalNumberWithString(text);
    return true;  // parse() and the throwing form disagree: take the value
  } catch (const BVDecimalOverflowError&) {
    reason += " is too large for 38-digit decimals (about 1e165 at most)";
  } catch (const BVDecimalUnderflowError&) {
    reason += " is too small for 38-digit decimals (about 1e-165 at least, unless zero)";
  } catch (const std::exception&) {
    reason += " is not a number; write it like 12.5, -3 or 1.5e6";
  }
  return false;
}

bool convertAndWrite(const BVUnitConverter& converter, const BVDecimalNumber& amount, std::uint64_t from,
                     std::uint64_t to, OutputBuffer& out, std::string& reason) {
  try {
    const BVNumber result = converter.convertNumber(BVNumber(amount), from, to);
    const BVDecimalNumber value = result.decimalValue();
    constexpr std::size_t kRoom = BVDecimalNumber::kMaxStringLength + 2;
    char* first = out.reserve(kRoom);
    char* last = value.toChars(first, first + kRoom);
    if (last == nullptr) {
      reason = "the result has no text form";  // toChars promises to fit; kept for safety
      return false;
    }
    out.commit(last);
    return true;
  } catch (const BVDecimalOverflowError&) {
    reason = "the result is too large for 38-digit decimals (about 1e165 at most)";
  } catch (const BVDecimalUnderflowError&) {
    reason = "the result is too small for 38-digit decimals (about 1e-165 at least, unless zero)";
  } catch (const std::exception& e) {
    reason = "conversion failed: ";
    reason += e.what();
  }
  return false;
}

}  // namespace borvale::cli
