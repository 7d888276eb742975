// The exchange-rate fetcher against a real HTTP server on 127.0.0.1: shared
// downloads, handler order, waits, HTTP and transport errors, and the
// report parser's rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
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
#include "currency/BVRateStore.h"
#include "currency/BVReportParser.h"
#include "support/completion_recorder.h"
#include "support/currency_process.h"
#include "support/http_server.h"
#include "support/report_dates.h"

namespace borvale {
namespace {

using testing::CompletionRecorder;
using testing::HttpReply;
using testing::HttpServer;
using ::testing::ElementsAre;
using ::testing::Pair;
using namespace std::chrono_literals;

// The store exists, as after the currency class's first use.
bool storeCreated = false;
void createStore() {
  storeCreated = true;
  internal::createRateStore();
}
std::shared_ptr<const BVCurrencyExchangeRates> rates() { return BVCurrencyExchangeRates::current(); }

// Polls until the server has seen `count` requests.
bool waitForRequests(const HttpServer& server, int count) {
  for (int i = 0; i < 1000 && server.requestCount() < count; ++i) std::this_thread::sleep_for(5ms);
  return server.requestCount() >= count;
}

// A small report as the real server sends it: title, header, rows, the next table.
std::string report(std::string_view rows, std::string_view date = "December 08, 2026") {
  return testing::toCRLF("SDRs per Currency unit (2)\n\nCurrency\t" + std::string(date) + "\n" + std::string(rows) +
                         "\nCurrency units per SDR(3)\n");
}

HttpReply delayed(HttpReply reply, std::chrono::milliseconds delay) {
  reply.delay = delay;
  return reply;
}

// ---------------------------------------------------------------- parser

struct ParserCase {
  const char* behaviour;
  std::string text;
  std::vector<std::pair<std::string, std::string>> rates;  // name, decimal digits
  const char* problem = nullptr;                            // a part of the problem, when not a report
};

void PrintTo(const ParserCase& c, std::ostream* os) { *os << c.behaviour; }

class ReportParserRules : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ReportParserRules, TakeAWholeReportOrNone) {
  const ParserCase& c = GetParam();
  const auto parsed = internal::parseExchangeRateReport(c.text);
  if (c.problem) {
    ASSERT_TRUE(parsed.problem.has_value()) << "taken as a report";
    EXPECT_THAT(*parsed.problem, ::testing::HasSubstr(c.problem));
    EXPECT_TRUE(parsed.rates.empty());
    return;
  }
  ASSERT_FALSE(parsed.problem.has_value()) << *parsed.problem;
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& [name, rate] : parsed.rates) {
    got.emplace_back(name, rate.decimal.stringValue());
    EXPECT_EQ(rate.value, rate.decimal.doubleValue()) << name;
  }
  EXPECT_EQ(got, c.rates);
}

