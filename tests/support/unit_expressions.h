// Units and quantities read for a test: the test fails, saying why, where
// the text does not read.
//
//   const BVUnitExpression speed = readUnit("km/h");
//   const BVQuantity third = readQuantity("1/3 ft");
#pragma once

#include <string_view>

#include "borvale/BVQuantity.h"
#include "borvale/BVUnitExpression.h"

namespace borvale::testing {

BVUnitExpression readUnit(std::string_view text);
BVQuantity readQuantity(std::string_view text);

}  // namespace borvale::testing
