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

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVError.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1 {

namespace internal {
class BVSerialQueue;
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
  void fetchInitialRatesAndWaitIfNecessary();

  /// Reads a report already at hand (a cached or saved copy) into the store
  /// exactly as a downloaded body would be, on the fetch queue, and returns
  /// when it is stored. The error (BVReportErrorDomain) when the bytes are not
  /// a whole report or are older than the report held; the store is then
  /// untouched. Must not be called from the fetch queue.
  std::optional<BVError> loadReportText(std::string_view bytes);

  /// True from the start of a download until its completion step. A handler
  /// that asks again is queued behind that step, so its own request finds
  /// the download over; but by the time it reads this, another request may
  /// already have started the next download.
  bool isFetching() const noexcept { return _currentlyFetching.load(std::memory_order_acquire); }

  /// The settings; setOptions changes them for the downloads that start
  /// after it (the tool's --timeout). Neither may be called from the fetch queue.
  Options options() const;
  void setOptions(Options options);  ///< See options().

  /// `url` without the user name and password it may carry, for messages:
  /// "https://user:secret@host/path" gives "https://host/path".
  static std::string urlWithoutCredentials(std::string_view url);

 private:
  void _onqueue_fetchCurrencies();
  void _onqueue_downloadEnded();
  void _onqueue_performCallbacks(const std::optional<BVError>& error);
  struct Download;
  void startDownloadThread();
  void _onqueue_completeDownload(Download& download);
  std::optional<BVError> _onqueue_storeReport(std::string_view bytes);

  bool _onqueue_ratesWanted() const;

  /// Written only on the fetch queue; atomic so that the wait can read it
  /// without a round trip through the queue.
  std::atomic<bool> _currentlyFetching{false};
  /// Requests submitted to the queue and not yet registered there: while one
  /// is on its way, the wait cannot tell from the flag alone.
  std::atomic<std::uint64_t> requestsOnTheWay_{0};
  std::unique_ptr<internal::BVSerialQueue> _fetchQueue;
  std::vector<BVCompletionHandler> _pendingHandlers;  ///< fetch queue only
  std::uint64_t downloadsStarted_ = 0;                ///< fetch queue only

  /// How many downloads have ended; the waits wait on it.
  std::mutex endedMutex_;
  std::condition_variable endedChanged_;
  std::uint64_t downloadsEnded_ = 0;  ///< under endedMutex_

  Options options_;  ///< fetch queue only, once constructed

  /// Download and handler threads still running; the destructor waits for them.
  struct Threads;
  std::shared_ptr<Threads> threads_;
};

}  // namespace borvale