const char* const kEnd = "Currency units per SDR(3)\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, ReportParserRules,
    ::testing::Values(
        ParserCase{"title lines pass, a second header ends the table",
                   std::string("SDRs per Currency unit\nEuro\t9\nCurrency\tDec 08\nEuro\t0.5\nYen\t0.25\n") + kEnd +
                       "Euro\t2\n",
                   {{"Euro", "0.5"}, {"Yen", "0.25"}}},
        ParserCase{"the first readable cell wins; unreadable cells count as empty",
                   std::string("Currency\ta\tb\tc\nEuro\t\t1.25\t1.5\nYen\tNA\t-\t0.25\nPula\t0\t1,234.50\t0.125\n"
                               "Rand\t0.85abc\t1e400\t2\nBaht\t-1.5\t1e-200\t3\n") +
                       kEnd,
                   {{"Euro", "1.25"}, {"Yen", "0.25"}, {"Pula", "0.125"}, {"Rand", "2"}, {"Baht", "3"}}},
        ParserCase{"a whole cell in exponent form is a rate",
                   std::string("Currency\tx\nEuro\t8.56786e-1\nYen\t4.721E-3\nPula\t+.5\n") + kEnd,
                   {{"Euro", "0.856786"}, {"Yen", "0.004721"}, {"Pula", "0.5"}}},
        ParserCase{"a row without a readable cell gives nothing",
                   std::string("Currency\ta\tb\nArgentine Peso\t\t\nEuro\tNA\tn/a\nYen\t0.5\t\n") + kEnd,
                   {{"Yen", "0.5"}}},
        ParserCase{"names and cells are trimmed of spaces and no-break spaces",
                   std::string("Currency\tx\n Euro \xCA\t 0.5\xCA\n\xCA" "Cura\x8d" "ao guilder\t0.25 \n"
                               "  U.S. dollar\xCA\xCA\t0.75\nYen \t\xCA 0.125 \xCA\n") + kEnd,
                   {{"Euro", "0.5"}, {"Cura\xc3\xa7" "ao guilder", "0.25"}, {"U.S. dollar", "0.75"}, {"Yen", "0.125"}}},
        ParserCase{"inner spaces of a name stay; a no-break space inside is another name",
                   std::string("Currency\tx\nU.S.  dollar\t0.75\nU.S.\xCA" "dollar\t0.5\n") + kEnd,
                   {{"U.S.  dollar", "0.75"}, {"U.S.\xc2\xa0" "dollar", "0.5"}}},
        ParserCase{"CRLF, CR, vertical tab and form feed all end lines",
                   "Currency\tx\r\nEuro\t0.5\r\nYen\t0.25\rPula\t0.125\vRand\t2\fBaht\t3\r\nCurrency units\r\n",
                   {{"Euro", "0.5"}, {"Yen", "0.25"}, {"Pula", "0.125"}, {"Rand", "2"}, {"Baht", "3"}}},
        ParserCase{"an empty body", "", {}, "no line begins with \"Currency\""},
        ParserCase{"an HTML page", "<!DOCTYPE html>\n<html><body>\n<h1>Busy</h1>\t503\n</body></html>\n", {},
                   "not an exchange-rate report"},
        ParserCase{"an HTML page with a line starting Currency",
                   "<html>\nCurrency conversion is down for maintenance\n<p>back soon</p>\n</html>\n", {}, "cut off"},
        ParserCase{"a header and nothing after it", "Currency\tDecember 08, 2026\n", {}, "cut off"},
        ParserCase{"a header, no rows, the next table", std::string("Currency\tDecember 08, 2026\n") + kEnd, {},
                   "no usable exchange rate"},
        ParserCase{"only empty and NA cells", std::string("Currency\ta\tb\nEuro\t\tNA\nYen\tNA\t\n") + kEnd, {},
                   "no usable exchange rate"},
        ParserCase{"only the second table",
                   "Currency units per SDR(3)\n\nCurrency\tDecember 08, 2026\nEuro\t1.167150\n", {},
                   "no usable exchange rate"},
        ParserCase{"cut off inside the table", "Currency\tx\tDecember 07, 2026\nEuro\t0.8567860000\t0.85", {},
                   "cut off"},
        ParserCase{"a row cut short", std::string("Currency\ta\tb\nEuro\t0.5\t0.6\nYen\t0.25\n") + kEnd, {},
                   "line 3 (\"Yen\") has 2 fields, its header 3"},
        // Header lines are told by the trimming rule that names follow: the
        // report-parser fuzzer found rows " Currency…" stored under the
        // trimmed name "Currency…".
        ParserCase{"a header line after a space ends the table",
                   "Currency\tx\nEuro\t0.5\n Currency units per SDR\t2\nYen\t3\n", {{"Euro", "0.5"}}},
        ParserCase{"a header line after a no-break space ends the table",
                   "Currency\tx\nEuro\t0.5\n\xCA" "Currency\t1\n", {{"Euro", "0.5"}}},
        ParserCase{"the table's header may stand after spaces and tabs",
                   std::string(" \t\xCA" "Currency\tx\nEuro\t0.5\n") + kEnd, {{"Euro", "0.5"}}},
        ParserCase{"a name listed twice", std::string("Currency\tx\nEuro\t0.5\nYen\t0.25\nEuro\t0.625\n") + kEnd,
                   {}, "line 4 lists \"Euro\" again (first on line 2)"},
        ParserCase{"a name listed twice, once with spaces around it",
                   std::string("Currency\tx\n Euro\xCA\t0.5\nEuro\t0.5\n") + kEnd, {}, "lists \"Euro\" again"},
        ParserCase{"a name listed twice, once without a rate",
                   std::string("Currency\tx\nEuro\t\nEuro\t0.5\n") + kEnd, {}, "lists \"Euro\" again"}),
    [](const ::testing::TestParamInfo<ParserCase>& info) { return "case" + std::to_string(info.index); });

