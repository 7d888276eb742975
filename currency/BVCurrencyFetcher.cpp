#include "borvale/BVCurrencyFetcher.h"

#include <curl/curl.h>

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <semaphore>
#include <system_error>
#include <thread>
#include <utility>

#include "borvale/BVLog.h"
#include "borvale/BVVersion.h"
#include "currency/BVRateStore.h"
#include "currency/BVReportParser.h"
#include "currency/BVSerialQueue.h"

namespace borvale::inline v1 {

namespace {

constexpr const char* kUserAgent = "Borvale/" BORVALE_VERSION;

// libcurl's global set-up is not thread-safe, so it runs once, before the
// first fetcher starts any thread of its own.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info || !(info->features & CURL_VERSION_ASYNCHDNS))
      BVLog("libcurl resolves host names synchronously: download time-outs do not cover name lookup");
  });
}

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

BVError transportError(long code, std::string description) {
  return BVError(BVTransportErrorDomain, code, {{BVLocalizedDescriptionKey, std::any(std::move(description))}});
}

BVError reportError(std::string problem) {
  return BVError(BVReportErrorDomain, BVReportErrorNotAReport, {{BVLocalizedDescriptionKey, std::any(std::move(problem))}});
}

}  // namespace

// Threads the fetcher started and has not seen end. Shared with each thread
// so that a thread's last touch (the count going down) never outlives it.
struct BVCurrencyFetcher::Threads {
  std::mutex mutex;
  std::condition_variable ended;
  int running = 0;  // under mutex

  void started() {
    std::lock_guard lock(mutex);
    ++running;
  }
  void finished() {
    std::lock_guard lock(mutex);
    --running;
    ended.notify_all();
  }
  void waitAll() {
    std::unique_lock lock(mutex);
    ended.wait(lock, [this] { return running == 0; });
  }
  int count() {
    std::lock_guard lock(mutex);
    return running;
  }
};

// What one download brought back, handed from its thread to the fetch queue.
struct BVCurrencyFetcher::Download {
  std::optional<BVError> error;  // a transport error
  BVHTTPResponse response;
  std::string body;
};

namespace {

struct Transfer {
  std::string* body;
  std::vector<std::pair<std::string, std::string>>* headers;
  std::size_t limit;
  bool overLimit = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  std::size_t bytes = size * count;
  if (transfer->body->size() + bytes > transfer->limit) {
    transfer->overLimit = true;
    return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
  }
  transfer->body->append(data, bytes);
  return bytes;
}

std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Each response of a redirect chain starts anew; only the last one's headers are kept.
  if (line.substr(0, 5) == "HTTP/") {
    transfer->headers->clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    transfer->headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * count;
}

void setProtocols(CURL* curl, bool allowPlainHTTPRedirects) {
  const char* redirects = allowPlainHTTPRedirects ? "http,https" : "https";
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85.0 added the string forms
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirects);
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(allowPlainHTTPRedirects ? (CURLPROTO_HTTP | CURLPROTO_HTTPS) : CURLPROTO_HTTPS));
  (void)redirects;
#endif
}

// Runs one download to its end on the calling thread.
void download(const BVCurrencyFetcher::Options& options, std::optional<BVError>& error, BVHTTPResponse& response,
              std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = transportError(CURLE_FAILED_INIT, "libcurl could not start a download");
    return;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Transfer transfer{&body, &response.headers, options.maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  setProtocols(curl, options.allowPlainHTTPRedirects);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* finalURL = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &finalURL);
  response.statusCode = status;
  response.url = finalURL ? finalURL : options.url;

  if (code != CURLE_OK) {
    std::string description;
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      description = "response body exceeds " + sizeText(options.maxBodyBytes);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status <= 399) {
      // libcurl says only "Unsupported protocol": say that it was a redirect, and where to.
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      std::string target = location ? location : "";
      for (const auto& [name, value] : response.headers)
        if (target.empty() && (name == "Location" || name == "location")) target = value;
      description = "the server redirected to " + BVCurrencyFetcher::urlWithoutCredentials(target) +
                    ", which is not followed: redirects are followed to " +
                    (options.allowPlainHTTPRedirects ? "http and https" : "https") + " only";
    } else {
      description = curl_easy_strerror(code);
      if (errorBuffer[0] != '\0') description += std::string(": ") + errorBuffer;
    }
    error = transportError(code, std::move(description));
    body.clear();
  }
  curl_easy_cleanup(curl);
}

}  // namespace

