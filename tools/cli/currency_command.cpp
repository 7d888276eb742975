#include "cli/currency_command.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "cli/convert.h"
#include "cli/output_buffer.h"
#include "cli/rates_cache.h"

namespace borvale::cli {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kCurrencyHelp =
    "usage: borvale currency [--offline | --rates-file FILE] <amount> <from> <to>\n"
    "       borvale currency [--offline | --rates-file FILE] --rates\n"
    "\n"
    "Converts with the exchange rates of the IMF's report of SDRs per currency\n"
    "unit, downloaded afresh (BORVALE_EXCHANGE_RATES_URL replaces the address).\n"
    "A currency is named by ISO code in any case (EUR, usd), by identifier\n"
    "(u.s.-dollar) or by name (\"U.S. Dollar\"). A currency the report gives no\n"
    "rate is refused. After a download the rates are kept in\n"
    "$XDG_CACHE_HOME/borvale/ (else ~/.cache/borvale/); when a download fails,\n"
    "the kept rates are used and standard error says from which report.\n"
    "\n"
    "  --offline          use the kept rates, without the network\n"
    "  --rates-file FILE  read the rates from a report in FILE\n"
    "  --rates            print each currency's code, rate in SDR and name\n";

void say(std::FILE* err, std::string_view message) {
  std::fprintf(err, "borvale: %.*s\n", static_cast<int>(message.size()), message.data());
}

struct Request {
  bool offline = false;
  std::optional<std::string_view> ratesFile;
  bool listRates = false;
  bool help = false;
  std::vector<std::string_view> operands;
};

bool parseRequest(std::span<const std::string_view> args, Request& request, std::string& reason) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--offline") {
      request.offline = true;
    } else if (arg == "--rates") {
      request.listRates = true;
    } else if (arg == "--help" || arg == "-h") {
      request.help = true;
    } else if (arg == "--rates-file") {
      if (i + 1 == args.size()) {
        reason = "--rates-file needs a file name";
        return false;
      }
      request.ratesFile = args[++i];
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      reason = "unknown option ";
      appendQuoted(reason, arg);
      reason += "; currency takes --offline, --rates-file FILE and --rates (borvale currency --help)";
      return false;
    } else {
      request.operands.push_back(arg);  // "-5" is an amount
    }
  }
  if (request.offline && request.ratesFile) {
    reason = "--offline and --rates-file both say where the rates come from; give one";
    return false;
  }
  if (request.listRates && !request.operands.empty()) {
    reason = "--rates takes no amount or currencies";
    return false;
  }
  if (!request.listRates && !request.help && request.operands.size() != 3) {
    reason = request.operands.size() < 3 ? "missing arguments: " : "too many arguments: ";
    reason += "expected <amount> <from> <to>, got " + std::to_string(request.operands.size()) +
              "; e.g. borvale currency 100 EUR USD (borvale currency --help for more)";
    return false;
  }
  return true;
}

std::string whichReport() {
  const std::string date = BVCurrencyUnitConverter::reportDate();
  return date.empty() ? "the report" : "the report of " + date;
}

// Reads a report from `path` into the rate store.
bool loadReport(const std::string& path, std::string& reason) {
  std::string text;
  if (!readReportFile(path, text, reason)) return false;
  if (const auto error = BVCurrencyUnitConverter::loadReportText(text)) {
    reason = path + " is not a usable exchange-rate report: " + error->localizedDescription();
    return false;
  }
  return true;
}

