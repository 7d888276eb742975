// Unicode CLDR unit identifiers (UTS #35, "Unit Identifiers"), as
// ICU and JavaScript's Intl write them: simple units joined by hyphens into
// a product, "-per-" before the denominator, "square-", "cubic-" and
// "pow2-" to "pow15-" before a unit for its power, and a number before a
// unit as a constant factor:
//
//   kilogram-square-meter-per-square-second   kg·m²/s²
//   liter-per-100-kilometer                   L/(100 km)
//   mile-per-gallon-imperial                  mi/gal (imperial)
//   pound-force-per-square-inch               lbf/in²
//
// A simple unit may itself hold hyphens ("pound-force", "gallon-imperial"),
// so at each place the longest run of parts that names a unit is taken.
#include <string_view>

#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVExpressionSyntax.h"

namespace borvale::inline v1::internal {
namespace {

// No simple unit has more parts than this ("quart-946-millilitres" has 3).
constexpr std::size_t kLongestUnitInParts = 6;
// No identifier has more parts than this; longer text is no identifier.
constexpr std::size_t kMostParts = 48;

struct Part {
  std::size_t begin, end;  // in the text
};

// The power a dimensionality prefix gives, or 0 for a part that is none.
int powerOf(std::string_view part) noexcept {
  if (part == "square") return 2;
  if (part == "cubic") return 3;
  if (part.size() >= 4 && part.size() <= 5 && part.starts_with("pow")) {
    int value = 0;
    for (const char c : part.substr(3)) {
      if (c < '0' || c > '9') return 0;
      value = value * 10 + (c - '0');
    }
    return value >= 2 && value <= 15 ? value : 0;
  }
  return 0;
}

// A constant factor: digits, or digits with an exponent ("1e9").
bool isConstant(std::string_view part) noexcept {
  const std::size_t e = part.find_first_of("eE");
  const auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return e == std::string_view::npos ? digits(part) : digits(part.substr(0, e)) && digits(part.substr(e + 1));
}

}  // namespace

bool appendCldrTerms(std::string_view text, std::size_t begin, std::size_t end, const AtomResolver& resolver,
                     std::vector<SyntaxTerm>& terms, SyntaxFailure& failure) {
  const std::size_t first = terms.size();
  Part parts[kMostParts];
  std::size_t count = 0;
  for (std::size_t at = begin; at <= end;) {
    std::size_t stop = text.find('-', at);
    if (stop == std::string_view::npos || stop > end) stop = end;
    if (count == kMostParts) {
      count = 0;  // no identifier: the whole text is unknown
      break;
    }
    parts[count++] = {at, stop};
    at = stop + 1;
  }
  const auto spelled = [&](std::size_t from, std::size_t to) {  // parts [from, to)
    return text.substr(parts[from].begin, parts[to - 1].end - parts[from].begin);
  };
  const auto unknown = [&](std::size_t part) {
    terms.resize(first);
    failure.problem = SyntaxProblem::unknownName;
    // Nothing matched before it, or it is no name ("m-1", "m-per"): the
    // whole identifier is what is unknown.
    const std::string_view name = spelled(part, part + 1);
    const bool whole = part == 0 || name == "per" || isConstant(name);
    failure.begin = whole ? begin : parts[part].begin;
    failure.end = whole ? end : parts[part].end;
    return false;
  };
  if (count == 0) {
    failure.problem = SyntaxProblem::unknownName;
    failure.begin = begin;
    failure.end = end;
    return false;
  }

  int sign = 1;
  for (std::size_t i = 0; i < count;) {
    const std::string_view part = spelled(i, i + 1);
    if (part == "per") {
      if (i + 1 == count || spelled(i + 1, i + 2) == "per") return unknown(i);
      sign = -1;  // every later part is in the denominator
      ++i;
      continue;
    }
    if (part == "and") {
      terms.resize(first);
      failure.problem = SyntaxProblem::mixedUnit;
      failure.begin = begin;
      failure.end = end;
      failure.message = locateInText(text, begin) + ": ";
      internal::appendQuoted(failure.message, text.substr(begin, end - begin));
      failure.message += " is a list of units, for a result in parts";
      return false;
    }
    // The longest run of parts from `from` that names a unit, not across "per".
    const auto longest = [&](std::size_t from) -> std::size_t {
      std::size_t limit = from;
      while (limit < count && limit - from < kLongestUnitInParts && spelled(limit, limit + 1) != "per") ++limit;
      for (std::size_t to = limit; to > from; --to) {
        if (const auto atom = resolver.find(spelled(from, to))) {
          terms.push_back(SyntaxTerm::of(*atom, sign, parts[from].begin, parts[to - 1].end));
          return to;
        }
      }
      return from;
    };
    if (const std::size_t to = longest(i); to > i) {
      i = to;
      continue;
    }
    if (const int power = powerOf(part); power != 0 && i + 1 < count) {
      const std::size_t to = longest(i + 1);
      if (to == i + 1) return unknown(i + 1);
      terms.back().exponent *= power;
      terms.back().begin = parts[i].begin;
      i = to;
      continue;
    }
    if (isConstant(part) && i + 1 < count && spelled(i + 1, i + 2) != "per") {
      SyntaxTerm constant;
      // At most 38 characters, so at most 38 digits: exact.
      if (part.size() <= static_cast<std::size_t>(BVDecimalNumber::kPrecision) &&
          BVDecimalNumber::parse(part, constant.number) && !constant.number.isZero()) {
        constant.exponent = sign;
        constant.begin = parts[i].begin;
        constant.end = parts[i].end;
        terms.push_back(constant);
        ++i;
        continue;
      }
    }
    return unknown(i);
  }
  return true;
}

}  // namespace borvale::internal