TEST(ReportParser, AnyBytesGiveAWholeReportOfPositiveRatesOrAProblem) {
  // Pieces the report is made of, mixed at random (fixed seed).
  const std::vector<std::string> pieces = {"Currency", "\t", "\n", "\r\n", "\r", "\v", "0", "7", "12.5", ".", "-",
                                           "+", " ", ",", "e", "Euro", "NA", "1e308", std::string(320, '9'), "\x80",
                                           "\xCA", "\xFF", std::string(1, '\0'), "nan", "inf"};
  std::mt19937 random(20261208);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), length(0, 40);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (std::size_t n = length(random); n > 0; --n) bytes += pieces[pick(random)];
    const auto parsed = internal::parseExchangeRateReport(bytes);
    const std::string text = internal::decodeMacRoman(bytes);
    EXPECT_EQ(parsed.problem.has_value(), parsed.rates.empty());
    for (const auto& [name, rate] : parsed.rates) {
      EXPECT_TRUE(std::isfinite(rate.value) && rate.value > 0) << rate.value;
      EXPECT_FALSE(rate.decimal.isNegative() || rate.decimal.isZero());
      EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    if (text.find("Currency") == std::string::npos) {
      EXPECT_TRUE(parsed.problem.has_value());
    }
  }
}

TEST(ReportParser, CellsAreRatesOnlyWhenWhole) {
  struct Cell {
    const char* text;
    const char* rate;  // nullptr: not a rate
  };
  const std::string nines(200, '9');
  for (const Cell& c : {Cell{"0.8567860000", "0.856786"}, Cell{"8.56786e-1", "0.856786"}, Cell{"\xCA 2 ", "2"},
                        Cell{"1e164", "1E+164"}, Cell{"", nullptr}, Cell{"0", nullptr}, Cell{"-0.5", nullptr},
                        Cell{"NA", nullptr}, Cell{"1,234.50", nullptr}, Cell{"0.85abc", nullptr}, Cell{"1e400", nullptr},
                        Cell{"1e-200", nullptr}, Cell{nines.c_str(), nullptr}, Cell{"inf", nullptr}}) {
    SCOPED_TRACE(c.text);
    const auto rate = internal::readRate(c.text);
    ASSERT_EQ(rate.has_value(), c.rate != nullptr);
    if (rate) {
      EXPECT_EQ(rate->decimal, BVDecimalNumber::decimalNumberWithString(c.rate));
    }
  }
}

TEST(ReportParser, TakesTheReportDateFromTheHeaderAndOrdersDates) {
  EXPECT_EQ(internal::parseExchangeRateReport(report("Euro\t0.5", " December 08, 2026 ")).reportDate,
            "December 08, 2026");
  EXPECT_EQ(internal::reportDateKey("December 08, 2026"), 20261208);
  EXPECT_EQ(internal::reportDateKey("February 09, 2012"), 20120209);
  EXPECT_LT(internal::reportDateKey("December 31, 2025"), internal::reportDateKey("January 01, 2026"));
  EXPECT_EQ(internal::reportDateKey("February 29, 2024"), 20240229);
  for (const char* notADate : {"", "Dec 08, 2026", "December 8 2026", "December 40, 2026", "x", "February 30, 2026",
                               "February 29, 2025", "April 31, 2026", "D\xc3\xa9" "cembre 08, 2026"})
    EXPECT_EQ(internal::reportDateKey(notADate), 0) << notADate;
  for (const char* date : {"January 01, 2026", "February 29, 2024", "December 31, 9999", "September 09, 0001"})
    EXPECT_EQ(internal::reportDateText(internal::dayOfDateKey(internal::reportDateKey(date))), date);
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

TEST(ReportParser, MacRomanEncodingUndoesTheDecoding) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  EXPECT_EQ(internal::encodeMacRoman(internal::decodeMacRoman(every)), every);
  EXPECT_EQ(internal::encodeMacRoman("\xE2\x82\xAC 1 \xE4\xB8\x80"), "\xDB 1 ?");  // euro sign; a CJK character
}

