#include "borvale/BVNumber.h"

#include <ostream>

namespace borvale::inline v1 {

std::ostream& operator<<(std::ostream& os, const BVNumber& value) {
  switch (value.kind()) {
    case BVNumber::Kind::absent: return os << "(absent)";
    case BVNumber::Kind::signedInteger: return os << value.signedIntegerValue();
    case BVNumber::Kind::unsignedInteger: return os << value.unsignedIntegerValue();
    case BVNumber::Kind::floatingPoint: return os << value.doubleValue();
    case BVNumber::Kind::decimal: break;
  }
  return os << value.decimalNumberValue();
}

}  // namespace borvale
