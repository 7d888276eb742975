// Questions that no row of a category answers, read and answered by the
// library (borvale/BVQuestion.h): unit expressions ("9.81 m/s^2 ft/s^2"),
// phrasings ("1 mile to km", "5 miles in km" as one argument), exact
// fractions and mixed numbers ("1 1/2 cups mL"), sums ("5 ft 10 in cm") and
// results in parts ("1.83 m ft;in"). The tool writes what the library
// answers: the value as its numbers are written, or the parts each with its
// unit; the notes go to standard error.
//
//   borvale 9.81 m/s^2 ft/s^2     ->  32.18503937007874015748031496062992126
//   borvale 1.83 m 'ft;in'        ->  6 ft 0.047244094488188976377952755905511811024 in
//   borvale 30 mpg 'L/100 km'     ->  7.8404951…, and on stderr "borvale: reciprocal conversion: …"
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "borvale/BVQuestion.h"
#include "cli/convert.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

// Appends the answer as `format` says (no line end): the value, with its
// unit's symbol when asked; or the parts, each with its unit ("6 ft 0.04 in").
// False, with `reason`, when a number cannot be written.
bool writeAnswer(const BVAnswer& answer, const ResultFormat& format, OutputBuffer& out, std::string& reason);

// The digits answer() rounds the last of a result in parts to: those asked
// for, else all 38.
int partDigits(const ResultFormat& format) noexcept;

// True for a failure of the conversion itself (exit status 1), not of what
// was typed (2).
bool conversionFailed(BVUnitStatus status) noexcept;

// When neither the tables nor the library's reader answer operands, whose
// reason to give: the reader's for a failed conversion, for operands of no
// form the tables take (one, or more than four), and where the tables knew
// no unit of that text but the reader found something else wrong with it
// ("m/s^x": an unexpected "x"; "kg*m/s^2 J": two dimensions); else the
// tables', which name the categories and where to look.
bool readerReasonStands(RequestStatus tables, BVUnitStatus reader, std::size_t operands) noexcept;

// Whether operands the tables did not answer go to the library's reader: all
// but those whose category was named and does not know a unit (the reader
// too reads names of that category only, and the tables' reason says so
// best), and, under --strict, those with a name the tables refused
// (ambiguous, of another category), which the strict reading keeps refused.
bool forReader(RequestStatus tables, const ConversionRequest& request, bool strict) noexcept;

// The conversions of batch lines "<amount> <from> <to>" whose units the
// library reads as expressions, prepared once for each "from to" and kept
// (up to kMost of them; then they are prepared afresh), so that a line
// converts without reading its units again; and the lines read whole that
// were refused, as many.
class PreparedQuestions {
 public:
  static constexpr std::size_t kMost = 16384;

  struct Prepared {
    bool readWhole = false;  // not prepared: the line is read whole
    BVUnitStatus status = BVUnitStatus::ok;  // ok: `conversion` converts
    BVUnitConversion conversion;
    std::string unitText;             // the target, for --units
    std::vector<std::string> notes;   // what reading and converting noted
    std::string reason;               // when not ok
  };

  // The conversion from `from` to `to`. Not prepared (readWhole): a unit
  // that begins with a digit, which the reader may join to the amount
  // ("1 1/2 cups"), and a target in parts ("ft;in").
  const Prepared& prepare(std::string_view from, std::string_view to, BVConversionOptions options);

  // Lines read whole that the reader refused, with the reason given: a bad
  // line repeated is read once.
  const std::string* refusal(std::string_view line) const;
  void refuse(std::string_view line, std::string_view reason);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Prepared, Hash, std::equal_to<>> prepared_;
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> refused_;
  std::string key_;
};

}  // namespace borvale::cli