TEST(ReportParser, ReadsTheCurrentFixture) {
  auto parsed = internal::parseExchangeRateReport(testing::toCRLF(testing::readFixture("imf-rms-five-current.tsv")));
  ASSERT_FALSE(parsed.problem.has_value()) << *parsed.problem;
  EXPECT_EQ(parsed.reportDate, "December 08, 2026");
  std::map<std::string, double> rates;
  for (const auto& [name, rate] : parsed.rates) rates[name] = rate.value;
  EXPECT_EQ(rates.size(), 36u);
  EXPECT_EQ(rates.at("Euro"), 0.856786);
  EXPECT_EQ(rates.at("Kuwaiti dinar"), 2.3956);       // first cell empty
  EXPECT_EQ(rates.at("Philippine peso"), 0.0119053);  // first cell empty
  EXPECT_EQ(rates.at("Chilean peso"), 0.000793907);   // the SDR table, not the per-SDR one
}

TEST(ReportParser, ReadsTheLegacyFixture) {
  auto parsed = internal::parseExchangeRateReport(testing::toCRLF(testing::readFixture("imf-rms-five-legacy.tsv")));
  ASSERT_FALSE(parsed.problem.has_value()) << *parsed.problem;
  EXPECT_EQ(parsed.reportDate, "February 09, 2012");
  std::map<std::string, double> rates;
  for (const auto& [name, rate] : parsed.rates) rates[name] = rate.value;
  EXPECT_EQ(rates.size(), 51u);  // 52 rows; Argentine Peso has no value on any day
  EXPECT_FALSE(rates.contains("Argentine Peso"));
  EXPECT_EQ(rates.at("Euro"), 0.851984);
  EXPECT_EQ(rates.at("Chilean Peso"), 0.00134246);
  EXPECT_EQ(rates.at("Bolivar Fuerte"), 0.150451);
}

// ---------------------------------------------------------------- downloads

TEST(CurrencyFetcher, ConcurrentRequestsShareOneDownloadAndHandlersRunOnceInOrder) {
  createStore();
  // The reply is held until every request has been made, however slowly.
  testing::Gate gate;
  gate.close();
  HttpServer server;
  server.setHandler([&gate](const testing::HttpRequest&) {
    gate.pass();
    return HttpReply::fixtureReply("imf-rms-five-legacy.tsv");
  });
  CompletionRecorder recorder;
  {
    BVCurrencyFetcher fetcher(server.url());
    for (int i = 0; i < 5; ++i) fetcher.fetchWithCompletionHandler(recorder.handler("main" + std::to_string(i)));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] { fetcher.fetchWithCompletionHandler(recorder.handler("thread" + std::to_string(t))); });
    for (auto& thread : threads) thread.join();
    fetcher.fetchWithCompletionHandler();  // no handler: joins, changes nothing
    gate.open();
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
  EXPECT_EQ(rates()->rate("Euro"), 0.851984);
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitEuro), 0.851984);
  EXPECT_EQ(rates()->reportDate(), "February 09, 2012");
}

TEST(CurrencyFetcher, HandlerRegisteredDuringADownloadGetsThatDownloadsOutcome) {
  createStore();
  testing::Gate gate;  // holds the reply until the second handler has joined
  gate.close();
  HttpServer server;
  server.setHandler([&gate](const testing::HttpRequest&) {
    gate.pass();
    return HttpReply::statusOnly(500);
  });
  CompletionRecorder recorder;
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchWithCompletionHandler(recorder.handler("first"));
  EXPECT_TRUE(waitForRequests(server, 1));  // no ASSERT: the gate must be opened below
  EXPECT_TRUE(fetcher.isFetching());
  fetcher.fetchWithCompletionHandler(recorder.handler("joined"));
  gate.open();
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
  createStore();
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  BVCurrencyFetcher fetcher(server.url("/external/np/fin/data/rms_five.aspx?tsvflag=Y"));
  EXPECT_FALSE(testing::fetchOutcome(fetcher).has_value());
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/external/np/fin/data/rms_five.aspx?tsvflag=Y");
  EXPECT_EQ(requests[0].header("User-Agent"), "Borvale/1.1.0");
}

TEST(CurrencyFetcher, DefaultAddressUsesTLS) {
  EXPECT_EQ(std::string_view(BVCurrencyFetcher::kDefaultURL),
            "https://www.imf.org/external/np/fin/data/rms_five.aspx?tsvflag=Y");
}

// ---------------------------------------------------------------- waits

TEST(CurrencyFetcher, WaitReturnsAtOnceWhenRatesAreStoredAndNoDownloadRuns) {
  createStore();
  HttpServer server;
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_FALSE(fetcher.isFetching());
}

