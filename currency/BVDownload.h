// One download of the report, run to its end on the calling thread, as a
// fetcher's options say (address, time-outs, size cap, redirects):
//
//   internal::DownloadOutcome outcome = internal::downloadReport(options);
//   outcome.error            // a BVTransportErrorDomain error, or nullopt
//   outcome.response         // status 200, the final URL, the headers
//   outcome.body             // the bytes, when there was no error
//
// libcurl is loaded by the first download (BVCurlLibrary.h); when it cannot
// be, every download fails with a transport error that says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "borvale/BVCurrencyFetcher.h"
#include "borvale/BVError.h"

namespace borvale::inline v1::internal {

struct DownloadOutcome {
  std::optional<BVError> error;  // a transport error
  BVHTTPResponse response;
  std::string body;
};

DownloadOutcome downloadReport(const BVCurrencyFetcher::Options& options);

// A transport error (BVTransportErrorDomain) with libcurl's `code`.
BVError transportError(long code, std::string description);

// `url` without the user name and password it may carry, for messages:
// "https://user:secret@host/path" gives "https://host/path".
std::string urlWithoutCredentials(std::string_view url);

}  // namespace borvale::internal
