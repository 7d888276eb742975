#include "cli/rates_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "borvale/BVCurrencyExchangeRates.h"

namespace borvale::cli {

std::string ratesCachePath() {
  std::string dir;
  // The XDG rules ignore a relative XDG_CACHE_HOME.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
    dir = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    dir = std::string(home) + "/.cache";
  } else {
    return {};
  }
  return dir + "/borvale/exchange-rates.tsv";
}

std::string renderStoredRates() {
  const BVCurrencyExchangeRates* store = BVCurrencyExchangeRates::shared();
  if (store == nullptr) return {};
  // Names never hold a tab or a line end, nor begin with "Currency" (the
  // parser took them from rows), so every row reads back as it was. Names
  // beyond ASCII are left out: the store holds them decoded, and the parser
  // would decode them again; every currency of the table is ASCII.
  std::string text = "Currency\t" + store->reportDate() + "\n";
  for (const auto& [name, rate] : store->entries()) {
    if (!std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) continue;
    char digits[400];  // fixed notation of any double fits
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, rate, std::chars_format::fixed);
    if (ec != std::errc()) continue;
    text += name;
    text += '\t';
    text.append(digits, end);
    text += '\n';
  }
  return text;
}

bool writeFileAtomically(const std::string& path, std::string_view text, std::string& reason) {
  const std::filesystem::path target(path);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) {
    reason = "cannot create " + target.parent_path().string() + ": " + error.message();
    return false;
  }
  const std::string temporary = path + ".tmp." + std::to_string(::getpid());
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    reason = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    reason = "cannot write " + temporary + ": " + std::strerror(written ? errno : writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool readReportFile(const std::string& path, std::string& text, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  text.clear();
  char buffer[64 * 1024];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (text.size() + n > kMaxReportBytes) {
      std::fclose(file);
      reason = path + " is larger than a report can be (" + std::to_string(kMaxReportBytes) + " bytes)";
      return false;
    }
    text.append(buffer, n);
  }
  const bool failed = std::ferror(file) != 0;
  const int readErrno = errno;
  std::fclose(file);
  if (failed) {
    reason = "cannot read " + path + ": " + std::strerror(readErrno);
    return false;
  }
  return true;
}

}  // namespace borvale::cli
