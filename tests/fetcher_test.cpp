// The exchange-rate fetcher against a real HTTP server on 127.0.0.1: shared
// downloads, handler order, waits, HTTP and transport errors, and the
// report parser's rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyFetcher.h"
#include "borvale/BVError.h"
#include "currency/BVReportParser.h"
#include "support/completion_recorder.h"
#include "support/http_server.h"

namespace borvale {
namespace {

using testing::CompletionRecorder;
using testing::HttpReply;
using testing::HttpServer;
using ::testing::ElementsAre;
using ::testing::Pair;
using namespace std::chrono_literals;

constexpr std::array<std::string_view, 3> kWatched = {"Euro", "U.S. Dollar", "Japanese Yen"};

BVCurrencyExchangeRates& store() { return BVCurrencyExchangeRates::create(kWatched); }

// Polls until the server has seen `count` requests.
bool waitForRequests(const HttpServer& server, int count) {
  for (int i = 0; i < 1000 && server.requestCount() < count; ++i) std::this_thread::sleep_for(5ms);
  return server.requestCount() >= count;
}

// A small report as the real server sends it.
std::string report(std::string_view rows, std::string_view date = "December 08, 2026") {
  return testing::toCRLF("SDRs per Currency unit (2)\n\nCurrency\t" + std::string(date) + "\tDecember 07, 2026\n" +
                         std::string(rows) + "\nCurrency units per SDR(3)\n");
}

HttpReply delayed(HttpReply reply, std::chrono::milliseconds delay) {
  reply.delay = delay;
  return reply;
}

// ---------------------------------------------------------------- parser

struct ParserCase {
  const char* behaviour;
  std::string text;
  bool isReport;
  std::vector<std::pair<std::string, double>> rates;
};

void PrintTo(const ParserCase& c, std::ostream* os) { *os << c.behaviour; }

class ReportParserRules : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ReportParserRules, ReadsRowsAsTheReportLaysThemOut) {
  const ParserCase& c = GetParam();
  auto parsed = internal::parseExchangeRateReport(c.text);
  EXPECT_EQ(parsed.isReport, c.isReport);
  EXPECT_EQ(parsed.rates, c.rates);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReportParserRules,
    ::testing::Values(
        ParserCase{"title line, header, rows, second header ends the table",
                   "SDRs per Currency unit\nCurrency\tDec 08\nEuro\t0.5\nYen\t0.25\nPula\t0.125\nCurrency units per SDR\n"
                   "Euro\t2\nYen\t4\n",
                   true,
                   {{"Euro", 0.5}, {"Yen", 0.25}, {"Pula", 0.125}}},
        ParserCase{"rows before the first header read like rows inside",
                   "Euro\t0.5\nCurrency\tDec 08\nYen\t0.25\n", true, {{"Euro", 0.5}, {"Yen", 0.25}}},
        ParserCase{"first non-empty value wins", "Currency\tx\nEuro\t\t1.25\t1.5\n", true, {{"Euro", 1.25}}},
        ParserCase{"a name alone or only empty cells stores nothing",
                   "Currency\tx\nArgentine Peso\t\t\t\t\t\nEuro\nYen\t\n", true, {}},
        ParserCase{"NA and a dash are passed over like empty cells",
                   "Currency\tx\nEuro\tNA\t1.5\nYen\t-\t\t0.25\nPula\t n/a\t\n", true, {{"Euro", 1.5}, {"Yen", 0.25}}},
        ParserCase{"a comma ends the number", "Currency\tx\nChilean peso\t1,259.590000\n", true,
                   {{"Chilean peso", 1.0}}},
        ParserCase{"negative, overflowing and NaN values are no values",
                   "Currency\tx\nEuro\t-1.5\t0.75\nYen\t" + std::string(400, '9') + "\nPula\tnan\tinf\n", true,
                   {{"Euro", 0.75}}},
        ParserCase{"signs, spaces, bare points and negative zero",
                   "Currency\tx\nA\t  0.5\nB\t+2\nC\t.25\nD\t3.\nE\t-0.000\nF\t0.1e3\n", true,
                   {{"A", 0.5}, {"B", 2.0}, {"C", 0.25}, {"D", 3.0}, {"E", 0.0}, {"F", 0.1}}},
        ParserCase{"CRLF, CR, vertical tab and form feed all end lines",
                   "Currency\tx\r\nEuro\t0.5\r\nYen\t0.25\rPula\t0.125\vRand\t2\fBaht\t3\r\n", true,
                   {{"Euro", 0.5}, {"Yen", 0.25}, {"Pula", 0.125}, {"Rand", 2.0}, {"Baht", 3.0}}},
        ParserCase{"names are kept unchanged and decoded from Mac OS Roman",
                   "Currency\tx\n Cura\x8d" "ao guilder \t0.5\n\t0.25\n", true,
                   {{" Cura\xc3\xa7" "ao guilder ", 0.5}, {"", 0.25}}},
        ParserCase{"a header is any line that begins with Currency", "Currency units\nEuro\t0.5\nCurrencyX\nYen\t1\n",
                   true, {{"Euro", 0.5}}},
        ParserCase{"an empty body is not a report", "", false, {}},
        ParserCase{"an HTML page is not a report",
                   "<!DOCTYPE html>\n<html><body>\n<h1>Service Unavailable</h1>\t503\n</body></html>\n", false,
                   {{"<h1>Service Unavailable</h1>", 503.0}}},
        ParserCase{"lower-case currency is no header", "currency\tx\nEuro\t0.5\n", false, {{"Euro", 0.5}}}),
    [](const ::testing::TestParamInfo<ParserCase>& info) { return "case" + std::to_string(info.index); });

TEST(ReportParser, AnyBytesGiveOnlyFiniteNonNegativeRatesUnderNamesFromTheText) {
  // Pieces the report is made of, mixed at random (fixed seed).
  const std::vector<std::string> pieces = {"Currency", "\t", "\n", "\r\n", "\r", "\v", "0", "7", "12.5", ".", "-",
                                           "+", " ", ",", "Euro", "NA", "1e308", std::string(320, '9'), "\x80",
                                           "\xF0", "\xFF", std::string(1, '\0'), "nan", "inf"};
  std::mt19937 random(20261208);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), length(0, 40);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (std::size_t n = length(random); n > 0; --n) bytes += pieces[pick(random)];
    auto parsed = internal::parseExchangeRateReport(bytes);
    const std::string text = internal::decodeMacRoman(bytes);
    for (const auto& [name, rate] : parsed.rates) {
      EXPECT_TRUE(std::isfinite(rate) && rate >= 0) << rate;
      EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    if (text.find("Currency") == std::string::npos) {
      EXPECT_FALSE(parsed.isReport);
    }
  }
}

