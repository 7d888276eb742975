#include "borvale/BVCurrencyUnitConverter.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>
#include <string>

#include "borvale/BVCurrencyExchangeRates.h"
#include "core/internal/BVExactConversion.h"
#include "core/internal/BVLogWriter.h"
#include "core/internal/BVNameMatching.h"
#include "currency/BVCurrencyClass.h"
#include "currency/BVCurrencyNames.h"
#include "currency/BVRateStore.h"

namespace borvale::inline v1 {
namespace {

using internal::BVCurrencyNames;
using internal::BVCurrencyRow;

constexpr std::size_t kLookedUp = BVCurrencyUnitSDR;  // 0 to 51 have rates; SDR is the base

constexpr std::array<BVUnitDescription, std::size(BVCurrencyNames)> makeCatalogUnits() {
  std::array<BVUnitDescription, std::size(BVCurrencyNames)> units{};
  for (std::size_t unit = 0; unit < units.size(); ++unit)
    units[unit] = BVUnitDescription{unit, BVCurrencyNames[unit].id, BVCurrencyNames[unit].code, "", {}};
  return units;
}

constexpr auto kCatalogUnits = makeCatalogUnits();
constexpr BVUnitCatalog kCatalog{"currency", "money", kCatalogUnits};

using internal::BVFirstUse;

void initializeClass(BVFirstUse use = BVFirstUse::ordinary) { internal::initializeCurrencyClass(use); }

void logUnknown(std::size_t unit) {
  internal::writeLogLine("unknown currency: " + std::string(BVCurrencyNames[unit].name) + " (" + std::to_string(unit) + ")");
}

std::string describe(BVCurrencyUnit unit) {
  const BVCurrencyRow& row = BVCurrencyNames[static_cast<std::size_t>(unit)];
  return std::string(row.name) + " (" + std::string(row.code) + ")";
}

std::string unavailableMessage(BVCurrencyUnit unit, const std::string& reportDate) {
  if (reportDate.empty()) return "no exchange rate for " + describe(unit) + ": no exchange-rate report has been stored";
  return "no exchange rate for " + describe(unit) + " in the report of " + reportDate;
}

bool inTable(std::int64_t unit) noexcept { return unit >= 0 && unit <= BVCurrencyUnitSDR; }

}  // namespace

// The class initialisation, once per process: the empty store, then the first
// download in the background. std::call_once holds a concurrent first user
// until both are done. A first use that supplies rates starts no download,
// since its caller has them (and may be offline).
void internal::initializeCurrencyClass(BVFirstUse use) {
  static std::once_flag once;
  std::call_once(once, [use] {
    internal::createRateStore();
    if (use == BVFirstUse::ordinary) BVCurrencyFetcher::sharedCurrencyFetcher().fetchWithCompletionHandler();
  });
}

BVCurrencyRateUnavailableError::BVCurrencyRateUnavailableError(BVCurrencyUnit unit, std::string reportDate)
    : std::runtime_error(unavailableMessage(unit, reportDate)), unit_(unit), reportDate_(std::move(reportDate)) {}

BVCurrencyUnitConverter::BVCurrencyUnitConverter() { initializeClass(); }

BVNumber BVCurrencyUnitConverter::multiplierForUnit(std::uint64_t unit) {
  initializeClass();
  if (unit >= kLookedUp) return BVDecimalNumber::one();
  if (auto rate = internal::currentRates().rateForUnit(static_cast<std::int64_t>(unit))) return *rate;
  logUnknown(unit);
  return BVDecimalNumber::one();
}

// multiplierForUnit's decimal value, as the report wrote it. An instance
// exists, so the class is set up.
BVDecimalNumber BVCurrencyUnitConverter::classMultiplierForUnit(std::uint64_t unit) const {
  if (unit >= kLookedUp) return BVDecimalNumber::one();
  if (auto rate = internal::currentRates().decimalRateForUnit(static_cast<std::int64_t>(unit))) return *rate;
  logUnknown(unit);
  return BVDecimalNumber::one();
}

BVNumber BVCurrencyUnitConverter::convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                                std::uint64_t toUnit) const {
  BVCurrencyFetcher::sharedCurrencyFetcher().fetchInitialRatesAndWaitIfNecessary();
  if (fromUnit == toUnit) return number;
  // Both rates from one set, read once: never one report's rate with another's.
  const BVCurrencyExchangeRates& rates = internal::currentRates();
  std::optional<BVDecimalNumber> from = BVDecimalNumber::one(), to = BVDecimalNumber::one();
  if (fromUnit < kLookedUp && !(from = rates.decimalRateForUnit(static_cast<std::int64_t>(fromUnit))))
    logUnknown(fromUnit);
  if (toUnit < kLookedUp && !(to = rates.decimalRateForUnit(static_cast<std::int64_t>(toUnit)))) logUnknown(toUnit);
  if (!from || !to)
    throw BVCurrencyRateUnavailableError(static_cast<BVCurrencyUnit>(from ? toUnit : fromUnit), rates.reportDate());
  return internal::convertExactly(number.decimalValue(), internal::exactMultiplierOf(*from),
                                 internal::exactMultiplierOf(*to));
}

