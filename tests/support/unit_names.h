// Names for tests of the unit tables: the categories checked together, looked
// up in the registry by name, and a unit's symbols split into words:
//
//   unitSymbols(BVTemperatureUnitConverter::unitCatalog()[1])   // {"°F", "degF", "F"}
#pragma once

#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitCatalog.h"

namespace borvale::testing {

// The symbols and then the spelled-out names of `unit`, in order; an empty
// word marks a doubled space.
std::vector<std::string_view> unitSymbols(const BVUnitDescription& unit);

// Every registered category with a multiplier table (all but temperature and
// currency).
const std::vector<std::string_view>& linearTableNames();
// The same and temperature: every category that converts without rates.
const std::vector<std::string_view>& tableNames();

// The registered category called `name`; fails the test (and returns
// nullptr) when none is.
const BVCategory* registeredCategory(std::string_view name);

}  // namespace borvale::testing