TEST(ReportParser, TakesTheReportDateFromTheFirstHeader) {
  auto parsed = internal::parseExchangeRateReport(report("Euro\t0.5", "December 08, 2026"));
  EXPECT_TRUE(parsed.isReport);
  EXPECT_EQ(parsed.reportDate, "December 08, 2026");
}

TEST(ReportParser, MacRomanTableMatchesTheSystemConverter) {
  iconv_t converter = iconv_open("UTF-8", "MACINTOSH");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no MACINTOSH table";
  for (int byte = 0; byte < 256; ++byte) {
    // Two bytes where Apple's own table (which the report's platform uses)
    // and glibc's differ: the Apple logo (private use) and the increment sign
    // (U+2206, which glibc reads as Greek capital delta).
    if (byte == 0xF0 || byte == 0xC6) continue;
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), static_cast<std::size_t>(-1)) << byte;
    EXPECT_EQ(internal::decodeMacRoman(std::string_view(in, 1)), std::string(out, sizeof out - outLeft))
        << "byte 0x" << std::hex << byte;
  }
  iconv_close(converter);
  EXPECT_EQ(internal::decodeMacRoman("\xC6\xF0"), "\xE2\x88\x86\xEF\xA3\xBF");
}

TEST(ReportParser, ReadsTheCurrentFixture) {
  auto parsed = internal::parseExchangeRateReport(testing::toCRLF(testing::readFixture("imf-rms-five-current.tsv")));
  ASSERT_TRUE(parsed.isReport);
  EXPECT_EQ(parsed.reportDate, "December 08, 2026");
  std::map<std::string, double> rates(parsed.rates.begin(), parsed.rates.end());
  EXPECT_EQ(rates.size(), 36u);
  EXPECT_EQ(rates.at("Euro"), 0.856786);
  EXPECT_EQ(rates.at("Kuwaiti dinar"), 2.3956);       // first cell empty
  EXPECT_EQ(rates.at("Philippine peso"), 0.0119053);  // first cell empty
  EXPECT_EQ(rates.at("Chilean peso"), 0.000793907);   // the SDR table, not the per-SDR one
  EXPECT_FALSE(rates.contains("SDRs per Currency unit (2)"));
}