std::optional<std::string_view> BVCurrencyUnitConverter::nameOfCurrencyUnit(std::int64_t unit) {
  initializeClass();
  if (!inTable(unit)) return std::nullopt;
  return BVCurrencyNames[static_cast<std::size_t>(unit)].name;
}

std::optional<std::string_view> BVCurrencyUnitConverter::codeOfCurrencyUnit(std::int64_t unit) noexcept {
  if (!inTable(unit)) return std::nullopt;
  return BVCurrencyNames[static_cast<std::size_t>(unit)].code;
}

std::optional<BVCurrencyUnit> BVCurrencyUnitConverter::currencyUnitForCode(std::string_view code) noexcept {
  for (std::size_t unit = 0; unit < std::size(BVCurrencyNames); ++unit)
    if (internal::sameSymbol(code, BVCurrencyNames[unit].code, true)) return static_cast<BVCurrencyUnit>(unit);
  return std::nullopt;
}

std::optional<int> BVCurrencyUnitConverter::minorUnitOfCurrencyUnit(std::int64_t unit) noexcept {
  if (!inTable(unit) || BVCurrencyNames[static_cast<std::size_t>(unit)].minorUnit < 0) return std::nullopt;
  return BVCurrencyNames[static_cast<std::size_t>(unit)].minorUnit;
}

bool BVCurrencyUnitConverter::hasRateForUnit(std::int64_t unit) {
  initializeClass();
  if (unit < 0 || unit >= static_cast<std::int64_t>(kLookedUp)) return true;  // SDR, or converts as SDR
  return internal::currentRates().rateForUnit(unit).has_value();
}

std::string BVCurrencyUnitConverter::reportDate() {
  initializeClass();
  return internal::currentRates().reportDate();
}

std::optional<std::chrono::system_clock::time_point> BVCurrencyUnitConverter::ratesFetchedAt() {
  initializeClass();
  return internal::currentRates().fetchedAt();
}

std::optional<BVError> BVCurrencyUnitConverter::loadReportText(std::string_view text) {
  initializeClass(BVFirstUse::suppliedRates);
  return BVCurrencyFetcher::sharedCurrencyFetcher().loadReportText(text);
}

void BVCurrencyUnitConverter::refreshExchangeRates() const {
  BVCurrencyFetcher::sharedCurrencyFetcher().fetchWithCompletionHandler();
}

void BVCurrencyUnitConverter::refreshExchangeRatesWithCompletion(BVCompletionHandler handler) const {
  BVCurrencyFetcher::sharedCurrencyFetcher().fetchWithCompletionHandler(std::move(handler));
}

const BVUnitCatalog& BVCurrencyUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVCurrencyUnitConverter> currencyUnitConverter() {
  return std::make_unique<BVCurrencyUnitConverter>();
}

}  // namespace borvale
