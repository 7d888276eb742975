// `borvale currency`: conversion with downloaded rates, the kept rates for
// when the download fails and the dated report shipped with borvale for when
// there are none (the library's rate sources), --offline, --rates-file, money
// rounded to the currency's minor unit, the refusal of a currency without a
// rate, --rates, and the batch mode's currency lines. The reports served are
// dated yesterday, so that no test depends on the day it runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "support/http_server.h"
#include "support/paths.h"
#include "support/report_dates.h"
#include "support/report_rates.h"
#include "support/subprocess.h"

namespace borvale {
namespace {

using testing::HttpFault;
using testing::HttpReply;
using testing::HttpServer;
using testing::ProcessResult;
using namespace std::chrono_literals;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Yesterday, the date of the reports served.
const std::string kRecent = testing::reportDateDaysFromToday(-1);

// A report as the server sends it.
std::string report(std::string_view rows, std::string_view date = kRecent) {
  return testing::toCRLF("Currency\t" + std::string(date) + "\n" + std::string(rows) + "\nCurrency units per SDR(3)\n");
}

// Today's edition as the server sends it, dated yesterday.
HttpReply recentFixture() {
  return HttpReply::text(testing::redated(testing::toCRLF(testing::readFixture("imf-rms-five-current.tsv")), kRecent));
}

class ToolCurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::toolPath().empty()) GTEST_SKIP() << "the tool is not built";
    char pattern[] = "/tmp/borvale-currency-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    cacheHome = pattern;
    ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    server.setReply(recentFixture());
    useServer(server);
  }
  void TearDown() override {
    if (!cacheHome.empty()) std::filesystem::remove_all(cacheHome);
  }

  static void useServer(const HttpServer& s) { ::setenv("BORVALE_EXCHANGE_RATES_URL", s.url().c_str(), 1); }
  static void useDeadServer() {
    const std::string url = "http://127.0.0.1:" + std::to_string(testing::unusedPort()) + "/rms_five.aspx";
    ::setenv("BORVALE_EXCHANGE_RATES_URL", url.c_str(), 1);
  }

  static ProcessResult currency(std::vector<std::string> args) {
    args.insert(args.begin(), {testing::toolPath(), "currency"});
    return testing::runProcess(args);
  }

  std::string cacheFile() const { return cacheHome + "/borvale/exchange-rates.cache"; }

  // A copy of the tool with no shipped report beside it.
  std::string toolWithoutShippedReport() const {
    const std::string copy = cacheHome + "/bin/borvale";
    std::filesystem::create_directories(cacheHome + "/bin");
    std::filesystem::copy_file(testing::toolPath(), copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
  }

  // 10 EUR in USD by the fixture's digits, rounded to cents as the tool prints it.
  static std::string tenEuroInDollars(const char* fixture, const char* euro, const char* dollar) {
    const auto rates = testing::reportRates(testing::readFixture(fixture));
    const BVDecimalNumber result = BVDecimalNumber(10) * BVDecimalNumber(rates.at(euro)) / BVDecimalNumber(rates.at(dollar));
    return result.roundedToDecimalPlaces(2).stringValue() + "\n";
  }
  static std::string todaysAnswer() { return tenEuroInDollars("imf-rms-five-current.tsv", "Euro", "U.S. dollar"); }

  std::string cacheHome;
  HttpServer server;
};

TEST_F(ToolCurrencyTest, ConvertsWithDownloadedRatesThenFromTheCacheWhenTheDownloadFails) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"10", "EUR", "USD"}, {"10", "euro", "u.s.-dollar"},
                                              {"10", "eur", "U.S. Dollar"}}) {
    SCOPED_TRACE(args[1] + " " + args[2]);
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, todaysAnswer());
    EXPECT_EQ(run.err, "");
  }
  ASSERT_TRUE(std::filesystem::exists(cacheFile()));
  struct stat info {};
  ASSERT_EQ(::stat((cacheHome + "/borvale").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "the cache directory is open to others";
  ASSERT_EQ(::stat(cacheFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheHome + "/borvale"), {}), 1) << "a temporary file was left";

  server.stop();
  const ProcessResult cached = currency({"10", "EUR", "USD"});
  EXPECT_EQ(cached.exitCode, 0) << cached.err;
  EXPECT_EQ(cached.out, todaysAnswer());
  EXPECT_NE(cached.err.find("borvale: rates are from the report of " + kRecent + " and could not be refreshed: "),
            std::string::npos)
      << cached.err;
}

