// The batch mode: one conversion per input line, one output line per input
// line, in order.
//
//   $ printf 'length 1 mile kilometre\n2 m cm\nlength x m m\n' | borvale --batch
//   1.609344
//   200
//   error: amount "x" is not a number; write it like 12.5, -3 or 1.5e6
//
// A line is "<category> <amount> <from> <to>", or "<amount> <from> <to>"
// with the category inferred from the units, fields separated by spaces or
// tabs; a CR before the line feed is ignored. A blank line (nothing but
// spaces and tabs) gives an empty output line and is not an error, so output
// line n always answers input line n. A bad line gives "error: <reason>".
// Results are written as the command line writes them (cli/number_format.h),
// currency as the currency command writes money.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitNames.h"
#include "cli/convert.h"
#include "cli/currency_command.h"
#include "cli/name_cache.h"
#include "cli/number_format.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

// Converts lines with one converter per category, made on first use and kept
// for the converter's life. A successful line allocates nothing. Currency
// lines share one set of rates, obtained at the first of them; what is said
// about where they came from goes to `err` (none when null). What names
// resolved to, and why they did not, is kept in a cache of at most
// `cacheSlots` entries (cli/name_cache.h).
class LineConverter {
 public:
  explicit LineConverter(const ResultFormat& format = {}, std::FILE* err = nullptr,
                         std::size_t cacheSlots = NameCache::kMostSlots);
  ~LineConverter();

  // Converts one line (without its line feed) and appends the answer and a
  // line feed to `out`. Returns false when it wrote an error line.
  bool convertLine(std::string_view line, OutputBuffer& out);

  // The names of a line, remembered as written, found or not: batch input
  // repeats a handful of category and unit names line after line.
  // (readRequest's lookups; see cli/convert.h.)
  const BVCategory* category(std::string_view text, std::string& reason);
  bool unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& reason);
  const BVCategory* pair(std::string_view from, std::string_view to, BVNamedUnit& fromUnit, BVNamedUnit& toUnit,
                         std::string& reason);

 private:
  const BVUnitConverter& converterFor(const BVCategory& category);
  bool fail(OutputBuffer& out);

  ResultFormat format_;
  std::vector<std::unique_ptr<BVUnitConverter>> converters_;  // by category
  NameCache names_;
  std::string reason_;  // of the line that failed
  BatchCurrency currency_;
};

// The longest line, line feed included, that the batch mode reads; a longer
// one gives an error line and is skipped up to its line feed.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// Reads lines from `inputFd` with read(2) into a buffer of kMaxLineLength
// bytes and writes the answers to `outputFd`, the answers to every chunk read
// before the next read, so that it streams through pipes in constant memory.
// Returns 0 when every line converted, 1 when a line failed or reading or
// writing failed (then with a message on `err`).
int runBatch(int inputFd, int outputFd, std::FILE* err, const ResultFormat& format = {});

}  // namespace borvale::cli