TEST(CurrencyFetcher, WaitStartsADownloadWhenTheStoreIsEmptyAndReturnsAlsoOnFailure) {
  if (rates()->count() > 0)
    GTEST_SKIP() << "needs an empty store (run each test in a process of its own)";
  createStore();
  HttpServer server;
  server.setReply(HttpReply::statusOnly(503));
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 1);
  // Still no rates: the next wait starts another download.
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 2);
  EXPECT_EQ(rates()->rate("Euro"), 0.5);
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 2);
}

TEST(CurrencyFetcher, WaitJoinsARunningDownloadEvenWithRatesStored) {
  createStore();
  HttpServer server;
  server.setReply(delayed(HttpReply::text(report("Euro\t0.75")), 300ms));
  std::atomic<bool> firstHandlerRan{false};
  std::binary_semaphore release{0};  // outlives the fetcher, which waits for the handler
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());
  fetcher.fetchWithCompletionHandler([&](const std::optional<BVError>&) {
    release.acquire();  // a handler that blocks holds up no wait
    firstHandlerRan = true;
  });
  EXPECT_TRUE(waitForRequests(server, 1));  // no ASSERT: the handler must be released below
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(rates()->rate("Euro"), 0.75) << "did not wait for the running download";
  EXPECT_FALSE(firstHandlerRan.load());
  EXPECT_EQ(server.requestCount(), 1);
  release.release();
}

TEST(CurrencyFetcher, WaitRightAfterARequestOnTheSameThreadWaitsForItsDownload) {
  createStore();
  HttpServer server;
  server.setReply(delayed(HttpReply::text(report("Euro	0.75")), 150ms));
  BVCurrencyFetcher fetcher(server.url());
  for (int round = 1; round <= 3; ++round) {
    ASSERT_FALSE(fetcher.loadReportText(report("Euro	0.5")).has_value());
    fetcher.fetchWithCompletionHandler();
    fetcher.fetchInitialRatesAndWaitIfNecessary();  // however soon: the request is on its way
    EXPECT_EQ(rates()->rate("Euro"), 0.75) << "round " << round;
    EXPECT_EQ(server.requestCount(), round);
  }
}

TEST(CurrencyFetcher, WaitEndsWithItsDownloadWhileRefreshesAndBlockingHandlersNeverStop) {
  // Downloads of 20 ms, a request every millisecond whose handler waits in
  // turn (as a conversion in a handler does): every plain wait still ends
  // with the download it joined.
  createStore();
  HttpServer server;
  server.setReply(delayed(HttpReply::text(report("Euro	0.5")), 20ms));
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro	0.5")).has_value());
  std::atomic<bool> stop{false};
  std::thread refresher([&] {
    while (!stop.load()) {
      fetcher.fetchWithCompletionHandler([&](const std::optional<BVError>&) { fetcher.fetchInitialRatesAndWaitIfNecessary(); });
      std::this_thread::sleep_for(1ms);
    }
  });
  // A wait that sat behind the blocked handlers would never end (and the
  // test's time limit would fail it): each ends with a download's outcome.
  for (int i = 0; i < 20; ++i) {
    fetcher.fetchInitialRatesAndWaitIfNecessary();
    EXPECT_EQ(rates()->rate("Euro"), 0.5);
  }
  stop = true;
  refresher.join();
}

TEST(CurrencyFetcher, OlderReportDoesNotReplaceTheOneHeld) {
  createStore();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  ASSERT_FALSE(fetcher.loadReportText(report("Euro	0.5", "December 08, 2026")).has_value());
  const auto error = fetcher.loadReportText(report("Euro	0.75", "December 07, 2026"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVReportErrorDomain);
  EXPECT_EQ(error->code(), BVReportErrorOlderReport);
  EXPECT_EQ(error->localizedDescription(),
            "the report of December 07, 2026 is older than the report of December 08, 2026 already held");
  EXPECT_EQ(rates()->rate("Euro"), 0.5);
  EXPECT_EQ(rates()->reportDate(), "December 08, 2026");
  EXPECT_FALSE(fetcher.loadReportText(report("Euro	0.625", "December 08, 2026")).has_value());  // same day: taken
  EXPECT_EQ(rates()->rate("Euro"), 0.625);
}

TEST(CurrencyFetcher, WaitsOnManyThreadsAllReturnAfterOneDownload) {
  createStore();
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
  if (storeCreated) GTEST_SKIP() << "needs a process without a store (run each test in a process of its own)";
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.5")));
  BVCurrencyFetcher fetcher(server.url());
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  fetcher.fetchInitialRatesAndWaitIfNecessary();
  EXPECT_EQ(server.requestCount(), 2);
  EXPECT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());  // dropped, no error
  EXPECT_EQ(rates()->count(), 0u);
}

