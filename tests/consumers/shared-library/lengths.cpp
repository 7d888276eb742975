#include "lengths.h"

#include <borvale/Borvale.h>

std::string milesInKilometres(const std::string& miles) {
  using namespace borvale;
  return convert(BVDecimalNumber::decimalNumberWithString(miles), BVLengthUnitMile, BVLengthUnitKilometre)
      .decimalValue()
      .stringValue();
}
