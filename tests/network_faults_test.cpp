// A local server that misbehaves on purpose: for every fault the handlers get
// an error, the rates stored before stay as they were, the fetcher is idle
// again, and the next request against a well-behaved server succeeds. A 200
// response that is not a whole report counts as a fault like any other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyFetcher.h"
#include "borvale/BVError.h"
#include "currency/BVDownload.h"
#include "currency/BVRateStore.h"
#include "support/completion_recorder.h"
#include "support/http_server.h"

namespace borvale {
namespace {

using testing::CompletionRecorder;
using testing::HttpFault;
using testing::HttpReply;
using testing::HttpServer;
using namespace std::chrono_literals;

void createStore() { internal::createRateStore(); }
std::shared_ptr<const BVCurrencyExchangeRates> rates() { return BVCurrencyExchangeRates::current(); }

std::string report(std::string_view rows) {
  return testing::toCRLF("Currency\tDecember 08, 2026\n" + std::string(rows) + "\nCurrency units per SDR(3)\n");
}

const std::string kGoodReport = report("Euro\t0.875\nU.S. Dollar\t0.625");

struct FaultCase {
  const char* name;
  // What the server answers; gets the server for self-referring redirects.
  std::function<HttpReply(const HttpServer&)> reply;
  std::function<void(BVCurrencyFetcher::Options&)> adjust;  // the test fetcher's settings
  const char* domain;
  long code;
  const char* description;  // a part of localizedDescription(), or ""
};

void shortTimeouts(BVCurrencyFetcher::Options& options) {
  options.connectTimeout = 1000ms;
  options.transferTimeout = 1500ms;
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class NetworkFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NetworkFaults, EndInAnErrorAndKeepTheStoredRates) {
  const FaultCase& fault = GetParam();
  createStore();
  HttpServer server;
  server.setReply(fault.reply(server));
  CompletionRecorder recorder;
  BVCurrencyFetcher::Options options;
  options.url = server.url();
  shortTimeouts(options);
  if (fault.adjust) fault.adjust(options);
  BVCurrencyFetcher fetcher(options);
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nU.S. Dollar\t0.75\nFault Test Franc\t2.5")).has_value());
  const std::string before = rates()->reportText();

  auto started = std::chrono::steady_clock::now();
  fetcher.fetchWithCompletionHandler(recorder.handler("first"));
  fetcher.fetchWithCompletionHandler(recorder.handler("second"));
  ASSERT_TRUE(recorder.waitFor(2, 60s));
  // The time-outs (1 to 1.5 s) end every fault, however slow the machine:
  // a trickled body would take minutes, a silent server forever.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
  for (const auto& call : recorder.calls()) {
    ASSERT_TRUE(call.error.has_value()) << call.tag;
    EXPECT_EQ(call.error->domain(), fault.domain);
    EXPECT_EQ(call.error->code(), fault.code) << call.error->localizedDescription();
    EXPECT_THAT(call.error->localizedDescription(), ::testing::HasSubstr(fault.description));
  }
  EXPECT_FALSE(fetcher.isFetching());
  EXPECT_EQ(rates()->reportText(), before);
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitEuro), 0.5);
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitUSDollar), 0.75);

  // The fetcher recovers: the next request against a sound server succeeds.
  server.setReply(HttpReply::text(kGoodReport));
  auto next = testing::fetchOutcome(fetcher);
  EXPECT_FALSE(next.has_value()) << next->localizedDescription();
  EXPECT_EQ(rates()->rate("Euro"), 0.875);
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitUSDollar), 0.625);
  EXPECT_EQ(rates()->rate("Fault Test Franc"), 2.5);
}

HttpReply withFault(HttpReply reply, HttpFault fault) {
  reply.fault = fault;
  return reply;
}

HttpReply trickled() {
  HttpReply reply = HttpReply::text(kGoodReport);
  reply.fault = HttpFault::trickle;
  reply.trickleInterval = 1000ms;
  return reply;
}

HttpReply withoutLength(HttpReply reply) {
  reply.sendContentLength = false;
  return reply;
}

void allowPlainRedirects(BVCurrencyFetcher::Options& options) { options.allowPlainHTTPRedirects = true; }

// The server's own address over http, with a password in it that no message may show.
std::string plainWithCredentials(const HttpServer& server) {
  return "http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/rms_five.aspx";
}
void smallCap(BVCurrencyFetcher::Options& options) { options.maxBodyBytes = 64 * 1024; }

