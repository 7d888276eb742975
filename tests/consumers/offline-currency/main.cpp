// 100 USD in EUR with no network: the rates shipped with Borvale.
//   $ ./offline_currency
//   warning: no kept exchange rates; using the rates shipped with borvale, from the report of …
//   100 USD = 85.748600000466861036478187085223147904 EUR
#include <borvale/Borvale.h>

#include <iostream>

int main() {
  using namespace borvale;
  BVCurrencyRateSources::Options options;
  options.download = false;   // offline
  options.cachePath = "";     // keep nothing, read nothing kept
  options.shippedReportPath = BORVALE_DATA_DIR "/exchange-rates.tsv";
  options.warning = [](const BVRateWarning& warning) { std::cerr << "warning: " << warning.message << '\n'; };
  const BVRateSourcesResult rates = BVCurrencyRateSources(options).obtainRates();
  if (!rates) {
    std::cerr << "no rates: " << rates.failure << '\n';
    return 1;
  }
  const BVNumber euros = currencyUnitConverter()->convertNumber(100, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro);
  std::cout << "100 USD = " << euros.decimalValue() << " EUR\n";
  return 0;
}
