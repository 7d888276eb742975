// The steps one conversion request goes through, shared by the command line
// (`borvale length 1 mile kilometre`) and the batch mode: finding the
// category, reading the amount and the two units, converting, writing the
// result. Each step either succeeds without allocating or explains in one line
// what was wrong and what would be right:
//
//   std::string reason;
//   findCategory("lenght", reason)   // nullptr; reason: unknown category
//                                    // "lenght"; did you mean length? (…)
//   resolveUnit(length, "-1", index, reason)   // true, index 2^64 - 1
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVQuoted.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

// The category named by catalog name or alias, ignoring case.
const BVCategory* findCategory(std::string_view text, std::string& reason);

// True for the currency category's names, which the tool hands to its own
// command ("currency", or a name or alias of the category whose catalog is
// named so).
bool isCurrencyCategory(std::string_view text) noexcept;

// A plain integer ([+-]digits) is always an index: a negative one is read as
// a signed 64-bit value and then taken unsigned ("-1" is 2^64 - 1), one beyond
// 64 bits saturates; such indices convert as the library says for indices it
// does not list. Anything else is looked up by name.
bool resolveUnit(const BVUnitCatalog& catalog, std::string_view text, std::uint64_t& index, std::string& reason);

// The amount as exact decimal text ("1", "-2.5", "1e6"), never through a
// double.
bool parseAmount(std::string_view text, BVDecimalNumber& amount, std::string& reason);

// Converts and appends the result in plain decimal text (all digits, no
// exponent, no line end). False when the arithmetic failed (a result above or
// below the decimal range): `reason` says so and nothing is appended.
bool convertAndWrite(const BVUnitConverter& converter, const BVDecimalNumber& amount, std::uint64_t from,
                     std::uint64_t to, OutputBuffer& out, std::string& reason);

}  // namespace borvale::cli
