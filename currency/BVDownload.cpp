#include "currency/BVDownload.h"

#include <algorithm>
#include <any>
#include <utility>
#include <vector>

#include "borvale/BVVersion.h"
#include "currency/BVCurlLibrary.h"

namespace borvale::inline v1::internal {
namespace {

constexpr const char* kUserAgent = "Borvale/" BORVALE_VERSION;

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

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

void setProtocols(const BVCurlLibrary& curl, CURL* handle, bool allowPlainHTTPRedirects) {
  // The string forms came with 7.85.0; the library loaded may be older than
  // the header built against.
#if LIBCURL_VERSION_NUM >= 0x075500
  if (curl.versionNumber >= 0x075500) {
    curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, allowPlainHTTPRedirects ? "http,https" : "https");
    return;
  }
#endif
  // The bit-mask forms, which a newer header marks deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(allowPlainHTTPRedirects ? (CURLPROTO_HTTP | CURLPROTO_HTTPS) : CURLPROTO_HTTPS));
#pragma GCC diagnostic pop
}

}  // namespace

BVError transportError(long code, std::string description) {
  return BVError(BVTransportErrorDomain, code, {{BVLocalizedDescriptionKey, std::any(std::move(description))}});
}

std::string urlWithoutCredentials(std::string_view url) {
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

DownloadOutcome downloadReport(const BVCurrencyFetcher::Options& options) {
  DownloadOutcome outcome;
  std::string problem;
  const BVCurlLibrary* curl = BVCurlLibrary::load(problem);
  if (curl == nullptr) {
    outcome.error = transportError(CURLE_FAILED_INIT, std::move(problem));
    return outcome;
  }
  CURL* handle = curl->easy_init();
  if (!handle) {
    outcome.error = transportError(CURLE_FAILED_INIT, "libcurl could not start a download");
    return outcome;
  }
  BVHTTPResponse& response = outcome.response;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Transfer transfer{&outcome.body, &response.headers, options.maxBodyBytes};
  curl->easy_setopt(handle, CURLOPT_URL, options.url.c_str());
  curl->easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl->easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
  curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  setProtocols(*curl, handle, options.allowPlainHTTPRedirects);
  curl->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
  curl->easy_setopt(handle, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeout.count()));
  curl->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
  curl->easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl->easy_setopt(handle, CURLOPT_HEADERFUNCTION, readHeader);
  curl->easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);

  const CURLcode code = curl->easy_perform(handle);
  long status = 0;
  curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  char* finalURL = nullptr;
  curl->easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &finalURL);
  response.statusCode = status;
  response.url = finalURL ? finalURL : options.url;

  if (code != CURLE_OK) {
    std::string description;
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      description = "response body exceeds " + sizeText(options.maxBodyBytes);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status <= 399) {
      // libcurl says only "Unsupported protocol": say that it was a redirect, and where to.
      char* location = nullptr;
      curl->easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
      std::string target = location ? location : "";
      for (const auto& [name, value] : response.headers)
        if (target.empty() && (name == "Location" || name == "location")) target = value;
      description = "the server redirected to " + urlWithoutCredentials(target) +
                    ", which is not followed: redirects are followed to " +
                    (options.allowPlainHTTPRedirects ? "http and https" : "https") + " only";
    } else {
      description = curl->easy_strerror(code);
      if (errorBuffer[0] != '\0') description += std::string(": ") + errorBuffer;
    }
    outcome.error = transportError(code, std::move(description));
    outcome.body.clear();
  }
  curl->easy_cleanup(handle);
  return outcome;
}

}  // namespace borvale::internal