BVCurrencyFetcher& BVCurrencyFetcher::sharedCurrencyFetcher() {
  static BVCurrencyFetcher* const shared = [] {
    Options options;
    if (const char* url = std::getenv("BORVALE_EXCHANGE_RATES_URL"); url && *url) options.url = url;
    return new BVCurrencyFetcher(std::move(options));
  }();
  return *shared;
}

BVCurrencyFetcher::BVCurrencyFetcher(Options options)
    : options_(std::move(options)), threads_(std::make_shared<Threads>()) {
  initialiseCurlOnce();
  _fetchQueue = std::make_unique<internal::BVSerialQueue>("org.borvale.currencyFetcher");
}

BVCurrencyFetcher::BVCurrencyFetcher(std::string url) : BVCurrencyFetcher(Options{.url = std::move(url)}) {}

BVCurrencyFetcher::~BVCurrencyFetcher() {
  // A handler may start another download while we wait, so wait until the
  // queue itself sees no download and no thread of ours running.
  for (;;) {
    threads_->waitAll();
    bool idle = false;
    _fetchQueue->sync([&] { idle = !_currentlyFetching.load(std::memory_order_relaxed) && threads_->count() == 0; });
    if (idle) break;
  }
  _fetchQueue.reset();
}

void BVCurrencyFetcher::fetchWithCompletionHandler(BVCompletionHandler handler) {
  requestsOnTheWay_.fetch_add(1, std::memory_order_relaxed);
  _fetchQueue->async([this, handler = std::move(handler)]() mutable {
    if (handler) _pendingHandlers.push_back(std::move(handler));
    if (!_currentlyFetching.load(std::memory_order_relaxed)) _onqueue_fetchCurrencies();
    // After the flag is up: a wait that sees no request on its way sees the download.
    requestsOnTheWay_.fetch_sub(1, std::memory_order_release);
  });
}

bool BVCurrencyFetcher::_onqueue_ratesWanted() const {
  return _currentlyFetching.load(std::memory_order_relaxed) || internal::currentRates().count() == 0;
}

void BVCurrencyFetcher::fetchInitialRatesAndWaitIfNecessary() {
  // Rates in, no download running and no request on its way: go on without
  // a round trip through the queue, so that conversions on many threads
  // never meet in one place.
  if (requestsOnTheWay_.load(std::memory_order_acquire) == 0 && !_currentlyFetching.load(std::memory_order_acquire) &&
      internal::currentRates().count() > 0)
    return;
  // The check step runs behind every request submitted before it; it joins
  // the running download or starts one, with no gap in which that could end.
  std::optional<std::uint64_t> download;
  _fetchQueue->sync([&] {
    if (!_onqueue_ratesWanted()) return;
    if (!_currentlyFetching.load(std::memory_order_relaxed)) _onqueue_fetchCurrencies();
    download = downloadsStarted_;
  });
  if (!download) return;
  // The completion step counts the download as ended once its rates are
  // stored, before its handlers run: a handler that blocks holds up no wait.
  std::unique_lock lock(endedMutex_);
  endedChanged_.wait(lock, [&] { return downloadsEnded_ >= *download; });
}

BVCurrencyFetcher::Options BVCurrencyFetcher::options() const {
  Options copy;
  _fetchQueue->sync([&] { copy = options_; });
  return copy;
}

void BVCurrencyFetcher::setOptions(Options options) {
  _fetchQueue->sync([&] { options_ = std::move(options); });
}

