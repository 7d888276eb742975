#include "support/unit_expressions.h"

#include <gtest/gtest.h>

namespace borvale::testing {

BVUnitExpression readUnit(std::string_view text) {
  BVUnitParse parsed = parseUnit(text);
  EXPECT_TRUE(parsed) << text << ": " << parsed.reason;
  return parsed.unit;
}

BVQuantity readQuantity(std::string_view text) {
  BVQuantityParse parsed = parseQuantity(text);
  EXPECT_TRUE(parsed) << text << ": " << parsed.reason;
  return parsed.quantity;
}

}  // namespace borvale::testing
