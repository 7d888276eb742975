/// @file
/// BVCurrencyRateSources: where the currency converter's rates come from, as
/// the borvale tool takes them. Opt-in: without it the converter downloads on
/// its first use and keeps nothing.
///
///   1. a download of the report; after one, the rates in force are kept in
///      the cache file (a checked copy, read back as the same rates);
///   2. when the download fails, or with `download` off: the kept rates;
///   3. when there are none: the dated report installed with Borvale.
///
/// Every fallback, and rates more than a month old, come with a warning that
/// names the date of the rates it leaves in force:
///
///     BVCurrencyRateSources::Options options;
///     options.download = false;                          // offline
///     options.warning = [](const BVRateWarning& w) { std::cerr << w.message << '\n'; };
///     const BVRateSourcesResult result = BVCurrencyRateSources(options).obtainRates();
///         // warning: "no kept exchange rates at ~/.cache/borvale/exchange-rates.cache;
///         //           using the rates shipped with borvale, from the report of
///         //           December 08, 2026, which may be out of date"
///     result.source                                       // BVRateSource::shippedReport
///     currencyUnitConverter()->convertNumber(100, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro);
///         // 85.748… : no download starts, the rates are in
///
/// A cache is read and written only in a folder of this user's that no one
/// else may write to; the files read (cache, shipped report, a report file)
/// must be regular files, so a FIFO or a device is refused, never waited on.
/// The rates go into the process-wide store (BVCurrencyExchangeRates), as a
/// download's do: a report older than the one held, undated, or dated in the
/// future is refused there and leaves the held rates in force.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "borvale/BVError.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1 {

/// Where the rates in force came from.
enum class BVRateSource {
  none,           ///< nowhere: there are no rates (see BVRateSourcesResult::failure)
  download,       ///< a download that has just succeeded
  cache,          ///< the rates kept from an earlier download
  alreadyHeld,    ///< rates the process held before (newer than what was offered)
  shippedReport,  ///< the report installed with Borvale
  reportFile,     ///< the file given to loadReportFile
};

/// What a warning is about.
enum class BVRateWarningKind {
  cacheIgnored,     ///< the kept rates could not be used: damaged, unreadable, an unsafe folder
  notRefreshed,     ///< the download failed; older rates serve
  olderDownload,    ///< the download gave a report older than the rates held, which stay
  shippedReport,    ///< the shipped report serves, which may be out of date
  notKept,          ///< the downloaded rates could not be written to the cache
  staleRates,       ///< the rates in force are more than a month old
};

/// One warning: a one-line message ("rates are from the report of December
/// 08, 2026 and could not be refreshed: Couldn't connect to server") and the
/// date of the rates in force when it was given, which the message names
/// (empty, and not named, while there are none yet: a cache ignored first).
struct BVRateWarning {
  BVRateWarningKind kind;  ///< What it is about.
  std::string message;     ///< One line, no line end.
  std::string reportDate;  ///< The date of the rates in force then ("December 08, 2026").
};

/// What obtainRates or loadReportFile did.
struct BVRateSourcesResult {
  BVRateSource source = BVRateSource::none;  ///< where the rates in force came from
  std::string reportDate;                    ///< their date ("December 08, 2026"); empty with none
  /// Why there are no rates, when source is none: "cannot download the
  /// exchange rates from https://…: Couldn't connect to server".
  std::string failure;
  std::optional<BVError> downloadError;  ///< why a download tried failed, if one did
  explicit operator bool() const noexcept { return source != BVRateSource::none; }  ///< Rates are in.
};

/// A stage of a download worth showing to a person waiting for it.
enum class BVDownloadProgress {
  slow,   ///< still running after a second: say so
  ended,  ///< a slow download has ended (only after `slow`)
};

/// The policy: download, else the kept rates, else the shipped report.
class BORVALE_EXPORT BVCurrencyRateSources {
 public:
  /// Where the rates may come from, and who hears of it.
  struct Options {
    /// Try a download first; false: offline, the kept rates else the shipped report.
    bool download = true;
    /// The cache file; empty keeps nothing and reads nothing.
    std::string cachePath = defaultCachePath();
    /// The report of last resort; empty for none.
    std::string shippedReportPath = BVCurrencyRateSources::shippedReportPath();
    /// Limits the download (and every wait for it) to this long, instead of
    /// the shared fetcher's 60 s; set for the downloads that follow.
    std::optional<std::chrono::milliseconds> downloadTimeout;
    /// Gets every warning; empty: each goes to the library's log (BVLog.h).
    std::function<void(const BVRateWarning& warning)> warning;
    /// Told when a download is slow and when it then ends, with the address
    /// it reads (without credentials); may be empty.
    std::function<void(BVDownloadProgress stage, std::string_view address)> progress;
  };

  BVCurrencyRateSources();                          ///< The default options.
  explicit BVCurrencyRateSources(Options options);  ///< See Options.

  /// Puts rates into the store as the options say (above) and returns where
  /// they came from, or why there are none. Never throws for what it reads;
  /// blocks for the download, at most its time-out and a few seconds more.
  BVRateSourcesResult obtainRates() const;

  /// Puts the rates of the report in `path` (a regular file of at most 4 MiB,
  /// in the report's format) into the store, with no download and no cache.
  BVRateSourcesResult loadReportFile(const std::string& path) const;

  /// "$XDG_CACHE_HOME/borvale/exchange-rates.cache" (an absolute
  /// XDG_CACHE_HOME), else "$HOME/.cache/borvale/exchange-rates.cache";
  /// empty when neither is set.
  static std::string defaultCachePath();
  /// The shipped report: BVDataDirectory() + "/exchange-rates.tsv".
  static std::string shippedReportPath();

  const Options& options() const noexcept { return options_; }  ///< As constructed.

 private:
  Options options_;
};

/// The folder Borvale's data is installed in, PREFIX/share/borvale, which
/// holds the shipped report. Found from the shared library's own place, or
/// from the program's (a program installed beside the static library), else
/// the prefix Borvale was built for. CMake gives the same folder as
/// Borvale_DATA_DIR, pkg-config as `pkg-config --variable=pkgdatadir borvale`.
BORVALE_EXPORT std::string BVDataDirectory();

}  // namespace borvale
