#include "units/BVExactFactor.h"

namespace borvale::inline v1::internal {

std::string BVExactFactor::text() const {
  std::string text = numerator_.str();
  const int k = piPower_ < 0 ? -piPower_ : piPower_;
  std::string pi = k == 0 ? "" : (k == 1 ? "\u03C0" : "\u03C0^" + std::to_string(k));
  if (piPower_ > 0) text = numerator_ == 1 ? pi : text + pi;
  if (denominator_ == 1 && piPower_ >= 0) return text;
  text += '/';
  text += denominator_ == 1 ? "" : denominator_.str();
  if (piPower_ < 0) text += pi;
  return text;
}

}  // namespace borvale::internal
