// The steps one conversion request goes through, shared by the command line
// (`borvale length 1 mile kilometre`, `borvale 1 mile km`) and the batch
// mode: reading the operands, naming the category and the units, converting,
// writing the result. Names resolve in the library (borvale/BVUnitNames.h);
// the tool adds only what is its own: indices, and hints that name its
// commands. Each step either succeeds without allocating or explains in one
// line what was wrong and what would be right:
//
//   std::string reason;
//   findCategory("lenght", reason)        // nullptr; reason: unknown category
//                                         // "lenght"; did you mean length? (…)
//   findUnit(length, "99", unit, reason)  // false: length lists 27 units, 0 to 26
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVQuoted.h"
#include "borvale/BVUnitNames.h"
#include "cli/lookup.h"
#include "cli/number_format.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

// The category named `text`, or nullptr and the reason.
const BVCategory* findCategory(std::string_view text, std::string& reason);

bool isCurrency(const BVCategory& category) noexcept;
// True for a name of the currency category, which the tool hands to its own
// command ("currency", "money").
bool isCurrencyCategory(std::string_view text);

// The unit of `category` at the index `text` gives, when it is one the
// category lists written plainly: digits without a sign or leading zeros,
// "0" to "16" for a category of 17 units. Inline: every batch line by index
// reads two.
inline bool findListedIndex(const BVCategory& category, std::string_view text, BVNamedUnit& unit) noexcept {
  if (text.empty() || text.size() > 19 || (text[0] == '0' && text.size() > 1)) return false;
  std::uint64_t value = 0;  // 19 digits cannot overflow
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value >= category.catalog().size()) return false;
  unit = {&category, value, nullptr};
  return true;
}

// True for operands "[<category>] <amount> <from> <to>" where a unit is an
// integer, signed or not ("1 3 9", "length 1 99 9"): an index, the tool's
// own; such operands are never read as a question.
bool unitIsIndex(std::span<const std::string_view> operands) noexcept;

// Appends `note` to `notes`, a line each ("" adds nothing).
void appendNote(std::string& notes, std::string_view note);

// Calls `say` with each line of `notes`, as appendNote joined them.
template <class Say>
void forEachNote(std::string_view notes, Say&& say) {
  while (!notes.empty()) {
    const std::size_t feed = notes.find('\n');
    say(notes.substr(0, feed));
    notes.remove_prefix(feed == std::string_view::npos ? notes.size() : feed + 1);
  }
}

// A unit of `category`: by index when `text` is a plain integer, which must
// be one the category lists, written without a sign or leading zeros ("0" to
// "16" for length); otherwise by name. A name that several units share
// resolves as `defaults` says: to its customary default, appending a line to
// `note` ("gallon taken as gallon-us; gallon-imperial for the UK gallon"),
// or strictly, refused.
Lookup findUnit(const BVCategory& category, std::string_view text, BVNameDefaults defaults, BVNamedUnit& unit,
                std::string& note, std::string& reason);

// The same for a catalog of the registry, as an index (the currency command's
// units take no prefixes).
bool resolveUnit(const BVUnitCatalog& catalog, std::string_view text, std::uint64_t& index, std::string& reason);

// The category that knows both names, and the two units in it, with
// `defaults` and `note` as findUnit's. Indices are refused: they mean nothing
// without a category.
Lookup findUnitPair(std::string_view from, std::string_view to, BVNameDefaults defaults, const BVCategory*& category,
                    BVNamedUnit& fromUnit, BVNamedUnit& toUnit, std::string& note, std::string& reason);

// The names looked up each time; the batch mode's LineConverter remembers
// them instead.
struct DirectNames {
  BVNameDefaults defaults = BVNameDefaults::customary;

  const BVCategory* category(std::string_view text, std::string& reason) const { return findCategory(text, reason); }
  Lookup unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& note,
              std::string& reason) const {
    return findUnit(category, text, defaults, unit, note, reason);
  }
  Lookup pair(std::string_view from, std::string_view to, const BVCategory*& category, BVNamedUnit& fromUnit,
              BVNamedUnit& toUnit, std::string& note, std::string& reason) const {
    return findUnitPair(from, to, defaults, category, fromUnit, toUnit, note, reason);
  }
};

// A request read from its operands: "<category> <amount> <from> <to>", or
// "<amount> <from> <to>" with the category inferred.
struct ConversionRequest {
  const BVCategory* category = nullptr;
  bool categoryNamed = false;  // by the first operand, not inferred
  BVDecimalNumber amount;
  BVNamedUnit from, to;
  std::string note;  // the defaults the names took, a line each
};

enum class RequestStatus {
  ready,
  badCount,     // too few or too many operands: the caller words it
  badAmount,    // not a decimal number (`reason` says so): perhaps a fraction
  unknownUnit,  // a unit no table has (`reason` says so): perhaps an expression
  bad,          // a name refused, ambiguous or of another category: `reason` says why
};

// The operand count the request should have had, after badCount: 4 when the
// first operand names a category, 3 when it is an amount, 0 when either form
// could be meant.
std::size_t expectedOperands(std::span<const std::string_view> operands);

constexpr RequestStatus statusOf(Lookup found) noexcept {
  return found == Lookup::found ? RequestStatus::ready
         : found == Lookup::unknown ? RequestStatus::unknownUnit
                                    : RequestStatus::bad;
}

template <class Names>
RequestStatus readRequest(std::span<const std::string_view> operands, Names& names, ConversionRequest& request,
                          std::string& reason) {
  if (operands.size() == 4) {
    request.category = names.category(operands[0], reason);
    if (request.category == nullptr) return expectedOperands(operands) == 3 ? RequestStatus::badCount : RequestStatus::bad;
    request.categoryNamed = true;
    if (!parseAmount(operands[1], request.amount, reason)) return RequestStatus::badAmount;
    for (const auto& [text, unit] : {std::pair{operands[2], &request.from}, std::pair{operands[3], &request.to}}) {
      const Lookup found = names.unit(*request.category, text, *unit, request.note, reason);
      if (found != Lookup::found) return statusOf(found);
    }
    return RequestStatus::ready;
  }
  if (operands.size() == 3) {
    if (!parseAmount(operands[0], request.amount, reason))
      return expectedOperands(operands) == 4 ? RequestStatus::badCount : RequestStatus::badAmount;
    return statusOf(
        names.pair(operands[1], operands[2], request.category, request.from, request.to, request.note, reason));
  }
  return RequestStatus::badCount;
}

// How a result is written: its number, and on request the symbol of its
// unit after a space ("1.609344 km"; the default is the bare number, which
// scripts read).
struct ResultFormat {
  NumberFormat number;
  bool withUnit = false;
};

// Converts and appends the result as `format` says (no line end). False when
// the conversion failed (a result outside the decimal range): `reason` says
// so and nothing is appended.
bool convertAndWrite(const BVUnitConverter& converter, const ConversionRequest& request, const ResultFormat& format,
                     OutputBuffer& out, std::string& reason);

// The same for listed units by index, in the default notation.
bool convertAndWrite(const BVUnitConverter& converter, const BVDecimalNumber& amount, std::uint64_t from,
                     std::uint64_t to, OutputBuffer& out, std::string& reason);

}  // namespace borvale::cli