std::string BVCurrencyFetcher::urlWithoutCredentials(std::string_view url) {
  // scheme://[user[:password]@]host…: the user information ends at the last
  // '@' before the path.
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const std::size_t authority = scheme + 3;
  const std::size_t path = std::min(url.find_first_of("/?#", authority), url.size());
  const std::size_t at = url.substr(authority, path - authority).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, authority)) + std::string(url.substr(authority + at + 1));
}

std::optional<BVError> BVCurrencyFetcher::loadReportText(std::string_view bytes) {
  std::optional<BVError> error;
  _fetchQueue->sync([&] { error = _onqueue_storeReport(bytes); });
  return error;
}

void BVCurrencyFetcher::_onqueue_fetchCurrencies() {
  _currentlyFetching.store(true, std::memory_order_release);
  ++downloadsStarted_;
  threads_->started();
  // The download thread only hands its outcome to the queue; the fetcher
  // outlives it because the destructor waits for every thread it counts.
  try {
    startDownloadThread();
  } catch (const std::system_error& e) {
    // No thread to be had: this download ends at once, as a failure.
    threads_->finished();
    Download failed;
    failed.error = transportError(CURLE_FAILED_INIT, std::string("could not start a download: ") + e.what());
    _onqueue_completeDownload(failed);
  }
}


void BVCurrencyFetcher::startDownloadThread() {
  std::thread([this, threads = threads_, options = options_] {
    auto outcome = std::make_shared<Download>();
    try {
      download(options, outcome->error, outcome->response, outcome->body);
    } catch (const std::exception& e) {
      outcome->error = transportError(CURLE_OUT_OF_MEMORY, e.what());
      outcome->body.clear();
    }
    _fetchQueue->async([this, outcome] { _onqueue_completeDownload(*outcome); });
    threads->finished();
  }).detach();
}

void BVCurrencyFetcher::_onqueue_completeDownload(Download& download) {
  // One queue step: storing the rates, leaving the fetching state, ending
  // the waits and handing the handlers over happen with no other step
  // between them, so a handler's own request finds the download over.
  std::optional<BVError> outcome;
  if (download.error) {
    outcome = std::move(download.error);
  } else if (download.response.statusCode < 200 || download.response.statusCode > 299) {
    long status = download.response.statusCode;
    outcome = BVError(BVHTTPErrorDomain, status, {{BVHTTPResponseKey, std::any(std::move(download.response))}});
  } else {
    outcome = _onqueue_storeReport(download.body);
  }
  _currentlyFetching.store(false, std::memory_order_release);
  _onqueue_downloadEnded();
  _onqueue_performCallbacks(outcome);
}

void BVCurrencyFetcher::_onqueue_downloadEnded() {
  {
    std::lock_guard lock(endedMutex_);
    downloadsEnded_ = downloadsStarted_;
  }
  endedChanged_.notify_all();
}

std::optional<BVError> BVCurrencyFetcher::_onqueue_storeReport(std::string_view bytes) {
  // A report is taken whole or not at all: an error page sent with a success
  // status, a body cut off or damaged on the way, a table without a usable
  // rate would all leave the store worse than it was.
  const internal::ParsedReport report = internal::parseExchangeRateReport(bytes);
  if (report.problem) return reportError(*report.problem);
  return internal::publishReport(report);
}

void BVCurrencyFetcher::_onqueue_performCallbacks(const std::optional<BVError>& error) {
  std::vector<BVCompletionHandler> batch;
  batch.swap(_pendingHandlers);
  if (batch.empty()) return;
  // Each batch gets a thread of its own: a handler may block waiting for the
  // next download, which must never keep a later batch from running.
  threads_->started();
  std::thread([batch = std::move(batch), error, threads = threads_]() mutable {
    for (const auto& handler : batch) {
      try {
        handler(error);
      } catch (const std::exception& e) {
        BVLog(std::string("completion handler threw: ") + e.what());
      } catch (...) {
        BVLog("completion handler threw");
      }
    }
    batch.clear();  // the handlers' captures go before the fetcher may
    threads->finished();
  }).detach();
}

}  // namespace borvale
