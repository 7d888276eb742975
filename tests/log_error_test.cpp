// The log sink and the error values handed to completion handlers.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "borvale/BVError.h"
#include "borvale/BVLog.h"
#include "core/internal/BVLogWriter.h"
#include "support/http_server.h"

namespace borvale {
namespace {

TEST(Log, SinkReceivesWholeLinesFromManyThreadsThenStandardErrorAgain) {
  {
    testing::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([t] {
        for (int i = 0; i < 50; ++i) internal::writeLogLine("line " + std::to_string(t) + " " + std::to_string(i));
      });
    for (auto& thread : threads) thread.join();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 400u);
    for (const auto& line : lines) EXPECT_TRUE(line.starts_with("line ")) << line;
  }
  ::testing::internal::CaptureStderr();
  internal::writeLogLine("unknown currency: Euro (0)");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "unknown currency: Euro (0)\n");
}

TEST(Error, ExportedConstantsEqualTheirNames) {
  EXPECT_STREQ(BVHTTPErrorDomain, "BVHTTPErrorDomain");
  EXPECT_STREQ(BVHTTPResponseKey, "BVHTTPResponseKey");
  EXPECT_STREQ(BVTransportErrorDomain, "BVTransportErrorDomain");
  EXPECT_STREQ(BVReportErrorDomain, "BVReportErrorDomain");
  EXPECT_STREQ(BVLocalizedDescriptionKey, "BVLocalizedDescriptionKey");
}

TEST(Error, CarriesTheResponseAndDescribesItself) {
  BVError plain(BVHTTPErrorDomain, 404);
  EXPECT_EQ(plain.httpResponse(), nullptr);
  EXPECT_EQ(plain.localizedDescription(), "the server answered with HTTP status 404");

  BVHTTPResponse response{503, "http://127.0.0.1:1/x", {{"Retry-After", "60"}}};
  BVError withResponse(BVHTTPErrorDomain, 503, {{BVHTTPResponseKey, std::any(response)}});
  ASSERT_NE(withResponse.httpResponse(), nullptr);
  EXPECT_EQ(withResponse.httpResponse()->url, "http://127.0.0.1:1/x");

  BVError described(BVTransportErrorDomain, 28, {{BVLocalizedDescriptionKey, std::any(std::string("Timeout was reached"))}});
  EXPECT_EQ(described.localizedDescription(), "Timeout was reached");
  EXPECT_EQ(BVError(BVTransportErrorDomain, 7).localizedDescription(), "BVTransportErrorDomain error 7");
  // A value of the wrong type under a known key is ignored, not thrown.
  BVError wrongType(BVHTTPErrorDomain, 500, {{BVHTTPResponseKey, std::any(42)}});
  EXPECT_EQ(wrongType.httpResponse(), nullptr);
}

}  // namespace
}  // namespace borvale