TEST(ReportParser, ReadsTheLegacyFixture) {
  auto parsed = internal::parseExchangeRateReport(testing::toCRLF(testing::readFixture("imf-rms-five-legacy.tsv")));
  ASSERT_TRUE(parsed.isReport);
  EXPECT_EQ(parsed.reportDate, "February 09, 2012");
  std::map<std::string, double> rates(parsed.rates.begin(), parsed.rates.end());
  EXPECT_EQ(rates.size(), 51u);  // 52 rows; Argentine Peso has no value on any day
  EXPECT_FALSE(rates.contains("Argentine Peso"));
  EXPECT_EQ(rates.at("Euro"), 0.851984);
  EXPECT_EQ(rates.at("Chilean Peso"), 0.00134246);
  EXPECT_EQ(rates.at("Bolivar Fuerte"), 0.150451);
}

// ---------------------------------------------------------------- downloads

TEST(CurrencyFetcher, ConcurrentRequestsShareOneDownloadAndHandlersRunOnceInOrder) {
  store();
  HttpServer server;
  server.setReply(delayed(HttpReply::fixtureReply("imf-rms-five-legacy.tsv"), 300ms));
  CompletionRecorder recorder;
  {
    BVCurrencyFetcher fetcher(server.url());
    for (int i = 0; i < 5; ++i) fetcher.fetchWithCompletionHandler(recorder.handler("main" + std::to_string(i)));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] { fetcher.fetchWithCompletionHandler(recorder.handler("thread" + std::to_string(t))); });
    for (auto& thread : threads) thread.join();
    fetcher.fetchWithCompletionHandler();  // no handler: joins, changes nothing
    ASSERT_TRUE(recorder.waitFor(13));
  }
  EXPECT_EQ(server.requestCount(), 1);
  auto calls = recorder.calls();
  ASSERT_EQ(calls.size(), 13u);
  std::vector<std::string> mainOrder;
  for (const auto& call : calls) {
    EXPECT_FALSE(call.error.has_value()) << call.tag;
    if (call.tag.starts_with("main")) mainOrder.push_back(call.tag);
  }
  EXPECT_THAT(mainOrder, ElementsAre("main0", "main1", "main2", "main3", "main4"));
  EXPECT_EQ(store().rate("Euro"), 0.851984);
  EXPECT_EQ(store().watchedRate(0), 0.851984);
  EXPECT_EQ(store().reportDate(), "February 09, 2012");
}

TEST(CurrencyFetcher, HandlerRegisteredDuringADownloadGetsThatDownloadsOutcome) {
  store();
  HttpServer server;
  server.setReply(delayed(HttpReply::statusOnly(500), 400ms));
  CompletionRecorder recorder;
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchWithCompletionHandler(recorder.handler("first"));
  ASSERT_TRUE(waitForRequests(server, 1));
  EXPECT_TRUE(fetcher.isFetching());
  fetcher.fetchWithCompletionHandler(recorder.handler("joined"));
  ASSERT_TRUE(recorder.waitFor(2));
  auto calls = recorder.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].tag, "first");
  EXPECT_EQ(calls[1].tag, "joined");
  for (const auto& call : calls) {
    ASSERT_TRUE(call.error.has_value());
    EXPECT_EQ(call.error->domain(), BVHTTPErrorDomain);
    EXPECT_EQ(call.error->code(), 500);
  }
  EXPECT_EQ(server.requestCount(), 1);
}

