#include "borvale/BVCurrencyUnitConverter.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVLog.h"
#include "currency/BVCurrencyNames.h"

namespace borvale {
namespace {

using internal::BVCurrencyNames;
using internal::BVCurrencyRow;

constexpr std::size_t kLookedUp = BVCurrencyUnitSDR;  // 0 to 51 have rates; SDR is the base

// The names the store watches for us, so that a conversion reads its two rates
// without a lock: each currency's name, then its spelling when that differs.
struct BVWatchedNames {
  std::array<std::string_view, 2 * kLookedUp> names{};
  std::size_t count = 0;
  std::array<std::size_t, kLookedUp> nameSlot{};
  std::array<std::size_t, kLookedUp> spellingSlot{};  // == nameSlot when the spellings agree
};

constexpr BVWatchedNames makeWatchedNames() {
  BVWatchedNames watched;
  for (std::size_t unit = 0; unit < kLookedUp; ++unit) {
    const BVCurrencyRow& row = BVCurrencyNames[unit];
    watched.nameSlot[unit] = watched.count;
    watched.names[watched.count++] = row.name;
    watched.spellingSlot[unit] = watched.nameSlot[unit];
    if (row.spelling != row.name) {
      watched.spellingSlot[unit] = watched.count;
      watched.names[watched.count++] = row.spelling;
    }
  }
  return watched;
}

constexpr BVWatchedNames kWatched = makeWatchedNames();

// A name watched twice would leave one of its slots unfilled.
constexpr bool watchedNamesDistinct() {
  for (std::size_t i = 0; i < kWatched.count; ++i)
    for (std::size_t j = i + 1; j < kWatched.count; ++j)
      if (kWatched.names[i] == kWatched.names[j]) return false;
  return true;
}
static_assert(watchedNamesDistinct());

constexpr std::array<BVUnitDescription, std::size(BVCurrencyNames)> makeCatalogUnits() {
  std::array<BVUnitDescription, std::size(BVCurrencyNames)> units{};
  for (std::size_t unit = 0; unit < units.size(); ++unit)
    units[unit] = BVUnitDescription{unit, BVCurrencyNames[unit].id, BVCurrencyNames[unit].code, "", {}};
  return units;
}

constexpr auto kCatalogUnits = makeCatalogUnits();
constexpr BVUnitCatalog kCatalog{"currency", "money", kCatalogUnits};

enum class BVFirstUse { ordinary, reportText };

// The class initialisation, once per process: the empty store, then the first
// download in the background. std::call_once holds a concurrent first user
// until both are done. A first use that hands over report text starts no
// download, since its caller supplies the rates (and may be offline).
void initializeClass(BVFirstUse use = BVFirstUse::ordinary) {
  static std::once_flag once;
  std::call_once(once, [use] {
    BVCurrencyExchangeRates::create(std::span<const std::string_view>(kWatched.names.data(), kWatched.count));
    if (use == BVFirstUse::ordinary) BVCurrencyFetcher::sharedCurrencyFetcher().fetchWithCompletionHandler();
  });
}

// The rate of currency `unit` (0 to 51): under its name, then today's
// spelling. Read through `read`, the store's double or its decimal value.
template <class Read>
auto storedRate(std::size_t unit, Read read) {
  using Rate = decltype(read(*BVCurrencyExchangeRates::shared(), std::size_t{0}));
  const BVCurrencyExchangeRates* store = BVCurrencyExchangeRates::shared();
  if (store == nullptr) return Rate();
  if (auto rate = read(*store, kWatched.nameSlot[unit])) return rate;
  if (kWatched.spellingSlot[unit] == kWatched.nameSlot[unit]) return Rate();
  return read(*store, kWatched.spellingSlot[unit]);
}

std::optional<double> storedRate(std::size_t unit) {
  return storedRate(unit, [](const BVCurrencyExchangeRates& store, std::size_t slot) { return store.watchedRate(slot); });
}

// The same rate's decimal value, which the store works out once per download
// (turning a double into its shortest digits costs more than the conversion).
std::optional<BVDecimalNumber> storedDecimalRate(std::size_t unit) {
  return storedRate(unit,
                    [](const BVCurrencyExchangeRates& store, std::size_t slot) { return store.watchedDecimalRate(slot); });
}

void logUnknown(std::size_t unit) {
  BVLog("unknown currency: " + std::string(BVCurrencyNames[unit].name) + " (" + std::to_string(unit) + ")");
}

bool inTable(std::int64_t unit) noexcept { return unit >= 0 && unit <= BVCurrencyUnitSDR; }

char asciiUpper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

BVCurrencyUnitConverter::BVCurrencyUnitConverter() { initializeClass(); }

BVNumber BVCurrencyUnitConverter::multiplierForUnit(std::uint64_t unit) {
  initializeClass();
  if (unit >= kLookedUp) return BVDecimalNumber::one();
  if (auto rate = storedRate(unit)) return *rate;
  logUnknown(unit);
  return BVDecimalNumber::one();
}

// multiplierForUnit's decimal value. An instance exists, so the class is set up.
BVDecimalNumber BVCurrencyUnitConverter::classMultiplierForUnit(std::uint64_t unit) const {
  if (unit >= kLookedUp) return BVDecimalNumber::one();
  if (auto rate = storedDecimalRate(unit)) return *rate;
  logUnknown(unit);
  return BVDecimalNumber::one();
}

BVNumber BVCurrencyUnitConverter::convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                                std::uint64_t toUnit) const {
  BVCurrencyFetcher::sharedCurrencyFetcher().fetchInitialRatesAndWaitIfNecessary();
  return BVUnitConverter::convertNumber(number, fromUnit, toUnit);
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
  for (std::size_t unit = 0; unit < std::size(BVCurrencyNames); ++unit) {
    const std::string_view candidate = BVCurrencyNames[unit].code;
    if (candidate.size() != code.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < code.size(); ++i) same = asciiUpper(code[i]) == candidate[i];
    if (same) return static_cast<BVCurrencyUnit>(unit);
  }
  return std::nullopt;
}

bool BVCurrencyUnitConverter::hasRateForUnit(std::int64_t unit) {
  initializeClass();
  if (unit == BVCurrencyUnitSDR) return true;
  if (!inTable(unit)) return false;
  return storedRate(static_cast<std::size_t>(unit)).has_value();
}

std::string BVCurrencyUnitConverter::reportDate() {
  initializeClass();
  const BVCurrencyExchangeRates* store = BVCurrencyExchangeRates::shared();
  return store ? store->reportDate() : std::string();
}

std::optional<std::chrono::system_clock::time_point> BVCurrencyUnitConverter::ratesFetchedAt() {
  initializeClass();
  const BVCurrencyExchangeRates* store = BVCurrencyExchangeRates::shared();
  return store ? store->fetchedAt() : std::nullopt;
}

std::optional<BVError> BVCurrencyUnitConverter::loadReportText(std::string_view text) {
  initializeClass(BVFirstUse::reportText);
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