// ---------------------------------------------------------------- handlers

TEST(CurrencyFetcher, HandlerThatRequestsAgainFindsTheFetcherIdleAndStartsANewDownload) {
  createStore();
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
  createStore();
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
  createStore();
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
  createStore();
  HttpServer server;
  HttpReply reply = HttpReply::text("<html>error</html>", GetParam());
  reply.headers.emplace_back("X-Borvale-Test", "yes");
  server.setReply(reply);
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nU.S. Dollar\t0.25")).has_value());
  auto before = rates()->reportText();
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
  EXPECT_EQ(rates()->reportText(), before);
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitEuro), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusErrors, ::testing::Values(404, 500, 503, 302));

TEST(CurrencyFetcher, RedirectResponseUrlIsTheFinalOne) {
  createStore();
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
  const char* says;
};

void PrintTo(const NotAReportCase& c, std::ostream* os) { *os << c.behaviour; }

class BodiesThatAreNotReports : public ::testing::TestWithParam<NotAReportCase> {};

TEST_P(BodiesThatAreNotReports, AreReportErrorsAndLeaveTheStoreAlone) {
  createStore();
  HttpServer server;
  server.setReply(HttpReply::text(GetParam().body, GetParam().status));
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5")).has_value());
  auto before = rates()->reportText();
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVReportErrorDomain);
  EXPECT_EQ(error->code(), BVReportErrorNotAReport);
  EXPECT_THAT(error->localizedDescription(), ::testing::HasSubstr(GetParam().says));
  EXPECT_EQ(rates()->reportText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodiesThatAreNotReports,
    ::testing::Values(NotAReportCase{"html page with status 200", 200,
                                     "<!DOCTYPE html>\r\n<html>\r\n<title>Maintenance</title>\r\n</html>\r\n",
                                     "not an exchange-rate report"},
                      NotAReportCase{"empty body with status 200", 200, "", "not an exchange-rate report"},
                      NotAReportCase{"empty body with status 204", 204, "", "not an exchange-rate report"}),
    [](const ::testing::TestParamInfo<NotAReportCase>& info) { return "case" + std::to_string(info.index); });

TEST(CurrencyFetcher, LoadReportTextRefusesTextThatIsNotAReport) {
  createStore();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  auto before = rates()->reportText();
  auto error = fetcher.loadReportText("Euro\t0.5\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVReportErrorDomain);
  EXPECT_EQ(rates()->reportText(), before);
}

TEST(CurrencyFetcher, RefusedConnectionIsATransportError) {
  createStore();
  BVCurrencyFetcher fetcher("http://127.0.0.1:" + std::to_string(testing::unusedPort()) + "/rms_five.aspx");
  auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVTransportErrorDomain);
  EXPECT_EQ(error->code(), 7);  // CURLE_COULDNT_CONNECT
  EXPECT_THAT(error->localizedDescription(), ::testing::HasSubstr("connect"));
}

TEST(CurrencyFetcher, ServerThatNeverAnswersTimesOut) {
  createStore();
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
  // Far less than forever, with room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVTransportErrorDomain);
  EXPECT_EQ(error->code(), 28);  // CURLE_OPERATION_TIMEDOUT
  server.stop();
}

// ---------------------------------------------------------------- the store

TEST(CurrencyFetcher, LaterReportOverwritesListedRatesAndKeepsTheOthers) {
  createStore();
  HttpServer server;
  server.setReply(HttpReply::text(report("Euro\t0.75\nJapanese Yen\t")));
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nJapanese Yen\t0.005\nU.S. Dollar\t0.7")).has_value());
  EXPECT_FALSE(testing::fetchOutcome(fetcher).has_value());
  EXPECT_EQ(rates()->rate("Euro"), 0.75);
  EXPECT_EQ(rates()->rate("Japanese Yen"), 0.005);  // a whole empty row keeps the rate
  EXPECT_EQ(rates()->rate("U.S. Dollar"), 0.7);     // absent from the later report
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitJapaneseYen), 0.005);
}