TEST(CurrencyFetcher, SendsItsUserAgentAndAsksForTheConfiguredAddress) {
  store();
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  BVCurrencyFetcher fetcher(server.url("/external/np/fin/data/rms_five.aspx?tsvflag=Y"));
  EXPECT_FALSE(testing::fetchOutcome(fetcher).has_value());
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/external/np/fin/data/rms_five.aspx?tsvflag=Y");
  EXPECT_EQ(requests[0].header("User-Agent"), "Borvale/1.0.0");
}

TEST(CurrencyFetcher, DefaultAddressUsesTLS) {
  EXPECT_EQ(std::string_view(BVCurrencyFetcher::kDefaultURL),
            "https://www.imf.org/external/np/fin/data/rms_five.aspx?tsvflag=Y");
}

// ---------------------------------------------------------------- waits

TEST(CurrencyFetcher, WaitReturnsAtOnceWhenRatesAreStoredAndNoDownloadRuns) {
  store();
  HttpServer server;
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_FALSE(fetcher.isFetching());
}

TEST(CurrencyFetcher, WaitStartsADownloadWhenTheStoreIsEmptyAndReturnsAlsoOnFailure) {
  if (BVCurrencyExchangeRates::shared() && BVCurrencyExchangeRates::shared()->count() > 0)
    GTEST_SKIP() << "needs an empty store (run each test in a process of its own)";
  store();
  HttpServer server;
  server.setReply(HttpReply::statusOnly(503));
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 1);
  // Still no rates: the next wait starts another download.
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 2);
  EXPECT_EQ(store().rate("Euro"), 0.5);
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 2);
}

TEST(CurrencyFetcher, WaitJoinsARunningDownloadEvenWithRatesStored) {
  store();
  HttpServer server;
  server.setReply(delayed(HttpReply::text(report("Euro\t0.75")), 300ms));
  std::atomic<bool> firstHandlerRan{false};
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());
  fetcher.fetchWithCompletionHandler([&](const std::optional<BVError>&) { firstHandlerRan = true; });
  ASSERT_TRUE(waitForRequests(server, 1));
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  // The wait's handler was registered after the first one, in the same batch.
  EXPECT_TRUE(firstHandlerRan.load());
  EXPECT_EQ(store().rate("Euro"), 0.75);
  EXPECT_EQ(server.requestCount(), 1);
}

TEST(CurrencyFetcher, WaitsOnManyThreadsAllReturnAfterOneDownload) {
  store();
  HttpServer server;
  server.setReply(delayed(HttpReply::text(report("Euro\t0.5")), 200ms));
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchWithCompletionHandler();
  ASSERT_TRUE(waitForRequests(server, 1));
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) threads.emplace_back([&] { fetcher.fetchInitialRatesAndWaitIfNecessary(); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(server.requestCount(), 1);
}

TEST(CurrencyFetcher, BeforeTheStoreExistsADownloadStoresNothingAndEveryWaitDownloads) {
  if (BVCurrencyExchangeRates::shared()) GTEST_SKIP() << "needs a process without a store";
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 2);
  EXPECT_EQ(BVCurrencyExchangeRates::shared(), nullptr);
  EXPECT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());  // dropped, no error
}

// ---------------------------------------------------------------- handlers

TEST(CurrencyFetcher, HandlerThatRequestsAgainFindsTheFetcherIdleAndStartsANewDownload) {
  store();
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  CompletionRecorder recorder;
  std::atomic<bool> fetchingSeenInHandler{true};
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchWithCompletionHandler([&](const std::optional<BVError>&) {
    fetchingSeenInHandler = fetcher.isFetching();
    fetcher.fetchInitialRatesAndWaitIfNecessary();  // rates are in: returns at once
    fetcher.fetchWithCompletionHandler(recorder.handler("second"));
  });
  ASSERT_TRUE(recorder.waitFor(1));
  EXPECT_FALSE(fetchingSeenInHandler.load());
  EXPECT_EQ(server.requestCount(), 2);
}

