// Checks every linear table shares, written once and called per category:
//
//   expectWellFormedCatalog(BVMassUnitConverter::unitCatalog(), BVMassUnitFirkin + 1);
//   expectEqualIndicesReturnTheNumberUntouched(BVMassUnitConverter(), BVMassUnitFirkin + 1);
//   expectEveryNameLeadsToItsUnit(BVMassUnitConverter::unitCatalog());
//   expectLookups(BVMassUnitConverter::unitCatalog(), {{"lb", {BVMassUnitPoundAvoirdupois}},
//                                                      {"oz", {BVMassUnitOunceApothecaries,
//                                                              BVMassUnitOunceAvoirdupois}}});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "borvale/BVUnitCatalog.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::testing {

// Registered under its own name, one row per enumeration member; identifiers
// unique, lower case with hyphens (a segment after the first may hold digits:
// "quart-946-millilitres"); symbols separated by single spaces, none
// repeating the identifier.
void expectWellFormedCatalog(const BVUnitCatalog& catalog, std::uint64_t enumerationSize);

// Equal source and target hand back the very number: an int, an unsigned, a
// double, a decimal and an absent number keep their kind and value, for the
// first and last row, the first index past the end and the largest index.
void expectEqualIndicesReturnTheNumberUntouched(const BVUnitConverter& converter, std::uint64_t enumerationSize);

// Every identifier and symbol finds its own row, or, when it is listed on
// several rows on purpose, is reported ambiguous naming exactly those rows.
void expectEveryNameLeadsToItsUnit(const BVUnitCatalog& catalog);

struct LookupCase {
  const char* text;
  std::vector<std::uint64_t> units;  // one: found; several: ambiguous among them
};
void expectLookups(const BVUnitCatalog& catalog, std::initializer_list<LookupCase> cases);

}  // namespace borvale::testing
