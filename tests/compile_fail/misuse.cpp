// Uses of the public API that must not compile, one per BORVALE_CASE; with
// no case the file must compile cleanly, which shows that each failure comes
// from its case alone. tests/CMakeLists.txt runs the compiler on it once per
// case and checks the diagnostic.
#include <borvale/Borvale.h>
#include <borvale/format.h>

#include <cstdint>
#include <string>

using namespace borvale;

[[maybe_unused]] static void uses() {
  // The typed conversion with what it takes: units of one category, and a
  // number of a type it accepts.
  BVNumber km = convert(1, BVLengthUnitMile, BVLengthUnitKilometre);
  km = convert(std::int8_t{1}, BVLengthUnitMile, BVLengthUnitKilometre);
  km = convert(2.5f, BVLengthUnitMile, BVLengthUnitKilometre);
  km = convert(BVDecimalNumber(3), BVAreaUnitAcre, BVAreaUnitHectare);
  km = convert(km, BVTemperatureUnitCelsius, BVTemperatureUnitKelvin);
  const std::string text = fmt::format("{:.5} {:>8.2f} {}", km.decimalValue(), km.decimalValue(), km);
  (void)text;

#if BORVALE_CASE == 1  // units of two categories
  convert(1, BVAreaUnitAcre, BVLengthUnitMile);
#elif BORVALE_CASE == 2  // a bool is no number
  convert(true, BVLengthUnitMile, BVLengthUnitKilometre);
#elif BORVALE_CASE == 3  // nor a character
  convert('A', BVLengthUnitMile, BVLengthUnitKilometre);
#elif BORVALE_CASE == 4  // an integer wider than 64 bits, for the typed conversion
  __extension__ __int128 wide = 1;
  convert(wide, BVLengthUnitMile, BVLengthUnitKilometre);
#elif BORVALE_CASE == 5  // … for a BVNumber
  __extension__ unsigned __int128 wide = 1;
  BVNumber number = wide;
  (void)number;
#elif BORVALE_CASE == 6  // … for a BVDecimalNumber, even explicitly
  __extension__ __int128 wide = 1;
  BVDecimalNumber number(wide);
  (void)number;
#elif BORVALE_CASE == 7  // a bare index is no unit
  convert(1, 11, 7);
#elif BORVALE_CASE == 8  // long double would lose digits
  convert(1.5L, BVLengthUnitMile, BVLengthUnitKilometre);
#elif BORVALE_CASE == 9  // format options for integers, checked when compiled
  (void)fmt::format("{:x}", km.decimalValue());
#endif
}
