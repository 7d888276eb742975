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
#include "cli/number_format.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

// The category named `text`, or nullptr and the reason.
const BVCategory* findCategory(std::string_view text, std::string& reason);

bool isCurrency(const BVCategory& category) noexcept;
// True for a name of the currency category, which the tool hands to its own
// command ("currency", "money").
bool isCurrencyCategory(std::string_view text);

// A unit of `category`: by index when `text` is a plain integer, which must
// be one the category lists, written without a sign or leading zeros ("0" to
// "16" for length); otherwise by name.
bool findUnit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& reason);

// The same for a catalog of the registry, as an index (the currency command's
// units take no prefixes).
bool resolveUnit(const BVUnitCatalog& catalog, std::string_view text, std::uint64_t& index, std::string& reason);

// The category that knows both names, and the two units in it. Indices are
// refused: they mean nothing without a category.
const BVCategory* findUnitPair(std::string_view from, std::string_view to, BVNamedUnit& fromUnit, BVNamedUnit& toUnit,
                               std::string& reason);

// The names looked up each time; the batch mode's LineConverter remembers
// them instead.
struct DirectNames {
  const BVCategory* category(std::string_view text, std::string& reason) const { return findCategory(text, reason); }
  bool unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& reason) const {
    return findUnit(category, text, unit, reason);
  }
  const BVCategory* pair(std::string_view from, std::string_view to, BVNamedUnit& fromUnit, BVNamedUnit& toUnit,
                         std::string& reason) const {
    return findUnitPair(from, to, fromUnit, toUnit, reason);
  }
};

// A request read from its operands: "<category> <amount> <from> <to>", or
// "<amount> <from> <to>" with the category inferred.
struct ConversionRequest {
  const BVCategory* category = nullptr;
  BVDecimalNumber amount;
  BVNamedUnit from, to;
};

enum class RequestStatus {
  ready,
  badCount,  // too few or too many operands: the caller words it
  bad,       // `reason` says what was wrong
};

// The operand count the request should have had, after badCount: 4 when the
// first operand names a category, 3 when it is an amount, 0 when either form
// could be meant.
std::size_t expectedOperands(std::span<const std::string_view> operands);

template <class Names>
RequestStatus readRequest(std::span<const std::string_view> operands, Names& names, ConversionRequest& request,
                          std::string& reason) {
  if (operands.size() == 4) {
    request.category = names.category(operands[0], reason);
    if (request.category == nullptr) return expectedOperands(operands) == 3 ? RequestStatus::badCount : RequestStatus::bad;
    if (!parseAmount(operands[1], request.amount, reason) ||
        !names.unit(*request.category, operands[2], request.from, reason) ||
        !names.unit(*request.category, operands[3], request.to, reason))
      return RequestStatus::bad;
    return RequestStatus::ready;
  }
  if (operands.size() == 3) {
    if (!parseAmount(operands[0], request.amount, reason))
      return expectedOperands(operands) == 4 ? RequestStatus::badCount : RequestStatus::bad;
    request.category = names.pair(operands[1], operands[2], request.from, request.to, reason);
    return request.category != nullptr ? RequestStatus::ready : RequestStatus::bad;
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
