#include "currency/BVRatesCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "currency/BVLocalFiles.h"
#include "currency/BVRatesFile.h"
#include "currency/BVReportParser.h"

namespace borvale::inline v1::internal {
namespace {

constexpr std::chrono::seconds kStrayAge{5 * 60};

std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string legacyPathBeside(const std::string& path) {
  const std::filesystem::path file(path);
  if (file.filename() != kRatesCacheName) return {};
  return (file.parent_path() / kLegacyRatesCacheName).string();
}

// The earlier form: report text, then "borvale cache<TAB>N rows<TAB>fnv1a64 H".
std::string legacyProblem(std::string_view text, std::string_view& report) {
  constexpr std::string_view kCheckPrefix = "borvale cache\t";
  const std::size_t start = text.size() < 2 ? std::string_view::npos : text.rfind('\n', text.size() - 2);
  const std::size_t lineStart = start == std::string_view::npos ? 0 : start + 1;
  report = text.substr(0, lineStart);
  const std::string_view check = text.substr(lineStart);
  const std::uint64_t hash = fnv1a64(report);
  const auto lines = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
  char expected[96];
  std::snprintf(expected, sizeof expected, "borvale cache\t%zu rows\tfnv1a64 %016" PRIx64 "\n", lines >= 2 ? lines - 2 : 0,
                hash);
  if (!check.starts_with(kCheckPrefix)) return "is damaged: its check line is missing";
  if (check != expected) return "is damaged: its check line does not match its rows";
  return {};
}

CacheRead readLegacyCache(const std::string& path, RatesUpdate& update, std::string& problem) {
  std::string text;
  const FileRead read = readRegularFile(path, kMaxReportBytes, "kept exchange rates", text, problem);
  if (read != FileRead::read) return read == FileRead::missing ? CacheRead::missing : CacheRead::refused;
  std::string_view report;
  if (std::string why = legacyProblem(text, report); !why.empty()) {
    problem = path + " " + why;
    return CacheRead::refused;
  }
  const ParsedReport parsed = parseExchangeRateReport(report);
  if (parsed.problem) {
    problem = path + " is damaged: " + *parsed.problem;
    return CacheRead::refused;
  }
  update = updateFromReport(parsed);
  return CacheRead::read;
}

}  // namespace

CacheRead readRatesCache(const std::string& path, RatesUpdate& update, std::string& problem) {
  const std::string folder = folderOf(path);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 && errno == ENOENT) return CacheRead::missing;
  // Another user who can write the folder could have planted these rates.
  if (problem = privateFolderProblem(folder); !problem.empty()) return CacheRead::refused;
  std::string bytes;
  switch (readRegularFile(path, kMaxRatesFileBytes, "kept exchange rates", bytes, problem)) {
    case FileRead::missing:
      if (const std::string legacy = legacyPathBeside(path); !legacy.empty()) return readLegacyCache(legacy, update, problem);
      return CacheRead::missing;
    case FileRead::failed:
      return CacheRead::refused;
    case FileRead::read:
      break;
  }
  if (std::string why = decodeRatesFile(bytes, update); !why.empty()) {
    problem = path + " " + why;
    return CacheRead::refused;
  }
  return CacheRead::read;
}

bool writeRatesCache(const std::string& path, const BVCurrencyExchangeRates& rates, std::string& problem) {
  const std::string folder = folderOf(path);
  if (!makePrivateFolder(folder, problem)) return false;
  const std::string name = std::filesystem::path(path).filename().string();
  removeStrayTemporaries(folder, name, kStrayAge);
  const std::string legacy = legacyPathBeside(path);
  if (!legacy.empty()) removeStrayTemporaries(folder, kLegacyRatesCacheName, kStrayAge);
  if (!replaceFile(path, encodeRatesFile(updateFromRates(rates)), problem)) return false;
  // The earlier form is read only while the new one is missing: now it is not.
  if (!legacy.empty()) ::unlink(legacy.c_str());
  return true;
}

}  // namespace borvale::internal