TEST(CurrencyFetcher, BlockedHandlerDoesNotHoldUpTheNextDownloadsHandlers) {
  store();
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  CompletionRecorder recorder;
  std::binary_semaphore release{0};
  {
    BVCurrencyFetcher fetcher(server.url());
    fetcher.fetchWithCompletionHandler([&](const std::optional<BVError>&) {
      fetcher.fetchWithCompletionHandler(recorder.handler("next download"));
      release.acquire();  // stays blocked until the next batch has run
    });
    EXPECT_TRUE(recorder.waitFor(1));
    release.release();
  }
  EXPECT_EQ(server.requestCount(), 2);
}

TEST(CurrencyFetcher, DestroyingAFetcherWaitsForItsDownloadAndHandlers) {
  store();
  HttpServer server;
  server.setReply(delayed(HttpReply::text(report("Euro\t0.5")), 300ms));
  std::atomic<int> called{0};
  {
    BVCurrencyFetcher fetcher(server.url());
    fetcher.fetchWithCompletionHandler([&](const std::optional<BVError>&) {
      std::this_thread::sleep_for(50ms);
      ++called;
    });
  }
  EXPECT_EQ(called.load(), 1);
}

// ---------------------------------------------------------------- errors

class HttpStatusErrors : public ::testing::TestWithParam<int> {};

TEST_P(HttpStatusErrors, ReachHandlersWithTheResponseAndKeepTheRates) {
  store();
  HttpServer server;
  HttpReply reply = HttpReply::text("<html>error</html>", GetParam());
  reply.headers.emplace_back("X-Borvale-Test", "yes");
  server.setReply(reply);
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nU.S. Dollar\t0.25")).has_value());
  auto before = store().entries();
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), "BVHTTPErrorDomain");
  EXPECT_EQ(error->code(), GetParam());
  EXPECT_EQ(error->userInfo().size(), 1u);
  const BVHTTPResponse* response = error->httpResponse();
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->statusCode, GetParam());
  EXPECT_EQ(response->url, server.url());
  EXPECT_THAT(response->headers, ::testing::Contains(Pair("X-Borvale-Test", "yes")));
  EXPECT_EQ(store().entries(), before);
  EXPECT_EQ(store().watchedRate(0), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusErrors, ::testing::Values(404, 500, 503, 302));

TEST(CurrencyFetcher, RedirectResponseUrlIsTheFinalOne) {
  store();
  HttpServer server;
  server.setHandler([&](const testing::HttpRequest& request) {
    if (request.target == "/old") return HttpReply::redirect(server.url("/missing"));
    return HttpReply::statusOnly(404);
  });
  BVCurrencyFetcher::Options options;
  options.url = server.url("/old");
  options.allowPlainHTTPRedirects = true;
  BVCurrencyFetcher fetcher(options);
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  ASSERT_NE(error->httpResponse(), nullptr);
  EXPECT_EQ(error->httpResponse()->url, server.url("/missing"));
}

struct NotAReportCase {
  const char* behaviour;
  int status;
  std::string body;
};

void PrintTo(const NotAReportCase& c, std::ostream* os) { *os << c.behaviour; }

class BodiesThatAreNotReports : public ::testing::TestWithParam<NotAReportCase> {};

TEST_P(BodiesThatAreNotReports, AreReportErrorsAndLeaveTheStoreAlone) {
  store();
  HttpServer server;
  server.setReply(HttpReply::text(GetParam().body, GetParam().status));
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());
  auto before = store().entries();
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVReportErrorDomain);
  EXPECT_EQ(error->localizedDescription(), "the response was not an exchange-rate report");
  EXPECT_EQ(store().entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodiesThatAreNotReports,
    ::testing::Values(NotAReportCase{"html page with status 200", 200,
                                     "<!DOCTYPE html>\r\n<html>\r\n<title>Maintenance</title>\r\n</html>\r\n"},
                      NotAReportCase{"empty body with status 200", 200, ""},
                      NotAReportCase{"empty body with status 204", 204, ""}),
    [](const ::testing::TestParamInfo<NotAReportCase>& info) { return "case" + std::to_string(info.index); });

