#include "cli/rates_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace borvale::cli {
namespace {

constexpr std::string_view kCheckPrefix = "borvale cache\t";

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::size_t rowsOf(std::string_view report) {
  // Every line but the header and the line that ends the table.
  const auto lines = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
  return lines >= 2 ? lines - 2 : 0;
}

std::string checkLine(std::string_view report) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016" PRIx64, fnv1a64(report));
  return std::string(kCheckPrefix) + std::to_string(rowsOf(report)) + " rows\tfnv1a64 " + hash + "\n";
}

std::string failure(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Creates each missing directory of `dir` with mode 0700, as the XDG rules
// ask of the cache directory; directories already there are left as they are.
bool makeDirectories(const std::filesystem::path& dir, std::string& reason) {
  std::filesystem::path made;
  for (const auto& part : dir) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = failure("cannot create", made.string());
      return false;
    }
  }
  return true;
}

}  // namespace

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

std::string shippedReportPath() {
  // Beside the tool's own file, never from the environment or the arguments.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / BORVALE_SHIPPED_REPORT_FROM_TOOL).lexically_normal().string();
}

bool writeRatesCache(const std::string& path, std::string_view report, std::string& reason) {
  const std::filesystem::path target(path);
  if (!makeDirectories(target.parent_path(), reason)) return false;
  std::string temporary = path + ".XXXXXX";
  // O_EXCL under a name no one can guess: a link planted beside the cache
  // makes this fail instead of being followed.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = failure("cannot create a file in", target.parent_path().string());
    return false;
  }
  const std::string text = std::string(report) + checkLine(report);
  std::string_view left = text;
  while (!left.empty()) {
    const ssize_t wrote = ::write(fd, left.data(), left.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    left.remove_prefix(static_cast<std::size_t>(wrote));
  }
  const bool written = left.empty() && ::fsync(fd) == 0;
  const int writeErrno = errno;
  if (::close(fd) != 0 || !written) {
    errno = written ? errno : writeErrno;
    reason = failure("cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = failure("cannot rename " + temporary + " to", path);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool readRatesCache(const std::string& path, std::string& report, std::string& reason) {
  if (!readReportFile(path, report, reason)) return false;
  // The check line is the last line; anything else is a damaged copy.
  const std::size_t start = report.empty() ? std::string::npos : report.rfind('\n', report.size() - 2);
  const std::size_t lineStart = start == std::string::npos ? 0 : start + 1;
  const std::string_view body = std::string_view(report).substr(0, lineStart);
  const std::string_view check = std::string_view(report).substr(lineStart);
  if (!check.starts_with(kCheckPrefix) || !check.ends_with('\n')) {
    reason = path + " is damaged: its check line is missing (cut off, or written by another program)";
    return false;
  }
  std::size_t rows = 0;
  const std::string_view count = check.substr(kCheckPrefix.size());
  std::from_chars(count.data(), count.data() + count.size(), rows);
  if (rows != rowsOf(body)) {
    reason = path + " is damaged: it holds " + std::to_string(rowsOf(body)) + " rows where its check line says " +
             std::to_string(rows);
    return false;
  }
  if (check != checkLine(body)) {
    reason = path + " is damaged: its checksum does not match its rows";
    return false;
  }
  report.resize(body.size());
  return true;
}

bool readReportFile(const std::string& path, std::string& text, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = failure("cannot read", path);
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
    errno = readErrno;
    reason = failure("cannot read", path);
    return false;
  }
  return true;
}

}  // namespace borvale::cli
