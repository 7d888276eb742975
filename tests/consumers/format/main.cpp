// Prints 1 mile in km through fmt: "1.609344 km = 1.61 km".
#include <borvale/BVConvert.h>
#include <borvale/format.h>

#include <fmt/format.h>

int main() {
  const auto km = borvale::convert(1, borvale::BVLengthUnitMile, borvale::BVLengthUnitKilometre).decimalValue();
  fmt::print("{} km = {:.2f} km\n", km, km);
}
