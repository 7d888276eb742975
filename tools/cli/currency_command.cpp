#include "cli/currency_command.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyRateSources.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "cli/arguments.h"
#include "cli/convert.h"

namespace borvale::cli {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kCurrencyHelp =
    "usage: borvale currency [options] <amount> <from> <to>\n"
    "       borvale currency [--offline | --rates-file FILE] --rates\n"
    "\n"
    "Converts with the exchange rates of the IMF's report of SDRs per currency\n"
    "unit, downloaded afresh (BORVALE_EXCHANGE_RATES_URL replaces the address).\n"
    "A currency is named by ISO code in any case (EUR, usd), by identifier\n"
    "(u.s.-dollar) or by name (\"U.S. Dollar\"). A currency the report gives no\n"
    "rate is refused. After a download the rates are kept in\n"
    "$XDG_CACHE_HOME/borvale/ (else ~/.cache/borvale/); when a download fails,\n"
    "the kept rates are used, and when there are none, the report shipped with\n"
    "borvale; standard error then says from which report they are.\n"
    "The result is rounded to the target currency's minor unit (2 decimals for\n"
    "most, 0 for JPY, 3 for KWD), ties to even.\n"
    "\n"
    "  --offline          no download: the kept rates, else the shipped report\n"
    "  --rates-file FILE  read the rates from a report in FILE\n"
    "  --timeout SECONDS  give up a download after SECONDS (default 60)\n"
    "  --digits N, -d N   round to N significant digits instead (1 to 38)\n"
    "  --exact            print every digit of the result\n"
    "  --units, -u        the target currency's code after the result (11.66 USD)\n"
    "  --rates            print each currency's code, rate in SDR and name\n";

constexpr std::string_view kRemedies =
    "use --offline for the kept or shipped rates, --rates-file FILE for a report at hand, or set "
    "BORVALE_EXCHANGE_RATES_URL to a mirror";

void say(std::FILE* err, std::string_view message) {
  if (err == nullptr) return;
  std::fprintf(err, "borvale: %.*s\n", static_cast<int>(message.size()), message.data());
}

// How a result is written.
struct MoneyFormat {
  enum class Kind { minorUnit, digits, exact } kind = Kind::minorUnit;
  int digits = 0;
};

enum class Source { download, offline, file };

struct Request {
  Source source = Source::download;
  std::string ratesFile;
  std::optional<std::chrono::milliseconds> timeout;
  MoneyFormat format;
  bool listRates = false;
  bool withCode = false;  // --units: the target's ISO code after the result
  bool help = false;
  std::vector<std::string_view> operands;
};

bool optionValue(std::span<const std::string_view> args, std::size_t& i, std::string_view what,
                 std::string_view& value, std::string& reason) {
  if (i + 1 == args.size()) {
    reason = std::string(args[i]) + " needs " + std::string(what);
    return false;
  }
  value = args[++i];
  return true;
}

bool parseTimeout(std::string_view text, std::chrono::milliseconds& timeout, std::string& reason) {
  BVDecimalNumber seconds;
  if (BVDecimalNumber::parse(text, seconds) && !seconds.isNegative() && seconds <= BVDecimalNumber(3600)) {
    const BVDecimalNumber ms = (seconds * BVDecimalNumber(1000)).roundedToDecimalPlaces(0);
    if (!ms.isZero()) {
      timeout = std::chrono::milliseconds(static_cast<std::int64_t>(ms.doubleValue()));
      return true;
    }
  }
  reason = "--timeout ";
  appendQuoted(reason, text);
  reason += " is not a time limit; give seconds above 0 and at most 3600, e.g. --timeout 10";
  return false;
}

// -d N, -dN, --digits N and --digits=N, as the tool's own options take them.
bool isDigitsOption(std::string_view arg) {
  return arg == "--digits" || arg == "-d" || arg.starts_with("--digits=") ||
         (arg.size() > 2 && arg.starts_with("-d") && arg[2] >= '0' && arg[2] <= '9');
}

bool parseRequest(std::span<const std::string_view> args, Request& request, std::string& reason) {
  bool offline = false, fromFile = false, digits = false, exact = false, options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::string_view value;
    if (!options) {
      request.operands.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--offline") {
      offline = true;
    } else if (arg == "--rates") {
      request.listRates = true;
    } else if (arg == "--help" || arg == "-h") {
      request.help = true;
    } else if (arg == "--exact") {
      exact = true;
      request.format.kind = MoneyFormat::Kind::exact;
    } else if (arg == "--rates-file") {
      if (!optionValue(args, i, "a file name", value, reason)) return false;
      fromFile = true;
      request.ratesFile = value;
    } else if (arg == "--units" || arg == "-u") {
      request.withCode = true;
    } else if (isDigitsOption(arg)) {
      if (arg == "--digits" || arg == "-d") {
        if (!optionValue(args, i, "a number of digits", value, reason)) return false;
      } else {
        value = arg.substr(arg.starts_with("--") ? 9 : 2);
      }
      if (!parseDigits(value, request.format.digits, reason)) return false;
      digits = true;
      request.format.kind = MoneyFormat::Kind::digits;
    } else if (arg == "--timeout") {
      std::chrono::milliseconds timeout{};
      if (!optionValue(args, i, "a number of seconds", value, reason) || !parseTimeout(value, timeout, reason))
        return false;
      request.timeout = timeout;
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      reason = "unknown option ";
      appendQuoted(reason, arg);
      reason +=
          "; currency takes --offline, --rates-file FILE, --timeout SECONDS, --digits N (-d N), --exact, "
          "--units (-u) and --rates (borvale currency --help)";
      return false;
    } else {
      request.operands.push_back(arg);  // "-5" is an amount
    }
  }
  if (offline && fromFile) {
    reason = "--offline and --rates-file both say where the rates come from; give one";
    return false;
  }
  if (digits && exact) {
    reason = "--digits and --exact both say how to write the result; give one";
    return false;
  }
  request.source = offline ? Source::offline : fromFile ? Source::file : Source::download;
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

// The library's rate sources, warnings as lines on `err`; on a terminal, a
// download that takes over a second says so meanwhile.
BVCurrencyRateSources rateSources(const Request& request, std::FILE* err) {
  BVCurrencyRateSources::Options options;
  options.download = request.source == Source::download;
  options.downloadTimeout = request.timeout;
  options.warning = [err](const BVRateWarning& warning) { say(err, warning.message); };
  if (err != nullptr && ::isatty(::fileno(err)) == 1) {
    options.progress = [err](BVDownloadProgress stage, std::string_view address) {
      if (stage == BVDownloadProgress::slow) {
        std::fprintf(err, "borvale: downloading the exchange rates from %.*s (--offline skips this)...",
                     static_cast<int>(address.size()), address.data());
      } else {
        std::fputs("\r\033[K", err);  // the note goes once the download has ended
      }
      std::fflush(err);
    };
  }
  return BVCurrencyRateSources(std::move(options));
}

// Fills the rate store from the file, or as the library's rate sources do;
// false, with `reason` naming what went wrong and the remedies, when there
// are no rates to convert with.
bool obtainRates(const Request& request, std::FILE* err, std::string& reason) {
  const BVCurrencyRateSources sources = rateSources(request, err);
  if (request.source == Source::file) {
    const BVRateSourcesResult result = sources.loadReportFile(request.ratesFile);
    reason = result.failure;
    return static_cast<bool>(result);
  }
  const BVRateSourcesResult result = sources.obtainRates();
  if (result) return true;
  if (request.source == Source::offline) {
    reason = "--offline: " + result.failure +
             "; run once without --offline to download them, or give --rates-file FILE";
  } else {
    reason = result.failure + "; " + std::string(kRemedies);
  }
  return false;
}

// Writes `value` in the given form: the target currency's minor unit with
// exactly that many decimals ("15.00"), N significant digits, or all digits.
void writeMoney(const BVDecimalNumber& value, std::uint64_t to, const MoneyFormat& format, OutputBuffer& out) {
  BVDecimalNumber shown = value;
  std::optional<int> places;
  if (format.kind == MoneyFormat::Kind::digits) shown = value.roundedToSignificantDigits(format.digits);
  if (format.kind == MoneyFormat::Kind::minorUnit) {
    places = BVCurrencyUnitConverter::minorUnitOfCurrencyUnit(static_cast<std::int64_t>(to));
    if (places) shown = value.roundedToDecimalPlaces(*places);
  }
  constexpr std::size_t kRoom = BVDecimalNumber::kMaxStringLength + 2;
  char* const first = out.reserve(kRoom);
  char* last = shown.toChars(first, first + kRoom);
  if (places && *places > 0) {
    // Money keeps its trailing zeros: 15.00, not 15.
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    const std::size_t point = text.find('.');
    int decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (point == std::string_view::npos) *last++ = '.';
    for (; decimals < *places; ++decimals) *last++ = '0';
  }
  out.commit(last);
}

bool convertMoney(const BVDecimalNumber& amount, std::uint64_t from, std::uint64_t to, const MoneyFormat& format,
                  OutputBuffer& out, std::string& reason) {
  try {
    const BVDecimalNumber value = currencyUnitConverter()->convertNumber(BVNumber(amount), from, to).decimalValue();
    writeMoney(value, to, format, out);
    return true;
  } catch (const BVDecimalOverflowError&) {
    reason = "the result is too large for 38-digit decimals (about 1e165 at most)";
  } catch (const std::exception& e) {
    reason = e.what();  // BVCurrencyRateUnavailableError says which currency and which report
  }
  return false;
}

void writeRates(std::FILE* out) {
  const auto rates = BVCurrencyExchangeRates::current();
  const std::string header = "rates in SDR per unit, from " + whichReport() + "\n";
  std::fputs(header.c_str(), out);
  for (std::int64_t unit = 0; unit <= BVCurrencyUnitSDR; ++unit) {
    std::string rate = "no rate";
    if (unit == BVCurrencyUnitSDR) rate = "1";
    if (const auto decimal = rates->decimalRateForUnit(unit)) rate = decimal->stringValue();
    const std::string_view code = *BVCurrencyUnitConverter::codeOfCurrencyUnit(unit);
    const std::string_view name = *BVCurrencyUnitConverter::nameOfCurrencyUnit(unit);
    std::fprintf(out, "%.*s  %-14s  %.*s\n", static_cast<int>(code.size()), code.data(), rate.c_str(),
                 static_cast<int>(name.size()), name.data());
  }
}

int runCurrency(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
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
  if (!obtainRates(request, err, reason)) {
    say(err, reason);
    return kFailed;
  }
  if (request.listRates) {
    writeRates(out);
    return 0;
  }
  OutputBuffer text;
  if (!convertMoney(amount, from, to, request.format, text, reason)) {
    say(err, reason);
    return kFailed;
  }
  if (request.withCode) {
    text.append(' ');
    text.append(*BVCurrencyUnitConverter::codeOfCurrencyUnit(static_cast<std::int64_t>(to)));
  }
  text.append('\n');
  std::fwrite(text.view().data(), 1, text.view().size(), out);
  return 0;
}

}  // namespace

int runCurrencyCommand(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
  // Whatever goes wrong becomes a message: the tool never aborts.
  try {
    return runCurrency(args, out, err);
  } catch (const std::exception& e) {
    say(err, e.what());
  } catch (...) {
    say(err, "the currency command failed");
  }
  return kFailed;
}

bool BatchCurrency::convert(const BVDecimalNumber& amount, std::uint64_t from, std::uint64_t to, OutputBuffer& out,
                            std::string& reason) {
  if (!obtained_) {
    obtained_ = true;
    try {
      if (!obtainRates(Request{}, err_, failure_) && failure_.empty()) failure_ = "no exchange rates";
    } catch (const std::exception& e) {
      failure_ = e.what();
    }
  }
  if (!failure_.empty()) {
    reason = failure_;
    return false;
  }
  return convertMoney(amount, from, to, MoneyFormat{}, out, reason);
}

}  // namespace borvale::cli
