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
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitNames.h"
#include "cli/convert.h"
#include "cli/currency_command.h"
#include "cli/name_cache.h"
#include "cli/number_format.h"
#include "cli/output_buffer.h"
#include "cli/question.h"

namespace borvale::cli {

// Converts lines with one converter per category, made on first use and kept
// for the converter's life. A successful line allocates nothing. Currency
// lines share one set of rates, obtained at the first of them; what is said
// about where they came from goes to `err` (none when null), and so do the
// notes of what the names and the library's reader took (a customary
// default, a reciprocal conversion), each once. What names resolved to, and
// why they did not, is kept in a cache of at most `cacheSlots` entries
// (cli/name_cache.h). `strict` refuses the customary defaults and reciprocal
// conversions.
class LineConverter {
 public:
  explicit LineConverter(const ResultFormat& format = {}, std::FILE* err = nullptr,
                         std::size_t cacheSlots = NameCache::kMostSlots, bool strict = false);
  ~LineConverter();

  // Converts one line (without its line feed) and appends the answer and a
  // line feed to `out`. Returns false when it wrote an error line.
  bool convertLine(std::string_view line, OutputBuffer& out);

  // The names of a line, remembered as written, found or not: batch input
  // repeats a handful of category and unit names line after line.
  // (readRequest's lookups; see cli/convert.h.)
  const BVCategory* category(std::string_view text, std::string& reason);
  Lookup unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& note,
              std::string& reason);
  Lookup pair(std::string_view from, std::string_view to, const BVCategory*& category, BVNamedUnit& fromUnit,
              BVNamedUnit& toUnit, std::string& note, std::string& reason);

 private:
  const BVUnitConverter& converterFor(const BVCategory& category);
  bool fail(OutputBuffer& out);
  bool convertQuestion(std::string_view line, std::span<const std::string_view> fields, std::size_t count,
                       RequestStatus tables, OutputBuffer& out);
  bool convertPrepared(const PreparedQuestions::Prepared& prepared, RequestStatus tables, const BVDecimalNumber& amount,
                       OutputBuffer& out);
  void sayNote(std::string_view note);
  void sayNotes(const std::vector<std::string>& notes);
  void sayNoteLines(std::string_view lines);

  ResultFormat format_;
  bool strict_ = false;
  BVNameDefaults defaults_;
  std::FILE* err_;
  PreparedQuestions questions_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> notesSaid_;  // each note once a run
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
int runBatch(int inputFd, int outputFd, std::FILE* err, const ResultFormat& format = {}, bool strict = false);

}  // namespace borvale::cli
