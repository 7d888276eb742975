// A small program that uses an installed Borvale: converts a length and a
// temperature, exactly, and prints the results.
//
//   $ ./convert
//   1 mile = 1.609344 km
//   100 °C = 212 °F
#include <borvale/Borvale.h>

#include <iostream>

int main() {
  using namespace borvale;

  const BVNumber km = lengthUnitConverter()->convertNumber(1, BVLengthUnitMile, BVLengthUnitKilometre);
  std::cout << "1 mile = " << km.decimalValue() << " km\n";

  const BVNumber fahrenheit =
      temperatureUnitConverter()->convertNumber(100, BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit);
  std::cout << "100 °C = " << fahrenheit.decimalValue() << " °F\n";
  return 0;
}
