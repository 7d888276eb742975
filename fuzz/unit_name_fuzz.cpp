// Fuzzes unit name resolution with arbitrary text, across every category and
// within the one the first byte picks. For every name:
// - no crash, no exception escapes;
// - found exactly when the reason is empty, and the reason is one line;
// - an ambiguous name lists at least two candidates;
// - a unit found resolves again from its own identifier ("kilopascal" for
//   "kPa") to a unit of the same category and the same multiplier, or, when
//   listed, to the very same unit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitNames.h"

namespace {

using borvale::BVNameStatus;
using borvale::BVUnitResolution;

void check(const BVUnitResolution& r) {
  if (r.reason.empty() != (r.status == BVNameStatus::found)) __builtin_trap();
  if (r.reason.find('\n') != std::string::npos) __builtin_trap();
  if (r.status == BVNameStatus::ambiguous && r.candidates.size() < 2) __builtin_trap();
  if (!r) return;
  const BVUnitResolution again = borvale::resolveUnit(*r.unit.category, r.unit.identifier());
  if (!again || again.unit.category != r.unit.category) __builtin_trap();
  if (r.unit.prefix == nullptr ? !(again.unit == r.unit) : again.unit.multiplier() != r.unit.multiplier())
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200) return 0;
  const auto categories = borvale::BVCategories();
  const borvale::BVCategory& category = categories[data[0] % categories.size()];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  check(borvale::resolveUnit(category, text));
  check(borvale::resolveUnit(text));
  return 0;
}
