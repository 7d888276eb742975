#include "borvale/BVError.h"

namespace borvale::inline v1 {

const char* const BVHTTPErrorDomain = "BVHTTPErrorDomain";
const char* const BVHTTPResponseKey = "BVHTTPResponseKey";
const char* const BVTransportErrorDomain = "BVTransportErrorDomain";
const char* const BVReportErrorDomain = "BVReportErrorDomain";
const char* const BVLocalizedDescriptionKey = "BVLocalizedDescriptionKey";

const BVHTTPResponse* BVError::httpResponse() const noexcept {
  auto found = userInfo_.find(BVHTTPResponseKey);
  if (found == userInfo_.end()) return nullptr;
  return std::any_cast<BVHTTPResponse>(&found->second);
}

std::string BVError::localizedDescription() const {
  auto found = userInfo_.find(BVLocalizedDescriptionKey);
  if (found != userInfo_.end()) {
    if (const auto* text = std::any_cast<std::string>(&found->second)) return *text;
  }
  if (domain_ == BVHTTPErrorDomain) return "the server answered with HTTP status " + std::to_string(code_);
  return domain_ + " error " + std::to_string(code_);
}

}  // namespace borvale
