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

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVLog.h"
#include "borvale/BVVersion.h"
#include "currency/BVReportParser.h"
#include "currency/BVSerialQueue.h"

namespace borvale {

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

BVError reportError() {
  return BVError(BVReportErrorDomain, 1,
                 {{BVLocalizedDescriptionKey, std::any(std::string("the response was not an exchange-rate report"))}});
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
  _fetchQueue->async([this, handler = std::move(handler)]() mutable {
    if (handler) _pendingHandlers.push_back(std::move(handler));
    if (!_currentlyFetching.load(std::memory_order_relaxed)) _onqueue_fetchCurrencies();
  });
}

void BVCurrencyFetcher::fetchInitialRatesAndWaitIfNecessary() {
  // Rates in and no download running: go on without a round trip through
  // the queue, so that conversions on many threads never meet in one place.
  if (!_currentlyFetching.load(std::memory_order_acquire)) {
    if (auto* store = BVCurrencyExchangeRates::shared(); store && store->count() > 0) return;
  }
  // Shared with the handler, which may still be returning from release()
  // when this thread has woken and left.
  auto done = std::make_shared<std::binary_semaphore>(0);
  _fetchQueue->sync([&] {
    auto* store = BVCurrencyExchangeRates::shared();
    if (!_currentlyFetching.load(std::memory_order_relaxed) && store && store->count() > 0) {
      done->release();
    } else {
      fetchWithCompletionHandler([done](const std::optional<BVError>&) { done->release(); });
    }
  });
  done->acquire();
}

std::optional<BVError> BVCurrencyFetcher::loadReportText(std::string_view bytes) {
  std::optional<BVError> error;
  _fetchQueue->sync([&] { error = _onqueue_storeReport(bytes); });
  return error;
}

void BVCurrencyFetcher::_onqueue_fetchCurrencies() {
  _currentlyFetching.store(true, std::memory_order_release);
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
  std::thread([this, threads = threads_] {
    auto outcome = std::make_shared<Download>();
    try {
      download(options_, outcome->error, outcome->response, outcome->body);
    } catch (const std::exception& e) {
      outcome->error = transportError(CURLE_OUT_OF_MEMORY, e.what());
      outcome->body.clear();
    }
    _fetchQueue->async([this, outcome] { _onqueue_completeDownload(*outcome); });
    threads->finished();
  }).detach();
}

void BVCurrencyFetcher::_onqueue_completeDownload(Download& download) {
  // One queue step: leaving the fetching state and handing the handlers over
  // happen with no other step between them, so a handler's own request finds
  // the fetcher idle. The flag drops first so that a handler reading
  // isFetching() on its own thread sees the same.
  _currentlyFetching.store(false, std::memory_order_release);
  if (download.error) {
    _onqueue_performCallbacks(download.error);
  } else if (download.response.statusCode < 200 || download.response.statusCode > 299) {
    long status = download.response.statusCode;
    _onqueue_performCallbacks(BVError(BVHTTPErrorDomain, status, {{BVHTTPResponseKey, std::any(std::move(download.response))}}));
  } else {
    _onqueue_handleString(download.body);
  }
}

std::optional<BVError> BVCurrencyFetcher::_onqueue_storeReport(std::string_view bytes) {
  internal::ParsedReport report = internal::parseExchangeRateReport(bytes);
  // An HTML error page or an empty body sent with a success status is not a
  // report: reading it would store its lines as currencies.
  if (!report.isReport) return reportError();
  // Before the store exists (the currency converter creates it), rates are dropped.
  if (auto* store = BVCurrencyExchangeRates::shared()) store->merge(report.rates, std::move(report.reportDate));
  return std::nullopt;
}

void BVCurrencyFetcher::_onqueue_handleString(const std::string& text) { _onqueue_performCallbacks(_onqueue_storeReport(text)); }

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
