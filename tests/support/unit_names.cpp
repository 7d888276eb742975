#include "support/unit_names.h"

#include <gtest/gtest.h>

#include <string>

namespace borvale::testing {

std::vector<std::string_view> unitSymbols(const BVUnitDescription& unit) {
  std::vector<std::string_view> out;
  std::string_view rest = unit.symbols;
  while (!rest.empty()) {
    const auto space = rest.find(' ');
    out.push_back(rest.substr(0, space));
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  return out;
}

const std::vector<std::string_view>& linearTableNames() {
  static const std::vector<std::string_view> names = {"energy", "power",        "torque",  "byte",       "magnitude",
                                                      "angle",  "illumination", "current", "inductance", "radiation"};
  return names;
}

const std::vector<std::string_view>& tableNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all = linearTableNames();
    all.push_back("temperature");
    return all;
  }();
  return names;
}

const BVCategory* registeredCategory(std::string_view name) {
  const BVCategory* category = BVFindCategory(name);
  EXPECT_NE(category, nullptr) << "no category '" << std::string(name) << "'";
  return category;
}

}  // namespace borvale::testing