TEST(CurrencyFetcher, TodaysSpellingInALaterReportReplacesTheOldName) {
  createStore();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  ASSERT_FALSE(fetcher.loadReportText(report("U.S. Dollar\t0.5", "February 09, 2012")).has_value());
  ASSERT_FALSE(fetcher.loadReportText(report("U.S. dollar\t0.625", "December 08, 2026")).has_value());
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitUSDollar), 0.625);
  EXPECT_EQ(rates()->rate("U.S. Dollar"), 0.625);
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.75", "December 09, 2026")).has_value());
  EXPECT_EQ(rates()->rateForUnit(BVCurrencyUnitUSDollar), 0.625);  // not in the latest: kept
}

TEST(CurrencyFetcher, ReportTextOfTheRatesReadsBackToTheSameRates) {
  createStore();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  ASSERT_FALSE(fetcher.loadReportText(testing::toCRLF(testing::readFixture("imf-rms-five-current.tsv"))).has_value());
  ASSERT_FALSE(fetcher.loadReportText(report("Cura\x8d" "ao guilder\t0.3965\nU.S. dollar\t7.346820000000000000001e-1",
                                             "December 09, 2026"))
                   .has_value());
  const auto before = rates();
  ASSERT_FALSE(fetcher.loadReportText(before->reportText()).has_value());
  const auto after = rates();
  EXPECT_NE(before, after);
  EXPECT_EQ(after->reportText(), before->reportText());
  EXPECT_EQ(after->reportDate(), "December 09, 2026");
  EXPECT_EQ(after->rate("Cura\xc3\xa7" "ao guilder"), 0.3965);
  EXPECT_EQ(after->decimalRateForUnit(BVCurrencyUnitUSDollar),
            BVDecimalNumber::decimalNumberWithString("0.7346820000000000000001"));
  EXPECT_EQ(after->count(), 37u);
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

// A report is taken only with a date that is one, and never from the
// future: a report dated 9999 would otherwise refuse every genuine one after
// it as older, and an undated one would switch that check off.
TEST(CurrencyFetcher, UndatedAndFutureReportsAreRefusedAndLeaveTheHeldRatesInForce) {
  createStore();
  HttpServer server;
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5", "December 08, 2026")).has_value());
  struct Case {
    const char* date;
    BVReportErrorCode code;
    std::string says;
  };
  const Case cases[] = {
      {"December 08, 9999", BVReportErrorFutureReport,
       "the report of December 08, 9999 is dated after today, " + testing::reportDateDaysFromToday(0)},
      {"", BVReportErrorUndatedReport, "the report's header gives no date"},
      {"x", BVReportErrorUndatedReport, "the report's date \"x\" is not a date such as \"December 08, 2026\""},
      {"February 30, 2026", BVReportErrorUndatedReport, "\"February 30, 2026\" is not a date"},
      {"D\xe9" "cembre 09, 2026", BVReportErrorUndatedReport, "is not a date"},
  };
  std::vector<std::string> futureDates;
  for (int days = 2; days <= 3; ++days) futureDates.push_back(testing::reportDateDaysFromToday(days));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    server.setReply(HttpReply::text(report("Euro\t0.75", c.date)));
    const auto error = testing::fetchOutcome(fetcher);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain(), BVReportErrorDomain);
    EXPECT_EQ(error->code(), c.code);
    EXPECT_THAT(error->localizedDescription(), ::testing::HasSubstr(c.says));
    EXPECT_EQ(rates()->rate("Euro"), 0.5);
    EXPECT_EQ(rates()->reportDate(), "December 08, 2026");
  }
  for (const std::string& date : futureDates) {
    server.setReply(HttpReply::text(report("Euro\t0.75", date)));
    const auto error = testing::fetchOutcome(fetcher);
    ASSERT_TRUE(error.has_value()) << date;
    EXPECT_EQ(error->code(), BVReportErrorFutureReport) << date;
  }
  // Not frozen: a genuine later report is taken, and a day ahead of the
  // clock is the grace a time zone needs; the older-report check still holds.
  server.setReply(HttpReply::text(report("Euro\t0.625", testing::reportDateDaysFromToday(1))));
  EXPECT_FALSE(testing::fetchOutcome(fetcher).has_value());
  EXPECT_EQ(rates()->rate("Euro"), 0.625);
  server.setReply(HttpReply::fixtureReply("imf-rms-five-legacy.tsv"));
  const auto older = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(older.has_value());
  EXPECT_EQ(older->code(), BVReportErrorOlderReport);
}