// Downloads the report through the library and returns the outcome. The
// first use of the converter class starts the download; the handler joins it.
std::optional<BVError> download() {
  auto outcome = std::make_shared<std::promise<std::optional<BVError>>>();
  auto future = outcome->get_future();
  currencyUnitConverter()->refreshExchangeRatesWithCompletion(
      [outcome](const std::optional<BVError>& error) { outcome->set_value(error); });
  return future.get();
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Fills the rate store from the file, the cache or a download; false (with
// what went wrong said on `err`) when there are no rates to convert with.
bool obtainRates(const Request& request, std::FILE* err) {
  std::string reason;
  if (request.ratesFile) {
    if (loadReport(std::string(*request.ratesFile), reason)) return true;
    say(err, reason);
    return false;
  }
  const std::string cache = ratesCachePath();
  if (request.offline) {
    if (cache.empty()) {
      say(err, "--offline: no cache directory, since neither XDG_CACHE_HOME nor HOME is set");
    } else if (!fileExists(cache)) {
      say(err, "--offline: no kept exchange rates at " + cache + "; run once without --offline to download them");
    } else if (loadReport(cache, reason)) {
      return true;
    } else {
      say(err, "ignoring the kept exchange rates: " + reason);
    }
    return false;
  }

  const std::optional<BVError> error = download();
  if (!error) {
    if (!cache.empty() && !writeFileAtomically(cache, renderStoredRates(), reason))
      say(err, "the rates could not be kept for offline use: " + reason);
    return true;
  }
  const std::string why = error->localizedDescription();
  if (!cache.empty() && fileExists(cache)) {
    if (loadReport(cache, reason)) {
      say(err, "rates are from " + whichReport() + " and could not be refreshed: " + why);
      return true;
    }
    say(err, "ignoring the kept exchange rates: " + reason);
  }
  say(err, "cannot download the exchange rates from " + BVCurrencyFetcher::sharedCurrencyFetcher().options().url +
               ": " + why);
  return false;
}

std::string describeCurrency(std::uint64_t unit) {
  const auto index = static_cast<std::int64_t>(unit);
  return std::string(*BVCurrencyUnitConverter::nameOfCurrencyUnit(index)) + " (" +
         std::string(*BVCurrencyUnitConverter::codeOfCurrencyUnit(index)) + ")";
}

// A currency converts only with a rate of its own: without one the library
// would take it as worth one SDR and print an amount never converted.
bool checkRate(std::uint64_t unit, std::string& reason) {
  if (unit >= BVCurrencyUnitSDR) return true;  // SDR, and indices past the table, are SDR by definition
  if (!BVCurrencyUnitConverter::hasRateForUnit(static_cast<std::int64_t>(unit))) {
    reason = "no exchange rate for " + describeCurrency(unit) + " in " + whichReport();
    return false;
  }
  if (BVCurrencyUnitConverter::multiplierForUnit(unit).decimalValue().isZero()) {
    reason = whichReport() + " gives " + describeCurrency(unit) + " a rate of 0";
    return false;
  }
  return true;
}

bool storeHoldsRates() {
  const BVCurrencyExchangeRates* store = BVCurrencyExchangeRates::shared();
  return store != nullptr && store->count() > 0;
}

void writeRates(std::FILE* out) {
  const std::string header = "rates in SDR per unit, from " + whichReport() + "\n";
  std::fputs(header.c_str(), out);
  for (std::int64_t unit = 0; unit <= BVCurrencyUnitSDR; ++unit) {
    std::string rate = "no rate";
    if (BVCurrencyUnitConverter::hasRateForUnit(unit))
      rate = BVCurrencyUnitConverter::multiplierForUnit(static_cast<std::uint64_t>(unit)).decimalValue().stringValue();
    const std::string_view code = *BVCurrencyUnitConverter::codeOfCurrencyUnit(unit);
    const std::string_view name = *BVCurrencyUnitConverter::nameOfCurrencyUnit(unit);
    std::fprintf(out, "%.*s  %-14s  %.*s\n", static_cast<int>(code.size()), code.data(), rate.c_str(),
                 static_cast<int>(name.size()), name.data());
  }
}

}  // namespace

bool currencyRatesFor(std::uint64_t from, std::uint64_t to, std::string& reason) {
  BVCurrencyFetcher::sharedCurrencyFetcher().fetchInitialRatesAndWaitIfNecessary();
  return checkRate(from, reason) && checkRate(to, reason);
}

int runCurrencyCommand(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
  Request request;
  std::string reason;
  if (!parseRequest(args, request, reason)) {
    say(err, reason);
    return kUsage;
  }
  if (request.help) {
    std::fwrite(kCurrencyHelp.data(), 1, kCurrencyHelp.size(), out);
    return 0;
  }

  // Every argument is checked before the network is touched.
  const BVUnitCatalog& catalog = BVCurrencyUnitConverter::unitCatalog();
  BVDecimalNumber amount;
  std::uint64_t from = 0, to = 0;
  if (!request.listRates && (!parseAmount(request.operands[0], amount, reason) ||
                             !resolveUnit(catalog, request.operands[1], from, reason) ||
                             !resolveUnit(catalog, request.operands[2], to, reason))) {
    say(err, reason);
    return kUsage;
  }

  if (!obtainRates(request, err)) return kFailed;
  // With the store empty a conversion would start a download of its own.
  if (!storeHoldsRates()) {
    say(err, whichReport() + " lists no exchange rates");
    return kFailed;
  }
  if (request.listRates) {
    writeRates(out);
    return 0;
  }
  if (!checkRate(from, reason) || !checkRate(to, reason)) {
    say(err, reason);
    return kFailed;
  }
  OutputBuffer text;
  if (!convertAndWrite(*currencyUnitConverter(), amount, from, to, text, reason)) {
    say(err, reason);
    return kFailed;
  }
  text.append('\n');
  std::fwrite(text.view().data(), 1, text.view().size(), out);
  return 0;
}

}  // namespace borvale::cli
