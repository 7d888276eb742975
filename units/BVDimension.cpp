#include "borvale/BVDimension.h"

#include <string_view>

namespace borvale::inline v1 {
namespace {

constexpr const char* kWords[BVDimension::kBases] = {
    "length", "mass", "time", "current", "temperature", "amount", "luminous-intensity", "angle", "information", "currency",
};

// The bases whose exponent has the sign `sign` (1 or -1), each with its
// power when that is not one, joined by "·"; `count` is how many there were.
std::string terms(const BVDimension& d, int sign, int& count) {
  std::string text;
  count = 0;
  for (std::size_t i = 0; i < BVDimension::kBases; ++i) {
    const int power = d.exponent(static_cast<BVBaseQuantity>(i)) * sign;
    if (power <= 0) continue;
    if (count++ > 0) text += "\u00B7";
    text += kWords[i];
    if (power > 1) (text += '^') += std::to_string(power);
  }
  return text;
}

}  // namespace

const char* BVDimension::word(BVBaseQuantity base) noexcept {
  const auto i = static_cast<std::size_t>(base);
  return i < kBases ? kWords[i] : "";
}

std::string BVDimension::words() const {
  if (isDimensionless()) return "dimensionless";
  int above = 0, below = 0;
  const std::string numerator = terms(*this, 1, above), denominator = terms(*this, -1, below);
  std::string text;
  text.reserve(numerator.size() + denominator.size() + 4);
  text.append(above == 0 ? std::string_view("1") : std::string_view(numerator));
  if (below == 0) return text;
  text.push_back('/');
  if (below > 1) text.push_back('(');
  text.append(denominator);
  if (below > 1) text.push_back(')');
  return text;
}

}  // namespace borvale