TEST(CurrencyFetcher, ACurrencyListedTwiceMakesTheReportInvalid) {
  createStore();
  HttpServer server;
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\nU.S. dollar\t0.75")).has_value());
  server.setReply(HttpReply::text(report("Euro\t0.856786\nU.S. dollar\t0.734682\nEuro\t5\nPeso\t1\nPeso\t2",
                                         "December 09, 2026")));
  const auto error = testing::fetchOutcome(fetcher);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code(), BVReportErrorNotAReport);
  EXPECT_EQ(error->localizedDescription(), "the report is damaged: line 6 lists \"Euro\" again (first on line 4)");
  EXPECT_EQ(rates()->rate("Euro"), 0.5);
  EXPECT_EQ(rates()->reportDate(), "December 08, 2026");
}

// Reports full of names outside the table: the set keeps every currency of
// the table and the names listed most recently, at most kMaxOtherRates.
std::string namesReport(int first, int count, const std::string& date) {
  std::string rows = "Euro\t0.85\nU.S. dollar\t0.7" + std::to_string(first % 10) + "\n";
  for (int i = first; i < first + count; ++i) rows += "Florin No. " + std::to_string(i) + "\t0.5\n";
  return report(rows, date);
}

TEST(CurrencyFetcher, NamesOutsideTheTableAreCappedTheOldestGoFirstAndTheTableNever) {
  createStore();
  HttpServer server;
  BVCurrencyFetcher fetcher(server.url());
  ASSERT_FALSE(fetcher.loadReportText(report("Iranian Rial\t0.00002\nOld Florin\t0.3", "February 09, 2012")).has_value());
  constexpr int kPerReport = 30'000;
  for (int report = 0; report < 6; ++report) {
    SCOPED_TRACE(report);
    server.setReply(HttpReply::text(namesReport(report * kPerReport, kPerReport, "December 0" + std::to_string(report + 1) + ", 2026")));
    ASSERT_FALSE(testing::fetchOutcome(fetcher, 60s).has_value());
    const auto held = rates();
    EXPECT_EQ(held->count(), 3 + internal::kMaxOtherRates);  // EUR, USD, IRR and the cap
    // The newest report's first rows stay, its later ones and every older name go.
    EXPECT_EQ(held->rate("Florin No. " + std::to_string(report * kPerReport)), 0.5);
    EXPECT_EQ(held->rate("Florin No. " + std::to_string(report * kPerReport + internal::kMaxOtherRates - 1)), 0.5);
    EXPECT_EQ(held->rate("Florin No. " + std::to_string(report * kPerReport + internal::kMaxOtherRates)), std::nullopt);
    EXPECT_EQ(held->rate("Old Florin"), std::nullopt);
    EXPECT_EQ(held->rateForUnit(BVCurrencyUnitIranianRial), 0.00002);  // the table's currencies stay, however old
    EXPECT_EQ(held->rateForUnit(BVCurrencyUnitUSDollar), 0.7 + (report * kPerReport % 10) / 100.0);
  }
  // Under the cap, a name from an earlier report stays beside the new ones.
  server.setReply(HttpReply::text(report("Florin No. 1\t0.25", "December 07, 2026")));
  ASSERT_FALSE(testing::fetchOutcome(fetcher).has_value());
  EXPECT_EQ(rates()->rate("Florin No. 1"), 0.25);
  EXPECT_EQ(rates()->rate("Florin No. 150000"), 0.5);
  EXPECT_EQ(rates()->rate("Florin No. " + std::to_string(150000 + internal::kMaxOtherRates - 1)), std::nullopt)
      << "the last of the newest report's names kept gave way to the newer one";
}

TEST(CurrencyFetcher, NamesLongerThanTheStoreKeepsAreNotKept) {
  createStore();
  BVCurrencyFetcher fetcher("http://127.0.0.1:9/");
  const std::string longest(internal::kMaxNameBytes, 'n'), tooLong(internal::kMaxNameBytes + 1, 'n');
  ASSERT_FALSE(fetcher.loadReportText(report("Euro\t0.5\n" + longest + "\t0.25\n" + tooLong + "\t0.125")).has_value());
  EXPECT_EQ(rates()->rate(longest), 0.25);
  EXPECT_EQ(rates()->rate(tooLong), std::nullopt);
  EXPECT_EQ(rates()->count(), 2u);
}

}  // namespace
}  // namespace borvale
