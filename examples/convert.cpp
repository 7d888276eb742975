// A small program that uses an installed Borvale: converts a length and a
// temperature, exactly, then tries one currency conversion, which needs the
// exchange rates downloaded first and must cope with a failed download.
//
//   $ ./convert
//   1 mile = 1.609344 km
//   100 °C = 212 °F
//   10 EUR = 11.661997980078… USD          (or, offline:)
//   currency: no exchange rates (Couldn't connect to server); skipped
//
// BORVALE_EXCHANGE_RATES_URL replaces the report's address, e.g. with a mirror.
#include <borvale/Borvale.h>

#include <future>
#include <iostream>
#include <memory>
#include <optional>

int main() {
  using namespace borvale;

  // Typed: the units' enumeration chooses the category.
  const BVNumber km = convert(1, BVLengthUnitMile, BVLengthUnitKilometre);
  std::cout << "1 mile = " << km.decimalValue() << " km\n";

  // By index, through the category's converter.
  const BVNumber fahrenheit =
      temperatureUnitConverter()->convertNumber(100, BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit);
  std::cout << "100 °C = " << fahrenheit.decimalValue() << " °F\n";

  // Wait for a download's outcome: the handler runs once, on a thread of the
  // library's, so it hands the outcome over through a promise it co-owns.
  auto currency = currencyUnitConverter();
  auto outcome = std::make_shared<std::promise<std::optional<BVError>>>();
  std::future<std::optional<BVError>> done = outcome->get_future();
  currency->refreshExchangeRatesWithCompletion(
      [outcome](const std::optional<BVError>& error) { outcome->set_value(error); });
  const std::optional<BVError> error = done.get();

  if (error) {
    std::cout << "currency: no exchange rates (" << error->localizedDescription() << "); skipped\n";
  } else if (!BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitEuro) ||
             !BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitUSDollar)) {
    std::cout << "currency: the report has no rate for EUR or USD; skipped\n";
  } else {
    const BVNumber dollars = currency->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar);
    std::cout << "10 EUR = " << dollars.decimalValue() << " USD\n";
  }
  return 0;
}
