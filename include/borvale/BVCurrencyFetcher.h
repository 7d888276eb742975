/// @file
/// BVCurrencyFetcher: downloads the IMF's exchange-rate report ("SDRs per
/// currency unit") and parses it into the process-wide rate store. Concurrent
/// requests share one download, and every completion handler is called exactly
/// once with that download's outcome: no error, or a BVError.
///
///     auto& fetcher = BVCurrencyFetcher::sharedCurrencyFetcher();
///     fetcher.fetchWithCompletionHandler([](const std::optional<BVError>& error) {
///       if (error) std::cerr << error->localizedDescription() << '\n';
///     });
///     fetcher.fetchInitialRatesAndWaitIfNecessary();   // blocks until rates are in
///
/// The shared fetcher downloads from the built-in address, or from the
/// environment variable BORVALE_EXCHANGE_RATES_URL read when it is created.
/// Handlers of one download run in registration order on one thread of their
/// own; a handler may block (even wait for the next download) without holding
/// up other downloads' handlers, or any wait: waits end when the download
/// ends, not when its handlers have run.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "borvale/BVError.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1 {

namespace internal {
class BVCurrencyFetcherImpl;
}

/// Called once with a download's outcome: no error, or why it failed.
using BVCompletionHandler = std::function<void(const std::optional<BVError>& error)>;

/// Downloads the exchange-rate report into the rate store.
class BORVALE_EXPORT BVCurrencyFetcher {
 public:
  /// The report's address, unless BORVALE_EXCHANGE_RATES_URL replaces it.
  static constexpr const char* kDefaultURL = "https://www.imf.org/external/np/fin/data/rms_five.aspx?tsvflag=Y";

  /// How a fetcher downloads. The shared fetcher uses the defaults; tests and
  /// mirrors construct their own with another address or shorter time-outs.
  struct Options {
    std::string url = kDefaultURL;                      ///< Where the report is.
    std::chrono::milliseconds connectTimeout{15'000};   ///< Until the connection stands.
    std::chrono::milliseconds transferTimeout{60'000};  ///< For the whole download.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;         ///< A longer body fails the download.
    long maxRedirects = 5;                              ///< More fail the download.
    /// Redirects go to https only. A local test server that redirects to
    /// itself over http sets this; file:// and every other scheme stay refused.
    bool allowPlainHTTPRedirects = false;
  };

  /// The process-wide fetcher, created on the first call and never destroyed.
  static BVCurrencyFetcher& sharedCurrencyFetcher();

  explicit BVCurrencyFetcher(Options options);  ///< A fetcher of its own, as `options` say.
  explicit BVCurrencyFetcher(std::string url);  ///< A fetcher of its own from `url`, with default options.
  /// Waits for a running download and its handlers to finish; so it must not
  /// run inside one of this fetcher's own handlers.
  ~BVCurrencyFetcher();
  BVCurrencyFetcher(const BVCurrencyFetcher&) = delete;
  BVCurrencyFetcher& operator=(const BVCurrencyFetcher&) = delete;

  /// Returns at once. The handler (may be empty) joins the running download,
  /// or a new download starts if none is running.
  void fetchWithCompletionHandler(BVCompletionHandler handler = nullptr);

  /// Blocks until no download is running and rates are stored, or until the
  /// download it joined or started has ended (successfully or not): when that
  /// download's rates are stored, whatever its handlers are doing. A request
  /// this thread made before (fetchWithCompletionHandler) counts as running
  /// from the moment it was made. Returns at once, without touching the fetch
  /// queue, when rates are stored, no download runs and no request is on its
  /// way. Must not be called from the fetch queue.
  ///
  /// A download ends within its transfer time-out (Options), so the wait
  /// does too; should one ever outlive it by ten seconds, the wait gives up
  /// on it, logs a line and returns with the rates held.
  void fetchInitialRatesAndWaitIfNecessary();

  /// Reads a report already at hand (a cached or saved copy) into the store
  /// exactly as a downloaded body would be, on the fetch queue, and returns
  /// when it is stored. The error (BVReportErrorDomain) when the bytes are not
  /// a whole report, are undated, dated in the future or older than the
  /// report held; the store is then untouched. Must not be called from the
  /// fetch queue.
  std::optional<BVError> loadReportText(std::string_view bytes);

  /// True from the start of a download until its completion step. A handler
  /// that asks again is queued behind that step, so its own request finds
  /// the download over; but by the time it reads this, another request may
  /// already have started the next download.
  bool isFetching() const noexcept;

  /// The settings; setOptions changes them for the downloads that start
  /// after it (the tool's --timeout). Neither may be called from the fetch queue.
  Options options() const;
  void setOptions(Options options);  ///< See options().

 private:
  std::unique_ptr<internal::BVCurrencyFetcherImpl> impl_;
};

}  // namespace borvale