TEST_F(ToolCurrencyTest, OfflineUsesTheCacheWithoutTheNetwork) {
  ASSERT_EQ(currency({"1", "EUR", "USD"}).exitCode, 0);
  const int downloads = server.requestCount();
  const ProcessResult offline = currency({"--offline", "10", "EUR", "USD"});
  EXPECT_EQ(offline.exitCode, 0) << offline.err;
  EXPECT_EQ(offline.out, todaysAnswer());
  EXPECT_EQ(offline.err, "");
  EXPECT_EQ(server.requestCount(), downloads) << "--offline downloaded";
}

TEST_F(ToolCurrencyTest, RatesFileIsReadInsteadOfTheNetwork) {
  const ProcessResult run = currency({"--rates-file", testing::fixturePath("imf-rms-five-legacy.tsv"), "10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, tenEuroInDollars("imf-rms-five-legacy.tsv", "Euro", "U.S. Dollar"));
  EXPECT_EQ(server.requestCount(), 0);

  const ProcessResult missing = currency({"--rates-file", cacheHome + "/no-such-file", "10", "EUR", "USD"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("no-such-file"), std::string::npos) << missing.err;
}

TEST_F(ToolCurrencyTest, DamagedCacheIsReportedAndNotUsed) {
  // Rates of a report unlike the shipped one, so that a result shows which served.
  server.setReply(HttpReply::text(report("Euro\t0.75\nU.S. Dollar\t0.5\nIndian Rupee\t0.0077")));
  ASSERT_EQ(currency({"1000", "INR", "SDR"}).out, "7.7\n");
  const std::string kept = readFile(cacheFile());
  useDeadServer();
  struct Damage {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string flipped = kept;
  flipped[flipped.size() / 2] ^= 0x10;
  std::string laterFormat = kept;
  laterFormat[8] = 2;  // the format number, after the magic
  const Damage damages[] = {
      {"cut by another program", kept.substr(0, kept.size() - 20), "is damaged: its check does not match its contents"},
      {"a byte changed", flipped, "is damaged: its check does not match its contents"},
      {"not a cache at all", "<html><body>not a report</body></html>\nEuro\t99\n",
       "is no file of exchange rates that Borvale writes"},
      {"written by a later borvale", laterFormat, "is written in format 2, which this version of Borvale does not read"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::ofstream(cacheFile(), std::ios::binary | std::ios::trunc) << damage.bytes;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"1000", "INR", "SDR"}, {"--offline", "1000", "INR", "SDR"}}) {
      const ProcessResult run = currency(args);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.out, "7.62023\n") << "the damaged copy served";  // the shipped report's 1000 × 0.0076202300
      EXPECT_NE(run.err.find("borvale: ignoring the kept exchange rates: " + cacheFile() + " " + damage.says),
                std::string::npos)
          << run.err;
      EXPECT_NE(run.err.find("using the rates shipped with borvale, from the report of December 08, 2026"),
                std::string::npos)
          << run.err;
    }
  }
}

TEST_F(ToolCurrencyTest, ShippedReportServesWhenNeitherADownloadNorACacheCan) {
  useDeadServer();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"100", "EUR", "USD"}, {"--offline", "100", "EUR", "USD"}}) {
    SCOPED_TRACE(args[0]);
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "116.62\n");
    EXPECT_NE(run.err.find("using the rates shipped with borvale, from the report of December 08, 2026, which may be out "
                           "of date"),
              std::string::npos)
        << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(cacheFile())) << "the shipped report is no download to keep";
}

