// The tool's copy of the last exchange-rate report, so that `borvale currency`
// can still convert when the report cannot be downloaded. The library keeps
// no files; this is the tool's own.
//
//   ratesCachePath()     // "$XDG_CACHE_HOME/borvale/exchange-rates.tsv",
//                        // else "$HOME/.cache/borvale/exchange-rates.tsv"
//   renderStoredRates()  // "Currency\tDecember 08, 2026\nEuro\t0.856786\n…"
//
// The cached text is the stored rates written back as a report (the header
// line with the report's date, then one row per currency, each rate in the
// shortest digits that read back as the same double), so reading it again
// goes through the library's report parser like any download.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace borvale::cli {

// Reports larger than this are not read (a download is held to the same size).
inline constexpr std::size_t kMaxReportBytes = 4 * 1024 * 1024;

// The cache file, or empty when neither XDG_CACHE_HOME (absolute) nor HOME is set.
std::string ratesCachePath();

// The rates now in the library's store, as report text.
std::string renderStoredRates();

// Writes `text` to a temporary file beside `path`, then renames it over
// `path`, so a reader never sees half a file. Creates the directory.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& reason);

// Reads the whole file; fails on errors and on files over kMaxReportBytes.
bool readReportFile(const std::string& path, std::string& text, std::string& reason);

}  // namespace borvale::cli