TEST(CurrencyFetcher, LoadReportTextRefusesTextThatIsNotAReport) {
  store();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  auto before = store().entries();
  auto error = fetcher.loadReportText("Euro\t0.5\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVReportErrorDomain);
  EXPECT_EQ(store().entries(), before);
}

TEST(CurrencyFetcher, RefusedConnectionIsATransportError) {
  store();
  BVCurrencyFetcher fetcher("http://127.0.0.1:" + std::to_string(testing::unusedPort()) + "/rms_five.aspx");
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVTransportErrorDomain);
  EXPECT_EQ(error->code(), 7);  // CURLE_COULDNT_CONNECT
  EXPECT_THAT(error->localizedDescription(), ::testing::HasSubstr("connect"));
}

TEST(CurrencyFetcher, ServerThatNeverAnswersTimesOut) {
  store();
  HttpServer server;
  HttpReply reply;
  reply.fault = testing::HttpFault::neverAnswer;
  server.setReply(reply);
  BVCurrencyFetcher::Options options;
  options.url = server.url();
  options.transferTimeout = 300ms;
  BVCurrencyFetcher fetcher(options);
  auto started = std::chrono::steady_clock::now();
  auto error = testing::fetchOutcome(fetcher);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVTransportErrorDomain);
  EXPECT_EQ(error->code(), 28);  // CURLE_OPERATION_TIMEDOUT
  server.stop();
}

// ---------------------------------------------------------------- the store

TEST(CurrencyFetcher, LaterReportOverwritesListedRatesAndKeepsTheOthers) {
  store();
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.75\nJapanese Yen\t\t\t\n")));
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nJapanese Yen\t0.005\nU.S. Dollar\t0.7")).has_value());
  EXPECT_FALSE(testing::fetchOutcome(fetcher).has_value());
  EXPECT_EQ(store().rate("Euro"), 0.75);
  EXPECT_EQ(store().rate("Japanese Yen"), 0.005);  // a whole empty row keeps the rate
  EXPECT_EQ(store().rate("U.S. Dollar"), 0.7);     // absent from the later report
  EXPECT_EQ(store().watchedRate(2), 0.005);
}

TEST(CurrencyFetcher, ReadersOnOtherThreadsSeeWholeRatesWhileReportsAreStored) {
  store();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  const std::string first = report("Euro\t0.5\nU.S. Dollar\t0.25");
  const std::string second = report("Euro\t0.125\nU.S. Dollar\t0.0625");
  ASSERT_FALSE(fetcher.loadReportText(first).has_value());
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      while (!done.load()) {
        auto euro = t % 2 ? store().watchedRate(0) : store().rate("Euro");
        if (euro != 0.5 && euro != 0.125) ++torn;
        for (const auto& [name, value] : store().entries())
          if (name == "U.S. Dollar" && value != 0.25 && value != 0.0625) ++torn;
      }
    });
  }
  for (int i = 0; i < 200; ++i) ASSERT_FALSE(fetcher.loadReportText(i % 2 ? first : second).has_value());
  done = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
}

TEST(CurrencyFetcher, SharedFetcherTakesItsAddressFromTheEnvironmentWhenCreated) {
  ::setenv("BORVALE_EXCHANGE_RATES_URL", "http://127.0.0.1:9/mirror.tsv", 1);
  BVCurrencyFetcher& shared = BVCurrencyFetcher::sharedCurrencyFetcher();
  ::setenv("BORVALE_EXCHANGE_RATES_URL", "http://127.0.0.1:9/other.tsv", 1);
  EXPECT_EQ(&BVCurrencyFetcher::sharedCurrencyFetcher(), &shared);
  EXPECT_EQ(shared.options().url, "http://127.0.0.1:9/mirror.tsv");
  EXPECT_EQ(shared.options().connectTimeout, 15s);
  EXPECT_EQ(shared.options().transferTimeout, 60s);
  EXPECT_EQ(shared.options().maxBodyBytes, 4u * 1024 * 1024);
  EXPECT_EQ(shared.options().maxRedirects, 5);
  EXPECT_FALSE(shared.options().allowPlainHTTPRedirects);
}

TEST(CurrencyFetcher, DuplicateRowsLetTheLaterOneWin) {
  store();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nEuro\t0.625")).has_value());
  EXPECT_EQ(store().rate("Euro"), 0.625);
  EXPECT_EQ(store().watchedRate(0), 0.625);
}

}  // namespace
}  // namespace borvale