TEST_F(ToolCurrencyTest, NothingToConvertWithFailsNamingTheRemedies) {
  ::setenv("BORVALE_EXCHANGE_RATES_URL",
           ("http://reader:secret@127.0.0.1:" + std::to_string(testing::unusedPort()) + "/rms_five.aspx").c_str(), 1);
  const std::string tool = toolWithoutShippedReport();
  const ProcessResult run = testing::runProcess({tool, "currency", "10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("borvale: cannot download the exchange rates from http://127.0.0.1:"), std::string::npos)
      << run.err;
  for (const char* remedy : {"--offline", "--rates-file FILE", "BORVALE_EXCHANGE_RATES_URL"})
    EXPECT_NE(run.err.find(remedy), std::string::npos) << remedy << " in " << run.err;
  EXPECT_EQ(run.err.find("secret"), std::string::npos) << "the password was printed: " << run.err;

  const ProcessResult offline = testing::runProcess({tool, "currency", "--offline", "10", "EUR", "USD"});
  EXPECT_EQ(offline.exitCode, 1);
  EXPECT_EQ(offline.out, "");
  EXPECT_NE(offline.err.find("no kept exchange rates"), std::string::npos) << offline.err;
}

TEST_F(ToolCurrencyTest, ResultsAreMoneyRoundedToTheMinorUnitUnlessAskedOtherwise) {
  const std::string file = cacheHome + "/rates.tsv";
  std::ofstream(file) << report("Euro\t0.75\nU.S. Dollar\t0.5\nJapanese yen\t0.0047\nKuwaiti dinar\t2.3956");
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case cases[] = {
      {{"10", "EUR", "USD"}, "15.00\n"},     // cents, trailing zeros kept
      {{"0.015", "EUR", "USD"}, "0.02\n"},   // 0.0225: ties to even
      {{"0.025", "EUR", "USD"}, "0.04\n"},   // 0.0375
      {{"1000", "EUR", "JPY"}, "159574\n"},  // 159574.468…: no minor unit
      {{"10", "EUR", "KWD"}, "3.131\n"},     // 3.1307396…: fils
      {{"10", "USD", "XDR"}, "5\n"},         // the SDR has no minor unit: exact
      {{"--digits", "3", "1000", "EUR", "JPY"}, "160000\n"},
      {{"--exact", "10", "EUR", "JPY"}, "1595.7446808510638297872340425531914894\n"},
      {{"--digits", "38", "10", "EUR", "JPY"}, "1595.7446808510638297872340425531914894\n"},
      // The tool's own spellings of --digits, --units for the code, -- before a negative amount.
      {{"-d", "3", "1000", "EUR", "JPY"}, "160000\n"},
      {{"-d3", "1000", "EUR", "JPY"}, "160000\n"},
      {{"--digits=3", "1000", "EUR", "JPY"}, "160000\n"},
      {{"--units", "10", "EUR", "USD"}, "15.00 USD\n"},
      {{"-u", "10", "EUR", "KWD"}, "3.131 KWD\n"},
      {{"--", "-10", "EUR", "USD"}, "-15.00\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--rates-file", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

TEST_F(ToolCurrencyTest, CacheIsWrittenThroughNoPlantedLink) {
  const std::string dir = cacheHome + "/borvale";
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  const std::string victim = cacheHome + "/victim";
  std::ofstream(victim) << "precious\n";
  std::filesystem::create_symlink(victim, cacheFile());

  const ProcessResult run = currency({"10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, todaysAnswer());
  EXPECT_EQ(readFile(victim), "precious\n");
  EXPECT_FALSE(std::filesystem::is_symlink(cacheFile()));
  EXPECT_TRUE(std::filesystem::is_regular_file(cacheFile()));
}

// Another user who can write the cache folder could plant rates there: such
// a folder is neither read nor written, and the conversion goes on.
TEST_F(ToolCurrencyTest, CacheFolderWritableByOthersIsRefused) {
  const std::string dir = cacheHome + "/borvale";
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::all);
  std::ofstream(cacheFile(), std::ios::binary) << "planted";
  const ProcessResult run = currency({"10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, todaysAnswer());
  EXPECT_NE(run.err.find("borvale: ignoring the kept exchange rates: the folder " + dir +
                         " is writable by others (mode 0777)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(readFile(cacheFile()), "planted");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "something was written there";
}

TEST_F(ToolCurrencyTest, ADownloadThatIsNoWholeOrNewerReportLeavesTheKeptOneAlone) {
  ASSERT_EQ(currency({"10", "EUR", "USD"}).exitCode, 0);
  const std::string kept = readFile(cacheFile());
  struct Case {
    HttpReply reply;
    std::string says;
  };
  HttpReply cut = recentFixture();
  cut.body.resize(cut.body.find("Euro") + 9);  // "Euro\t0.85"
  const Case cases[] = {
      {HttpReply::fixtureReply("imf-rms-five-legacy.tsv"),
       "borvale: keeping the rates kept before: the report of February 09, 2012 is older than the report of " + kRecent +
           " already held"},
      {HttpReply::text(report("")), "could not be refreshed: the report lists no usable exchange rate"},
      {cut, "could not be refreshed: the report is cut off"},
      {HttpReply::text("<html>\r\nCurrency service down\r\n</html>\r\n"), "could not be refreshed: the report is"},
      {HttpReply::text(report("Euro\t0.5\nU.S. dollar\t0.25", "December 08, 9999")),
       "could not be refreshed: the report of December 08, 9999 is dated after today"},
      {HttpReply::text(report("Euro\t0.5\nU.S. dollar\t0.25", "soon")),
       "could not be refreshed: the report's date \"soon\" is not a date such as \"December 08, 2026\""},
      {HttpReply::text(report("Euro\t0.856786\nU.S. dollar\t0.734682\nEuro\t0.5")),
       "could not be refreshed: the report is damaged: line 4 lists \"Euro\" again (first on line 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    server.setReply(c.reply);
    const ProcessResult run = currency({"10", "EUR", "USD"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, todaysAnswer());
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(readFile(cacheFile()), kept);
  }
  // Not frozen: today's report is taken, and kept.
  server.setReply(HttpReply::text(report("Euro\t0.75\nU.S. dollar\t0.5", testing::reportDateDaysFromToday(0))));
  const ProcessResult taken = currency({"10", "EUR", "USD"});
  EXPECT_EQ(taken.out, "15.00\n") << taken.err;
  EXPECT_EQ(taken.err, "");
  EXPECT_NE(readFile(cacheFile()), kept);
}

// Reports that name tens of thousands of currencies outside the table: the
// cache stays within what its reader takes, and holds the newest rates.
TEST_F(ToolCurrencyTest, SixGrowingReportsLeaveACacheTheToolReadsBack) {
  constexpr int kPerReport = 30'000;
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    std::string rows = "Euro\t0.9" + std::to_string(n + 3) + "\nU.S. dollar\t0.8\n";
    for (int i = n * kPerReport; i < (n + 1) * kPerReport; ++i) rows += "Florin No. " + std::to_string(i) + "\t0.5\n";
    server.setReply(HttpReply::text(report(rows, testing::reportDateDaysFromToday(n - 6))));
    const ProcessResult run = currency({"10", "EUR", "USD"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("could not be kept"), std::string::npos) << run.err;
    EXPECT_LE(std::filesystem::file_size(cacheFile()), 32u * 1024);
  }
  server.stop();
  const ProcessResult offline = currency({"--offline", "10", "EUR", "USD"});
  EXPECT_EQ(offline.exitCode, 0) << offline.err;
  EXPECT_EQ(offline.out, "12.25\n");  // 10 × 0.98 ÷ 0.8, the newest report's rates
  EXPECT_EQ(offline.err, "");
}

// --rates-file opens only a regular file: a FIFO without a writer, a folder
// or a device is refused at once, --timeout or not.
TEST_F(ToolCurrencyTest, RatesFileMustBeARegularFile) {
  const std::string fifo = cacheHome + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* is;
  };
  const Case cases[] = {{fifo, "a named pipe (FIFO)"}, {cacheHome, "a folder"}, {"/dev/zero", "a device"}};
  for (const Case& c : cases) {
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--timeout", "2"}}) {
      SCOPED_TRACE(c.path + " " + ::testing::PrintToString(extra));
      std::vector<std::string> args = {"--rates-file", c.path, "10", "EUR", "USD"};
      args.insert(args.begin(), extra.begin(), extra.end());
      const ProcessResult run = currency(args);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "borvale: cannot read " + c.path + ": it is " + c.is + ", not a file\n");
    }
  }
  EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ToolCurrencyTest, RatesMoreThanAMonthOldAreNamedInAWarning) {
  const ProcessResult run = currency({"--rates-file", testing::fixturePath("imf-rms-five-legacy.tsv"), "10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "borvale: the exchange rates are from the report of February 09, 2012, more than a month old\n");
  server.setReply(HttpReply::text(report("Euro\t0.75\nU.S. dollar\t0.5", testing::reportDateDaysFromToday(-40))));
  const ProcessResult download = currency({"10", "EUR", "USD"});
  EXPECT_EQ(download.out, "15.00\n");
  EXPECT_EQ(download.err, "borvale: the exchange rates are from the report of " + testing::reportDateDaysFromToday(-40) +
                              ", more than a month old\n");
}

TEST_F(ToolCurrencyTest, RateBeyondTheDecimalRangeIsNoRateAndNothingAborts) {
  server.setReply(HttpReply::text(report("Euro\t0.75\nU.S. Dollar\t1" + std::string(200, '0'))));
  const ProcessResult run = currency({"10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no exchange rate for U.S. Dollar (USD) in the report of " + kRecent), std::string::npos)
      << run.err;
  const ProcessResult batch = testing::runProcess({testing::toolPath(), "--batch"},
                                                  "length 1 mile km\ncurrency 10 EUR USD\ncurrency 10 EUR SDR\n");
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "1.609344\nerror: no exchange rate for U.S. Dollar (USD) in the report of " + kRecent + "\n7.5\n");
}

TEST_F(ToolCurrencyTest, TimeoutShortensTheDownloadLimit) {
  HttpReply silent;
  silent.fault = HttpFault::neverAnswer;
  server.setReply(silent);
  const auto started = std::chrono::steady_clock::now();
  const ProcessResult run = currency({"--timeout", "0.5", "10", "EUR", "USD"});
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(run.exitCode, 0) << run.err;  // the shipped report serves
  EXPECT_NE(run.err.find("Timeout"), std::string::npos) << run.err;
  server.stop();
}

TEST_F(ToolCurrencyTest, SlowDownloadOnATerminalShowsAProgressNote) {
  HttpReply slow = recentFixture();
  slow.delay = 1500ms;
  server.setReply(slow);
  // script(1) gives the tool a terminal; its output there is what a person sees.
  const std::string command = testing::toolPath() + " currency 10 EUR USD";
  const ProcessResult run = testing::runProcess({"/usr/bin/script", "-qec", command, "/dev/null"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("borvale: downloading the exchange rates from " + server.url()), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\r\033[K11.66"), std::string::npos) << "the note was not cleared: " << run.out;
  // (That a quick download shows none depends on how quick it is on the
  // machine at hand, so it is not asserted here.)
}

TEST_F(ToolCurrencyTest, BatchObtainsTheRatesOnceAndEachFailedLineSaysWhy) {
  server.setReply(HttpReply::statusOnly(503));
  const std::string input = "currency 10 EUR USD\nlength 1 mile km\ncurrency 1 USD EUR\n";
  const ProcessResult run = testing::runProcess({toolWithoutShippedReport(), "--batch"}, input);
  EXPECT_EQ(run.exitCode, 1);
  const std::string why = "error: cannot download the exchange rates from " + server.url() +
                          ": the server answered with HTTP status 503; use --offline";
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  ASSERT_EQ(got.size(), 3u) << run.out;
  EXPECT_EQ(got[0].substr(0, why.size()), why);
  EXPECT_EQ(got[1], "1.609344");
  EXPECT_EQ(got[2], got[0]);
  EXPECT_EQ(server.requestCount(), 1) << "a download for every currency line";

  // With rates kept from an earlier run, the batch uses them as the command does.
  server.setReply(recentFixture());
  ASSERT_EQ(currency({"1", "EUR", "USD"}).exitCode, 0);
  server.setReply(HttpReply::statusOnly(503));
  const ProcessResult cached = testing::runProcess({testing::toolPath(), "--batch"}, input);
  EXPECT_EQ(cached.exitCode, 0) << cached.err;
  EXPECT_EQ(cached.out, todaysAnswer() + "1.609344\n" + "0.86\n");  // 0.734682 / 0.856786 = 0.857…
  EXPECT_NE(cached.err.find("rates are from the report of " + kRecent + " and could not be refreshed"), std::string::npos)
      << cached.err;
}

TEST_F(ToolCurrencyTest, CurrencyWithoutARateIsRefusedNotPrinted) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"10", "IRR", "USD"}, {"10", "USD", "iranian-rial"}}) {
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("borvale: no exchange rate for Iranian Rial (IRR) in the report of " + kRecent),
              std::string::npos)
        << run.err;
  }
}

TEST_F(ToolCurrencyTest, BatchRefusesACurrencyWithoutARateAndGoesOn) {
  const ProcessResult run =
      testing::runProcess({testing::toolPath(), "--batch"}, "currency 10 EUR USD\ncurrency 10 IRR USD\nlength 1 mile km\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, todaysAnswer() + "error: no exchange rate for Iranian Rial (IRR) in the report of " + kRecent +
                         "\n1.609344\n");
}

TEST_F(ToolCurrencyTest, RatesListsEveryCurrencyWithTheReportDate) {
  const ProcessResult run = currency({"--rates"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& line : std::vector<std::string>{"rates in SDR per unit, from the report of " + kRecent + "\n",
                           "\nEUR  0.856786        Euro\n", "\nUSD  0.734682        U.S. Dollar\n",
                           "\nKWD  2.3956          Kuwaiti Dinar\n", "\nIRR  no rate         Iranian Rial\n",
                           "\nXDR  1               SDR\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 54);
}

TEST_F(ToolCurrencyTest, BadArgumentsFailBeforeAnyDownload) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"10", "EUR"}, "missing arguments"},
      {{"10", "EUR", "XYZ"}, "XYZ"},
      {{"ten", "EUR", "USD"}, "ten"},
      {{"--offline", "--rates-file", "f", "1", "EUR", "USD"}, "give one"},
      {{"--rates", "EUR"}, "--rates takes no"},
      {{"--rates-file"}, "needs a file name"},
      {{"--fast", "1", "EUR", "USD"}, "unknown option"},
      {{"--digits", "0", "1", "EUR", "USD"}, "give 1 to 38"},
      {{"--digits", "39", "1", "EUR", "USD"}, "give 1 to 38"},
      {{"--digits", "3", "--exact", "1", "EUR", "USD"}, "give one"},
      {{"--timeout", "0", "1", "EUR", "USD"}, "seconds above 0"},
      {{"--timeout", "soon", "1", "EUR", "USD"}, "seconds above 0"},
      {{"--timeout"}, "needs a number of seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProcessResult run = currency(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(server.requestCount(), 0);
}

// Without the word currency, two currency names infer it: the same command
// converts, and a batch line does too.
TEST_F(ToolCurrencyTest, CurrencyNamesInferTheCategory) {
  const ProcessResult run = testing::runProcess({testing::toolPath(), "10", "eur", "U.S. Dollar"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, todaysAnswer());
  const ProcessResult options = testing::runProcess({testing::toolPath(), "10", "eur", "USD", "-u", "-d", "3"});
  EXPECT_EQ(options.exitCode, 0) << options.err;
  EXPECT_EQ(options.out, "11.7 USD\n");  // 11.661997…, to 3 digits
  const ProcessResult batch = testing::runProcess({testing::toolPath(), "--batch"}, "10 EUR USD\ncurrency 10 EUR USD\n");
  EXPECT_EQ(batch.exitCode, 0) << batch.out;
  EXPECT_EQ(batch.out, todaysAnswer() + todaysAnswer());
}

}  // namespace
}  // namespace borvale
