#include "support/unit_relations.h"

#include <gtest/gtest.h>

#include <string>

#include "borvale/BVNamedConversion.h"

namespace borvale::testing {
namespace {

void expectConverted(std::string_view category, const Measure& from, const Measure& to) {
  SCOPED_TRACE(std::string(category) + " " + std::string(from.amount) + " " + std::string(from.unit) + " → " +
               std::string(to.unit));
  const BVNamedConversion r = convertNamed(category, from.amount, from.unit, to.unit);
  ASSERT_TRUE(r) << r.reason;
  EXPECT_EQ(r.value, BVDecimalNumber::decimalNumberWithString(to.amount)) << r.value;
}

}  // namespace

Measure::Measure(const char* text) {
  const std::string_view whole(text);
  const std::size_t space = whole.find(' ');
  amount = whole.substr(0, space);
  unit = space == std::string_view::npos ? std::string_view() : whole.substr(space + 1);
}

void expectRelations(std::initializer_list<Relation> relations) {
  for (const Relation& relation : relations) {
    for (const Measure& other : relation.equals) {
      expectConverted(relation.category, relation.measure, other);
      expectConverted(relation.category, other, relation.measure);
    }
  }
}

}  // namespace borvale::testing