const std::string kLargeBody = report(std::string(100 * 1024, 'x'));

INSTANTIATE_TEST_SUITE_P(
    Faults, NetworkFaults,
    ::testing::Values(
        FaultCase{"ConnectionClosedMidBody",
                  [](const HttpServer&) { return withFault(HttpReply::text(kGoodReport), HttpFault::closeMidBody); },
                  nullptr, BVTransportErrorDomain, 18 /* CURLE_PARTIAL_FILE */, "Transferred a partial file"},
        FaultCase{"HeadersThenClosedBeforeTheBody",
                  [](const HttpServer&) { return withFault(HttpReply::text(kGoodReport), HttpFault::headersThenClose); },
                  nullptr, BVTransportErrorDomain, 18, ""},
        FaultCase{"BodyTricklesOneByteASecond", [](const HttpServer&) { return trickled(); }, nullptr,
                  BVTransportErrorDomain, 28 /* CURLE_OPERATION_TIMEDOUT */, "Timeout"},
        FaultCase{"AcceptsAndNeverAnswers",
                  [](const HttpServer&) { return withFault(HttpReply{}, HttpFault::neverAnswer); }, nullptr,
                  BVTransportErrorDomain, 28, "Timeout"},
        FaultCase{"BodyOverTheCapWithItsLengthAnnounced", [](const HttpServer&) { return HttpReply::text(kLargeBody); },
                  smallCap, BVTransportErrorDomain, 63 /* CURLE_FILESIZE_EXCEEDED */, "response body exceeds 65536 bytes"},
        FaultCase{"BodyOverTheCapWithoutALength",
                  [](const HttpServer&) { return withoutLength(HttpReply::text(kLargeBody)); }, smallCap,
                  BVTransportErrorDomain, 23 /* CURLE_WRITE_ERROR */, "response body exceeds 65536 bytes"},
        FaultCase{"BodyOverTheDefaultFourMiB",
                  [](const HttpServer&) { return withoutLength(HttpReply::text(std::string(4 * 1024 * 1024 + 1, 'x'))); },
                  nullptr, BVTransportErrorDomain, 23, "response body exceeds 4 MiB"},
        FaultCase{"RedirectLoop", [](const HttpServer& server) { return HttpReply::redirect(server.url()); },
                  allowPlainRedirects, BVTransportErrorDomain, 47 /* CURLE_TOO_MANY_REDIRECTS */, "redirects"},
        FaultCase{"RedirectToPlainHTTP",
                  [](const HttpServer& server) { return HttpReply::redirect(plainWithCredentials(server)); }, nullptr,
                  BVTransportErrorDomain, 1 /* CURLE_UNSUPPORTED_PROTOCOL */,
                  "the server redirected to http://127.0.0.1:"},
        FaultCase{"RedirectToFile", [](const HttpServer&) { return HttpReply::redirect("file:///etc/passwd"); },
                  allowPlainRedirects, BVTransportErrorDomain, 1,
                  "redirected to file:///etc/passwd, which is not followed: redirects are followed to http and https only"},
        FaultCase{"StatusLineWithAnEmptyBody", [](const HttpServer&) { return HttpReply::statusOnly(200); }, nullptr,
                  BVReportErrorDomain, BVReportErrorNotAReport, "not an exchange-rate report"},
        FaultCase{"StatusLineThenClosedWithoutALength",
                  [](const HttpServer&) { return withoutLength(HttpReply::statusOnly(200)); }, nullptr,
                  BVReportErrorDomain, BVReportErrorNotAReport, "not an exchange-rate report"},
        FaultCase{"ClosedMidRowWithoutALength",
                  [](const HttpServer&) { return withoutLength(withFault(HttpReply::text(kGoodReport), HttpFault::closeMidBody)); },
                  nullptr, BVReportErrorDomain, BVReportErrorNotAReport, "cut off"},
        FaultCase{"ContentLengthShorterThanTheBody",
                  [](const HttpServer&) { return withFault(HttpReply::text(kGoodReport), HttpFault::shortLength); },
                  nullptr, BVReportErrorDomain, BVReportErrorNotAReport, "cut off"},
        FaultCase{"HeaderOnly", [](const HttpServer&) { return HttpReply::text(report("")); }, nullptr,
                  BVReportErrorDomain, BVReportErrorNotAReport, "no usable exchange rate"},
        FaultCase{"EmptyAndNACells",
                  [](const HttpServer&) { return HttpReply::text(report("Euro\t\nU.S. Dollar\tNA")); }, nullptr,
                  BVReportErrorDomain, BVReportErrorNotAReport, "no usable exchange rate"},
        FaultCase{"GroupedAndOutOfRangeCellsOnly",
                  [](const HttpServer&) {
                    return HttpReply::text(report("Euro\t1,234.50\nU.S. Dollar\t1" + std::string(200, '0')));
                  },
                  nullptr, BVReportErrorDomain, BVReportErrorNotAReport, "no usable exchange rate"},
        FaultCase{"OnlyTheSecondTable",
                  [](const HttpServer&) {
                    return HttpReply::text(testing::toCRLF(
                        "Currency units per SDR(3)\n\nCurrency\tDecember 08, 2026\nEuro\t1.167150\n"));
                  },
                  nullptr, BVReportErrorDomain, BVReportErrorNotAReport, "no usable exchange rate"},
        FaultCase{"HtmlPageWithALineStartingCurrency",
                  [](const HttpServer&) {
                    return HttpReply::text("<html>\r\nCurrency data is being updated\r\n<p>Euro\t0.5</p>\r\n</html>\r\n");
                  },
                  nullptr, BVReportErrorDomain, BVReportErrorNotAReport, "the report is damaged"},
        FaultCase{"RowWithFieldsMissing",
                  [](const HttpServer&) {
                    return HttpReply::text(testing::toCRLF("Currency\ta\tb\nEuro\t0.875\t0.8\nU.S. Dollar\t0.625\n"
                                                           "Currency units per SDR(3)\n"));
                  },
                  nullptr, BVReportErrorDomain, BVReportErrorNotAReport, "has 2 fields, its header 3"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(NetworkFaults, FileAddressIsRefusedOutright) {
  createStore();
  BVCurrencyFetcher fetcher("file:///etc/passwd");
  const std::string before = rates()->reportText();
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVTransportErrorDomain);
  EXPECT_EQ(error->code(), 1);  // CURLE_UNSUPPORTED_PROTOCOL
  EXPECT_EQ(rates()->reportText(), before);
  EXPECT_FALSE(fetcher.isFetching());
}

TEST(NetworkFaults, RedirectMessageNamesTheTargetWithoutItsPassword) {
  createStore();
  HttpServer server;
  server.setReply(HttpReply::redirect(plainWithCredentials(server)));
  BVCurrencyFetcher fetcher(server.url());
  const auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->localizedDescription(),
            "the server redirected to http://127.0.0.1:" + std::to_string(server.port()) +
                "/rms_five.aspx, which is not followed: redirects are followed to https only");
  EXPECT_EQ(internal::urlWithoutCredentials("https://u:p@w@host:8/a@b?c"), "https://host:8/a@b?c");
  EXPECT_EQ(internal::urlWithoutCredentials("https://host/x"), "https://host/x");
}

TEST(NetworkFaults, CellsAreReadWholeAndAnUnreadableOneKeepsTheEarlierRate) {
  createStore();
  HttpServer server;
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nU.S. Dollar\t0.75\nIndian Rupee\t0.0076")).has_value());
  // Exponent form is a rate; a grouped, out-of-range or half-numeric cell is
  // none (the next cell is read); names are trimmed.
  server.setReply(HttpReply::text(testing::toCRLF(
      "Currency\tDecember 08, 2026\tDecember 07, 2026\nEuro \t8.56786e-1\t0.9\nU.S. Dollar\t1e400\t\n"
      "Indian Rupee\t0.0076abc\t7.62023E-3\nChilean peso\t1,259.59\t1e200\n" "Currency units per SDR(3)\n")));
  const auto error = testing::fetchOutcome(fetcher);
  ASSERT_FALSE(error.has_value()) << error->localizedDescription();
  EXPECT_EQ(rates()->decimalRateForUnit(BVCurrencyUnitEuro), BVDecimalNumber::decimalNumberWithString("0.856786"));
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitUSDollar), 0.75);
  EXPECT_EQ(rates()->decimalRateForUnit(BVCurrencyUnitIndianRupee), BVDecimalNumber::decimalNumberWithString("0.00762023"));
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitChileanPeso), std::nullopt);
}

}  // namespace
}  // namespace borvale
