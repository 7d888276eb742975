#include "support/unit_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace borvale::testing {

std::vector<std::string_view> unitSymbols(const BVUnitDescription& unit) {
  std::vector<std::string_view> out;
  for (std::string_view rest : {unit.symbols, unit.names}) {
    while (!rest.empty()) {
      const auto space = rest.find(' ');
      out.push_back(rest.substr(0, space));
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  return out;
}

namespace {

// Registered categories, less those named in `skip`.
std::vector<std::string_view> categoriesExcept(std::initializer_list<std::string_view> skip) {
  std::vector<std::string_view> names;
  for (const BVCategory& category : BVCategories()) {
    const std::string_view name = category.catalog().name();
    if (std::find(skip.begin(), skip.end(), name) == skip.end()) names.push_back(name);
  }
  return names;
}

}  // namespace

// Currency is left out: its conversions wait for downloaded rates.
const std::vector<std::string_view>& linearTableNames() {
  static const std::vector<std::string_view> names = categoriesExcept({"temperature", "currency"});
  return names;
}

const std::vector<std::string_view>& tableNames() {
  static const std::vector<std::string_view> names = categoriesExcept({"currency"});
  return names;
}

const BVCategory* registeredCategory(std::string_view name) {
  const BVCategory* category = BVFindCategory(name);
  EXPECT_NE(category, nullptr) << "no category '" << std::string(name) << "'";
  return category;
}

}  // namespace borvale::testing
