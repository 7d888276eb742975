// The tool's own files of exchange rates (the library keeps none): the copy
// of the last report it downloaded, so that `borvale currency` still converts
// when the report cannot be downloaded, and the dated report shipped with it.
//
//   ratesCachePath()     // "$XDG_CACHE_HOME/borvale/exchange-rates.tsv",
//                        // else "$HOME/.cache/borvale/exchange-rates.tsv"
//   shippedReportPath()  // "<prefix>/share/borvale/exchange-rates.tsv", found
//                        // from the tool's own place
//
// The cache holds the rates in force as report text
// (BVCurrencyExchangeRates::reportText), which reads back through the
// library's parser like any download, then one check line with the number of
// rows and a checksum of everything above it:
//
//   Currency<TAB>December 08, 2026
//   Euro<TAB>0.856786
//   …
//   Currency units per SDR
//   borvale cache<TAB>36 rows<TAB>fnv1a64 5d0c2b61a8f3e917
//
// It is written to a new file of a name no one can guess, created exclusively
// in a directory made 0700, and renamed over the old copy, so that a reader
// never sees half a file and no link planted in the directory is followed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace borvale::cli {

// Reports larger than this are not read (a download is held to the same size).
inline constexpr std::size_t kMaxReportBytes = 4 * 1024 * 1024;

// The cache file, or empty when neither XDG_CACHE_HOME (absolute) nor HOME is set.
std::string ratesCachePath();

// The report shipped with the tool, or empty when the tool cannot tell where
// it is installed.
std::string shippedReportPath();

// Writes the report text `report` with its check line to `path`.
bool writeRatesCache(const std::string& path, std::string_view report, std::string& reason);

// Reads the cache at `path` into `report` (without the check line); false
// with `reason` when it cannot be read or fails its check.
bool readRatesCache(const std::string& path, std::string& report, std::string& reason);

// Reads the whole file; fails on errors and on files over kMaxReportBytes.
bool readReportFile(const std::string& path, std::string& text, std::string& reason);

}  // namespace borvale::cli
