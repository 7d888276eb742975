#include "rates.h"

#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "borvale/BVCurrencyRateSources.h"
#include "errors.h"
#include "log.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

// Whether rates have been put into the library's store from Python; the
// mutex makes the first currency conversions of several threads obtain them
// once.
std::atomic<bool> obtained{false};
std::mutex obtaining;

// Where the rates in force came from, for Python.
struct RatesInfo {
  std::string source;
  std::string reportDate;
};

const char* sourceName(BVRateSource source) {
  switch (source) {
    case BVRateSource::download: return "download";
    case BVRateSource::cache: return "cache";
    case BVRateSource::alreadyHeld: return "already-held";
    case BVRateSource::shippedReport: return "shipped-report";
    case BVRateSource::reportFile: return "report-file";
    case BVRateSource::none: break;
  }
  return "none";
}

const char* kindName(BVRateWarningKind kind) {
  switch (kind) {
    case BVRateWarningKind::cacheIgnored: return "cache-ignored";
    case BVRateWarningKind::notRefreshed: return "not-refreshed";
    case BVRateWarningKind::olderDownload: return "older-download";
    case BVRateWarningKind::shippedReport: return "shipped-report";
    case BVRateWarningKind::notKept: return "not-kept";
    case BVRateWarningKind::staleRates: return "stale-rates";
  }
  return "";
}

// The report installed in the package, beside the extension module, else
// the library's.
std::string packagedReportPath() {
  const auto module = py::module_::import("borvale._borvale");
  const std::filesystem::path report =
      std::filesystem::path(module.attr("__file__").cast<std::string>()).parent_path() / "exchange-rates.tsv";
  std::error_code error;
  return std::filesystem::is_regular_file(report, error) ? report.string() : BVCurrencyRateSources::shippedReportPath();
}

// The warnings a call to the rate sources gave, collected wherever they are
// given and raised as Python warnings once it has returned.
class Warnings {
 public:
  std::function<void(const BVRateWarning&)> collector() {
    return [this](const BVRateWarning& warning) {
      const std::lock_guard lock(mutex_);
      warnings_.push_back(warning);
    };
  }

  void raise() {
    for (const BVRateWarning& warning : warnings_)
      warnRatesDate(warning.message, kindName(warning.kind), warning.reportDate);
  }

 private:
  std::mutex mutex_;
  std::vector<BVRateWarning> warnings_;
};

// Takes `lock` with the GIL released, so that a thread holding it can take
// the GIL back to warn; returns with both.
void lockWithoutGil(std::unique_lock<std::mutex>& lock) {
  py::gil_scoped_release unlocked;
  lock.lock();
}

// Runs `obtain` (obtainRates or loadReportFile of `sources`) without the GIL,
// then warns, and returns what it found or raises RateUnavailableError.
template <class Obtain>
RatesInfo obtainWith(BVCurrencyRateSources::Options options, Warnings& warnings, Obtain obtain) {
  options.warning = warnings.collector();
  BVRateSourcesResult result;
  {
    py::gil_scoped_release unlocked;
    result = obtain(BVCurrencyRateSources(std::move(options)));
    if (result) obtained = true;
  }
  flushLog();
  warnings.raise();
  if (!result) raiseNoRates(result.failure);
  return RatesInfo{sourceName(result.source), result.reportDate};
}

BVCurrencyRateSources::Options defaultOptions() {
  BVCurrencyRateSources::Options options;
  options.shippedReportPath = packagedReportPath();
  return options;
}

// A Python argument that is True (the default place), False (none) or a path.
std::string pathOption(const py::object& value, const std::string& byDefault) {
  if (py::isinstance<py::bool_>(value)) return value.cast<bool>() ? byDefault : std::string();
  return py::str(py::module_::import("os").attr("fspath")(value)).cast<std::string>();
}

RatesInfo obtainRates(bool download, const py::object& cache, const py::object& shippedReport,
                      const std::optional<double>& timeout) {
  BVCurrencyRateSources::Options options = defaultOptions();
  options.download = download;
  options.cachePath = pathOption(cache, options.cachePath);
  options.shippedReportPath = pathOption(shippedReport, options.shippedReportPath);
  if (timeout) {
    if (!(*timeout > 0)) throw py::value_error("timeout must be a positive number of seconds");
    options.downloadTimeout = std::chrono::milliseconds(static_cast<long long>(*timeout * 1000));
  }
  Warnings warnings;
  std::unique_lock<std::mutex> lock(obtaining, std::defer_lock);
  lockWithoutGil(lock);
  return obtainWith(std::move(options), warnings, [](const BVCurrencyRateSources& s) { return s.obtainRates(); });
}

RatesInfo loadRatesFile(const py::object& path) {
  const std::string file = pathOption(path, std::string());
  Warnings warnings;
  return obtainWith(defaultOptions(), warnings,
                    [&file](const BVCurrencyRateSources& s) { return s.loadReportFile(file); });
}

}  // namespace

void ensureRates() {
  if (obtained) return;
  BVCurrencyRateSources::Options options = defaultOptions();
  Warnings warnings;
  std::unique_lock<std::mutex> lock(obtaining, std::defer_lock);
  lockWithoutGil(lock);
  if (obtained) return;  // another thread obtained them meanwhile
  obtainWith(std::move(options), warnings, [](const BVCurrencyRateSources& s) { return s.obtainRates(); });
}

void defineRates(py::module_& module) {
  py::class_<RatesInfo>(module, "RatesInfo", "Where the exchange rates in force came from, and their date.")
      .def_readonly("source", &RatesInfo::source,
                    "\"download\", \"cache\", \"shipped-report\", \"report-file\" or \"already-held\".")
      .def_readonly("report_date", &RatesInfo::reportDate, "The date of their report: \"December 08, 2026\".")
      .def("__repr__", [](const RatesInfo& info) {
        return "RatesInfo(source=" + py::repr(py::str(info.source)).cast<std::string>() +
               ", report_date=" + py::repr(py::str(info.reportDate)).cast<std::string>() + ")";
      });

  module.def("obtain_rates", &obtainRates, py::kw_only(), "download"_a = true, "cache"_a = true,
             "shipped_report"_a = true, "timeout"_a = py::none(), R"doc(
Puts exchange rates in force for currency conversions, as the borvale tool
takes them: a download of the IMF's report (download=False: offline), else the
rates kept from an earlier download (cache: True for the default place,
$XDG_CACHE_HOME/borvale/, a path, or False for none), else the report shipped
with the package (shipped_report: True, a path, or False). Each fallback, and
rates more than a month old, is a RatesDateWarning naming the rates' date.
Returns a RatesInfo; raises RateUnavailableError when there are no rates.

The first currency conversion calls obtain_rates() by itself unless rates are
in already; call it first to choose otherwise:

    >>> borvale.obtain_rates(download=False, cache=False)   # doctest: +SKIP
    RatesInfo(source='shipped-report', report_date='December 08, 2026')
)doc");

  module.def("load_rates_file", &loadRatesFile, "path"_a, R"doc(
Puts the rates of the report in `path` (a file in the IMF report's format) in
force, with no download and no cache. Returns a RatesInfo; raises
RateUnavailableError when the file is not a usable report.
)doc");
}

}  // namespace borvale::python
