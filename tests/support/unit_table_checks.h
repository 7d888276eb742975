// Checks of unit names, written once and called per catalog:
//
//   expectEveryNameLeadsToItsUnit(BVMassUnitConverter::unitCatalog());
//   expectLookups(BVMassUnitConverter::unitCatalog(), {{"lb", {BVMassUnitPoundAvoirdupois}},
//                                                      {"oz", {BVMassUnitOunceApothecaries,
//                                                              BVMassUnitOunceAvoirdupois}}});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "borvale/BVUnitCatalog.h"

namespace borvale::testing {

// Every identifier and symbol finds its own row, or, when it is listed on
// several rows on purpose, is reported ambiguous naming exactly those rows.
void expectEveryNameLeadsToItsUnit(const BVUnitCatalog& catalog);

struct LookupCase {
  const char* text;
  std::vector<std::uint64_t> units;  // one: found; several: ambiguous among them
};
void expectLookups(const BVUnitCatalog& catalog, std::initializer_list<LookupCase> cases);

}  // namespace borvale::testing
