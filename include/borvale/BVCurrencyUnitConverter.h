/// @file
/// Currency, in SDR (the IMF's special drawing right). A currency's multiplier
/// is its rate in the exchange-rate report, the value of one unit in SDR, which
/// the library downloads on the first use of this class and on every refresh.
///
///     auto currency = borvale::currencyUnitConverter();   // starts the first download
///     currency->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar);
///         // waits for the download, then 10 × 0.856786 ÷ 0.734682 = 11.661997980078…
///     BVCurrencyUnitConverter::nameOfCurrencyUnit(BVCurrencyUnitUSDollar)  // "U.S. Dollar"
///     BVCurrencyUnitConverter::codeOfCurrencyUnit(BVCurrencyUnitUSDollar)  // "USD"
///
/// Each currency has the name of the 2012 edition of the report ("U.S. Dollar")
/// and the spelling of today's edition ("U.S. dollar"); a currency's rate
/// comes from the newest report that lists it under either.
///
/// A conversion blocks its thread until rates are stored and no download runs
/// (possibly for a whole download); any thread may convert, also a completion
/// handler. A conversion never makes up a rate: when either currency has none
/// once the wait is over, it writes "unknown currency: Euro (0)" to the log
/// (BVLog.h) and throws BVCurrencyRateUnavailableError.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "borvale/BVCurrencyFetcher.h"
#include "borvale/BVError.h"
#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Signed, unlike most unit enumerations; indices outside 0 to 52 convert as SDR.
/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVCurrencyUnit : std::int64_t {
  BVCurrencyUnitEuro = 0,
  BVCurrencyUnitJapaneseYen = 1,
  BVCurrencyUnitUKPoundSterling = 2,
  BVCurrencyUnitUSDollar = 3,
  BVCurrencyUnitAlgerianDinar = 4,
  BVCurrencyUnitArgentinePeso = 5,
  BVCurrencyUnitAustralianDollar = 6,
  BVCurrencyUnitBahrainDinar = 7,
  BVCurrencyUnitBotswanaPula = 8,
  BVCurrencyUnitBrazilianReal = 9,
  BVCurrencyUnitBruneiDollar = 10,
  BVCurrencyUnitCanadianDollar = 11,
  BVCurrencyUnitChileanPeso = 12,
  BVCurrencyUnitChineseYuan = 13,
  BVCurrencyUnitColombianPeso = 14,
  BVCurrencyUnitCzechKoruna = 15,
  BVCurrencyUnitDanishKrone = 16,
  BVCurrencyUnitHungarianForint = 17,
  BVCurrencyUnitIcelandicKrona = 18,
  BVCurrencyUnitIndianRupee = 19,
  BVCurrencyUnitIndonesianRupiah = 20,
  BVCurrencyUnitIranianRial = 21,
  BVCurrencyUnitIsraeliNewSheqel = 22,
  BVCurrencyUnitKazakhstaniTenge = 23,
  BVCurrencyUnitKoreanWon = 24,
  BVCurrencyUnitKuwaitiDinar = 25,
  BVCurrencyUnitLibyanDinar = 26,
  BVCurrencyUnitMalaysianRinggit = 27,
  BVCurrencyUnitMauritianRupee = 28,
  BVCurrencyUnitMexicanPeso = 29,
  BVCurrencyUnitNepaleseRupee = 30,
  BVCurrencyUnitNewZealandDollar = 31,
  BVCurrencyUnitNorwegianKrone = 32,
  BVCurrencyUnitRialOmani = 33,
  BVCurrencyUnitPakistaniRupee = 34,
  BVCurrencyUnitNuevoSol = 35,
  BVCurrencyUnitPhilippinePeso = 36,
  BVCurrencyUnitPolishZloty = 37,
  BVCurrencyUnitQatarRiyal = 38,
  BVCurrencyUnitRussianRuble = 39,
  BVCurrencyUnitSaudiArabianRiyal = 40,
  BVCurrencyUnitSingaporeDollar = 41,
  BVCurrencyUnitSouthAfricanRand = 42,
  BVCurrencyUnitSriLankaRupee = 43,
  BVCurrencyUnitSwedishKrona = 44,
  BVCurrencyUnitSwissFranc = 45,
  BVCurrencyUnitThaiBaht = 46,
  BVCurrencyUnitTrinidadAndTobagoDollar = 47,
  BVCurrencyUnitTunisianDinar = 48,
  BVCurrencyUnitUAEDirham = 49,
  BVCurrencyUnitPesoUruguayo = 50,
  BVCurrencyUnitBolivarFuerte = 51,
  BVCurrencyUnitSDR = 52,  ///< base unit
};

