/// @file
/// BVError: what a failed exchange-rate download reports to completion
/// handlers: a domain, a signed code and a map of details.
///
///     BVHTTPErrorDomain       code = HTTP status (404), details[BVHTTPResponseKey]
///                             holds the BVHTTPResponse (status, final URL, headers)
///     BVTransportErrorDomain  code = libcurl's CURLcode (28 = time-out, 7 = refused),
///                             localizedDescription() = libcurl's message
///     BVReportErrorDomain     code = BVReportErrorNotAReport: the body was not a
///                             whole exchange-rate report (cut off, damaged, no
///                             usable rate), localizedDescription() says how;
///                             code = BVReportErrorOlderReport: a report dated
///                             before the one already held, which it does not replace;
///                             BVReportErrorUndatedReport: its header's date is no
///                             date; BVReportErrorFutureReport: dated more than a
///                             day after the machine's clock. Neither is taken.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "borvale/BVExport.h"

namespace borvale::inline v1 {

BORVALE_EXPORT extern const char* const BVHTTPErrorDomain;       ///< "BVHTTPErrorDomain"
BORVALE_EXPORT extern const char* const BVHTTPResponseKey;       ///< "BVHTTPResponseKey"
BORVALE_EXPORT extern const char* const BVTransportErrorDomain;  ///< "BVTransportErrorDomain"
BORVALE_EXPORT extern const char* const BVReportErrorDomain;     ///< "BVReportErrorDomain"
BORVALE_EXPORT extern const char* const BVLocalizedDescriptionKey;  ///< "BVLocalizedDescriptionKey"

/// The codes of BVReportErrorDomain.
enum BVReportErrorCode : std::int64_t {
  BVReportErrorNotAReport = 1,   ///< the body is not a whole exchange-rate report
  BVReportErrorOlderReport = 2,  ///< the report is older than the one held
  BVReportErrorUndatedReport = 3,  ///< the report's header gives no date, or not one
  BVReportErrorFutureReport = 4,   ///< the report is dated more than a day after the machine's clock
};

/// The HTTP response of a failed download.
struct BVHTTPResponse {
  long statusCode = 0;  ///< 404
  std::string url;  ///< after redirects
  std::vector<std::pair<std::string, std::string>> headers;  ///< name and value, in the order received
};

/// A domain, a code and details: why a download failed.
class BORVALE_EXPORT BVError {
 public:
  /// An error of `domain` with `code` and details.
  BVError(std::string domain, std::int64_t code, std::map<std::string, std::any> userInfo = {})
      : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

  const std::string& domain() const noexcept { return domain_; }  ///< BVHTTPErrorDomain, …
  std::int64_t code() const noexcept { return code_; }  ///< Its meaning depends on the domain.
  const std::map<std::string, std::any>& userInfo() const noexcept { return userInfo_; }  ///< The details.

  /// The response under BVHTTPResponseKey, or nullptr.
  const BVHTTPResponse* httpResponse() const noexcept;
  /// The text under BVLocalizedDescriptionKey, or one built from domain and code.
  std::string localizedDescription() const;

 private:
  std::string domain_;
  std::int64_t code_;
  std::map<std::string, std::any> userInfo_;
};

}  // namespace borvale