/// A currency conversion for which one of the two currencies has no rate:
/// none of the reports stored so far gives one (or none has been stored).
///
///     what()          "no exchange rate for Iranian Rial (IRR) in the report of
///                     December 08, 2026"
///     unit()          BVCurrencyUnitIranianRial
///     reportDate()    "December 08, 2026"; empty when no report has been stored
class BORVALE_EXPORT BVCurrencyRateUnavailableError : public std::runtime_error {
 public:
  BVCurrencyRateUnavailableError(BVCurrencyUnit unit, std::string reportDate);  ///< See the class.
  BVCurrencyUnit unit() const noexcept { return unit_; }  ///< The currency without a rate.
  const std::string& reportDate() const noexcept { return reportDate_; }  ///< See the class.

 private:
  BVCurrencyUnit unit_;
  std::string reportDate_;
};

/// The first use of the class (creating a converter, or any class-level
/// operation below except the pure table lookups) creates the empty rate store
/// and starts the first download in the background, once per process;
/// a second thread using the class meanwhile is held until that has been done.
class BORVALE_EXPORT BVCurrencyUnitConverter : public BVUnitConverter {
 public:
  BVCurrencyUnitConverter();

  /// The stored rate of currency 0 to 51 as a double. Without a rate: the
  /// decimal one and the log line "unknown currency: <name> (<index>)". SDR
  /// (52) and every greater index: the decimal one, without a lookup or a log
  /// line. Never waits.
  static BVNumber multiplierForUnit(std::uint64_t unit);

  /// Waits until rates are stored and no download runs (starting a download
  /// when the store is empty, and waiting for a refresh this thread asked for
  /// just before), then converts: equal units hand `number` back untouched,
  /// after the wait; otherwise decimal(number) × rate(from) ÷ rate(to), both
  /// rates read from one BVCurrencyExchangeRates set, each as the report wrote
  /// it. Indices outside 0 to 52 convert as SDR. Throws
  /// BVCurrencyRateUnavailableError (after logging, source first) when a
  /// currency has no rate once the wait is over, and the decimal errors.
  BVNumber convertNumber(const BVNumber& number, std::uint64_t fromUnit, std::uint64_t toUnit) const override;

  /// "Euro" for 0 … "SDR" for 52; nullopt for any other index, negative ones too.
  static std::optional<std::string_view> nameOfCurrencyUnit(std::int64_t unit);

  /// Pure table lookups, like unitCatalog(): they start nothing.
  /// ISO 4217 code: "EUR" for 0 … "XDR" for 52; nullopt outside 0 to 52.
  static std::optional<std::string_view> codeOfCurrencyUnit(std::int64_t unit) noexcept;
  /// ISO 4217's minor unit, the decimals an amount is written with: 2 for
  /// EUR, 0 for JPY, 3 for KWD; nullopt for the SDR (it has none) and
  /// outside 0 to 52.
  static std::optional<int> minorUnitOfCurrencyUnit(std::int64_t unit) noexcept;
  /// The unit whose code is `code`, in any case ("usd", "USD"); nullopt when none.
  static std::optional<BVCurrencyUnit> currencyUnitForCode(std::string_view code) noexcept;

  /// Whether a conversion from or to `unit` would find its rate right now:
  /// true for a currency with a stored rate, for SDR and for the indices
  /// outside 0 to 52 (which convert as SDR). Neither waits nor logs.
  static bool hasRateForUnit(std::int64_t unit);
  /// The first date of the header line of the last report stored, as it
  /// stands there ("December 08, 2026"); empty before the first report.
  static std::string reportDate();
  /// When the last report was stored; nullopt before the first.
  static std::optional<std::chrono::system_clock::time_point> ratesFetchedAt();

  /// Parses `text` as an exchange-rate report into the rate store, by the same
  /// code as a download, and returns when it is stored: nullopt, or the
  /// BVReportErrorDomain error saying why the text is not a whole report, is
  /// undated, dated in the future or older than the report held (the store is
  /// then unchanged). When
  /// this is the first use of the class, no download is started: the caller
  /// has supplied the rates (a cached report, a file).
  static std::optional<BVError> loadReportText(std::string_view text);

  /// Start a download unless one is running; return at once. The handler is
  /// called once, on a thread of the fetcher's, with that download's outcome.
  void refreshExchangeRates() const;
  void refreshExchangeRatesWithCompletion(BVCompletionHandler handler) const;  ///< See refreshExchangeRates().

  /// Identifiers ("u.s.-dollar") and ISO codes ("USD") of the 53 currencies.
  /// Data only: using the catalog starts no download.
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override;
};

/// A new converter on every call; the first use of the class starts the first
/// download (see above).
BORVALE_EXPORT std::unique_ptr<BVCurrencyUnitConverter> currencyUnitConverter();

}  // namespace borvale
