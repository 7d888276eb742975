#include "borvale/BVQuestion.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "borvale/BVUnitNames.h"
#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVExactAmount.h"
#include "quantity/internal/BVExpressionNames.h"
#include "quantity/internal/BVExpressionTokens.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "quantity/internal/BVQuestionSyntax.h"
#include "quantity/internal/BVUnitData.h"
#include "units/BVUnits.h"
#include "units/BVUnitCharacters.h"

namespace borvale::inline v1 {
namespace {

// How far a split got before it failed: the better failure is the one
// that got further.
enum class Reached { nothing, target, quantity, dimensions, fits };

struct Reading {
  BVQuestion question;
  Reached reached = Reached::nothing;
  bool quantityHasNoUnit = false;
};

// A lone name of `category`, as convertNamed reads it; its reason when it
// is none.
bool rowUnit(const BVCategory& category, std::string_view text, BVNameDefaults defaults, BVUnitExpression& unit,
             BVUnitOutcome& outcome) {
  const BVUnitResolution r = resolveUnit(category, text, defaults);
  if (r) {
    if (auto data = internal::unitOfRow(r.unit, text)) {
      unit = BVUnitExpression(std::move(data));
      if (!r.note.empty()) outcome.notes.push_back(r.note);
      return true;
    }
  }
  outcome.status = r.status == BVNameStatus::ambiguous ? BVUnitStatus::ambiguousUnit : BVUnitStatus::unknownUnit;
  outcome.reason = r.reason;
  for (const BVNamedUnit& candidate : r.candidates) outcome.candidates.push_back(candidate.identifier());
  return false;
}

void addNotes(BVUnitOutcome& to, const std::vector<std::string>& notes) {
  to.notes.insert(to.notes.end(), notes.begin(), notes.end());
}

// An amount and one name, and one name: two names as convertNamed reads
// them, the category inferred from both ("1 gal L" is the US gallon, a
// volume; strict, both gallons are named and neither taken). False when they
// are no two names, or two that no one table alone knows ("1 d h": magnitude
// and time): the reader goes on with expressions, where a bare prefix is no
// unit (24 h).
bool readAsNames(std::string_view quantity, std::string_view target, BVNameDefaults defaults, Reading& r) {
  const internal::NameAtoms& atoms = internal::NameAtoms::with(defaults);
  const internal::QuantitySyntax q = internal::parseQuantitySyntax(quantity, atoms, false);
  if (!q || q.terms.size() != 1 || !q.terms.front().unit.lone) return false;
  if (!internal::parseUnitSyntax(target, atoms).lone) return false;
  const internal::QuantityTermSyntax& term = q.terms.front();
  const std::string_view name = term.unit.writtenIn(quantity);
  const BVUnitPairResolution pair = resolveUnitPair(name, target, defaults);
  BVQuestion& question = r.question;
  if (pair.status == BVNameStatus::ambiguous && pair.category != nullptr) {
    // One table knows both, one of them twice over ("gal" when strict): as by name.
    question.status = BVUnitStatus::ambiguousUnit;
    question.reason = pair.reason;
    r.reached = Reached::quantity;
    return true;
  }
  if (!pair) return false;
  auto from = internal::unitOfRow(pair.from, name), to = internal::unitOfRow(pair.to, target);
  if (!from || !to) return false;
  // The amount with its sign, read apart; none is one.
  const std::string_view amount = quantity.substr(0, term.amount.end);
  BVQuantityParse read;
  if (term.amount.begin == term.amount.end) {
    read.quantity = BVQuantity(BVDecimalNumber::one(), BVUnitExpression(from));
  } else if (read = parseQuantity(amount, BVUnitExpression(from)); !read) {
    return false;
  }
  question.quantity = read.quantity;
  question.target = BVUnitExpression(to);
  for (std::size_t at = 0; at < pair.note.size();) {
    const std::size_t end = std::min(pair.note.find('\n', at), pair.note.size());
    question.notes.emplace_back(pair.note.substr(at, end - at));
    at = end + 1;
  }
  r.reached = Reached::fits;
  return true;
}

// The names of one category, as convertNamed reads them after a category:
// its rows, prefixed or not, the bare prefixes too where the category is
// theirs.
class CategoryAtoms final : public internal::AtomResolver {
 public:
  CategoryAtoms(const BVCategory& category, BVNameDefaults defaults) : category_(category), defaults_(defaults) {}
  std::optional<internal::AtomRef> find(std::string_view name) const override {
    const BVUnitResolution r = resolveUnit(category_, name, defaults_);
    if (!r) return std::nullopt;
    const internal::BVDeclaredUnit* declared = internal::findDeclaredUnit(r.unit.row().identifier);
    if (declared == nullptr) return std::nullopt;
    internal::AtomRef atom;
    atom.unit = declared;
    atom.prefix = r.unit.prefix;
    atom.category = r.unit.category;
    atom.index = r.unit.index;
    return atom;
  }

 private:
  const BVCategory& category_;
  BVNameDefaults defaults_;
};

// "<amount> <name>" after a category: the name one of the category's, its
// reason convertNamed's when it is none.
BVQuantityParse readInCategory(std::string_view quantity, const BVCategory& category, BVNameDefaults defaults) {
  BVQuantityParse result;
  const CategoryAtoms atoms(category, defaults);
  const internal::QuantitySyntax syntax = internal::parseQuantitySyntax(quantity, atoms, false);
  if (!syntax) {
    const internal::SyntaxFailure& f = syntax.failure;
    const BVUnitResolution why =
        resolveUnit(category, quantity.substr(f.begin, f.end - f.begin), defaults);
    result.status = f.problem == internal::SyntaxProblem::unknownName
                        ? (why.status == BVNameStatus::ambiguous ? BVUnitStatus::ambiguousUnit : BVUnitStatus::unknownUnit)
                        : BVUnitStatus::badExpression;
    result.reason = f.problem == internal::SyntaxProblem::unknownName ? why.reason : f.message;
    result.position = f.begin;
    result.length = f.end - f.begin;
    for (const BVNamedUnit& candidate : why.candidates) result.candidates.push_back(candidate.identifier());
    return result;
  }
  const internal::QuantityTermSyntax& term = syntax.terms.front();
  if (syntax.terms.size() != 1 || !term.unit.lone) {
    result.status = BVUnitStatus::badExpression;
    result.reason = "after a category the units are names of it, not expressions: " + internal::shownText(quantity);
    return result;
  }
  auto data = internal::evaluateUnit(term.unit, quantity, result);
  if (!data) return result;
  const std::string_view name = term.unit.writtenIn(quantity);
  if (const BVUnitResolution r = resolveUnit(category, name, defaults); !r.note.empty()) result.notes.push_back(r.note);
  const BVUnitExpression unit(std::move(data));
  if (term.amount.begin == term.amount.end) {
    result.quantity = BVQuantity(BVDecimalNumber::one(), unit);
    return result;
  }
  BVQuantityParse amount = parseQuantity(quantity.substr(0, term.amount.end), unit);
  amount.notes.insert(amount.notes.begin(), result.notes.begin(), result.notes.end());
  return amount;
}

// The question's two sides read again where they do not fit as read
// (internal::readAgain): "1 mAh C" is in coulombs, with a note. A result in
// parts takes no second reading.
bool readAgain(BVQuestion& q) {
  if (q.inParts()) return false;
  BVUnitExpression unit = q.quantity.unit(), target = q.target;
  if (!internal::readAgain(unit, target, q.notes)) return false;
  const BVQuantity& read = q.quantity;
  q.quantity = read.exact() != nullptr ? internal::quantityOf(*read.exact(), unit) : BVQuantity(read.value(), unit);
  q.target = target;
  return true;
}

// `again`: two sides that do not fit are read again (readAgain).
Reading read(std::string_view text, const internal::QuestionSplit& split, const BVCategory* category,
             BVNameDefaults defaults, bool again) {
  Reading r;
  BVQuestion& q = r.question;
  const std::string_view target = text.substr(split.targetBegin, split.targetEnd - split.targetBegin);
  const std::string_view quantity = text.substr(split.quantityBegin, split.quantityEnd - split.quantityBegin);
  q.quantityText = quantity;
  q.targetText = target;
  if (category == nullptr && !isMixedUnit(target) && readAsNames(quantity, target, defaults, r)) return r;

  // The target first: its dimension says whether 1:45 is a time.
  BVDimension targetDimension;
  if (isMixedUnit(target)) {
    BVMixedUnitParse parts = parseMixedUnit(target, defaults);
    if (!parts) {
      static_cast<BVUnitOutcome&>(q) = parts;
      return r;
    }
    addNotes(q, parts.notes);
    q.targetParts = std::move(parts.units);
    targetDimension = q.targetParts.parts.front().dimension();
  } else if (category != nullptr) {
    if (!rowUnit(*category, target, defaults, q.target, q)) return r;
    targetDimension = q.target.dimension();
  } else {
    BVUnitParse unit = parseUnit(target, defaults);
    if (!unit) {
      static_cast<BVUnitOutcome&>(q) = unit;
      return r;
    }
    addNotes(q, unit.notes);
    q.target = unit.unit;
    targetDimension = unit.unit.dimension();
  }
  r.reached = Reached::target;

  BVQuantityParse read = category != nullptr ? readInCategory(quantity, *category, defaults)
                                             : parseQuantity(quantity, {.clockTimes = targetDimension == BVDimension::time(),
                                                                        .defaults = defaults});
  if (!read) {
    const std::vector<std::string> notes = std::move(q.notes);
    static_cast<BVUnitOutcome&>(q) = read;
    q.notes = notes;
    return r;
  }
  q.notes.insert(q.notes.begin(), read.notes.begin(), read.notes.end());
  q.quantity = read.quantity;
  const internal::UnitData& unit = q.quantity.unit().data();
  r.quantityHasNoUnit = unit.terms.empty() && unit.number == 1;
  if (r.quantityHasNoUnit && !split.separated) {
    q.status = BVUnitStatus::badExpression;
    q.reason = "the amount " + internal::shownText(quantity) + " has no unit";
    return r;
  }
  r.reached = Reached::quantity;

  const BVDimension from = q.quantity.unit().dimension();
  if (from != targetDimension && (q.inParts() || !from.isReciprocalOf(targetDimension)) && !(again && readAgain(q))) {
    q.status = BVUnitStatus::incompatible;
    q.reason = internal::shownText(quantity) + " is " + from.words() + ", " + internal::shownText(target) + " is " +
               targetDimension.words();
    return r;
  }
  r.reached = Reached::fits;
  return r;
}

// The first word, when it names a category and an amount follows it.
const BVCategory* leadingCategory(std::string_view text, std::size_t& rest) {
  internal::Lexer lexer(text);
  const internal::Token word = lexer.next();
  const internal::Token next = lexer.next();
  const bool amountFollows = next.kind == internal::TokenKind::number || next.kind == internal::TokenKind::minus ||
                             next.kind == internal::TokenKind::plus ||
                             (next.kind == internal::TokenKind::other &&
                              internal::isVulgarFraction(internal::decodeUtf8(text, next.begin).codePoint));
  if (word.kind != internal::TokenKind::name || !next.spaced || !amountFollows) return nullptr;
  const BVCategoryResolution named = resolveCategory(text.substr(word.begin, word.end - word.begin));
  if (!named) return nullptr;
  rest = word.end;
  return named.category;
}

// `starts`: where the words of a question given in words begin; a target
// begins at one of them. Empty: anywhere.
BVQuestion readQuestion(std::string_view text, std::span<const std::size_t> starts, BVNameDefaults defaults) {
  BVQuestion result;
  std::size_t begin = 0;
  const BVCategory* category = leadingCategory(text, begin);
  std::vector<internal::QuestionSplit> splits = internal::questionSplits(text, begin, text.size());
  if (!starts.empty())
    std::erase_if(splits, [&](const internal::QuestionSplit& s) {
      return std::find(starts.begin(), starts.end(), s.targetBegin) == starts.end();
    });
  if (splits.empty()) {
    result.status = BVUnitStatus::badExpression;
    result.reason = "a question names an amount, its unit and the unit to convert to, as in 5 miles in km: ";
    internal::appendQuoted(result.reason, text);
    return result;
  }
  std::optional<Reading> best;
  std::vector<Reading> fitting;
  bool onlyUnitless = true, unfit = false;
  // A second reading only where the text writes a symbol read so, no split
  // fits as first read and one is of two sides that do not fit; what it
  // refuses, the first reading's reasons say.
  const bool writesSecondReading =
      defaults != BVNameDefaults::strict &&
      std::any_of(std::begin(internal::kSecondReadings), std::end(internal::kSecondReadings),
                  [&](const internal::SecondReading& r) { return text.find(r.text) != text.npos; });
  for (const bool again : {false, true}) {
    if (again && !(unfit && writesSecondReading)) break;
    for (const internal::QuestionSplit& split : splits) {
      Reading r = read(text, split, category, defaults, again);
      if (r.reached == Reached::fits) {
        r.question.category = category;
        if (split.separated) return std::move(r.question);
        fitting.push_back(std::move(r));
        continue;
      }
      if (again) continue;
      onlyUnitless = onlyUnitless && r.quantityHasNoUnit;
      unfit = unfit || r.question.status == BVUnitStatus::incompatible;
      if (!best || r.reached > best->reached) best = std::move(r);
    }
    if (!fitting.empty()) break;
  }
  if (fitting.size() == 1) return std::move(fitting.front().question);
  if (fitting.size() > 1) {
    result.status = BVUnitStatus::badExpression;
    const auto reading = [&](const BVQuestion& q) {
      return internal::shownText(q.quantityText) + " in " + internal::shownText(q.targetText);
    };
    result.reason = "the question reads two ways: " + reading(fitting[0].question) + ", or " +
                    reading(fitting[1].question) + "; write \"to\" before the target";
    return result;
  }
  if (onlyUnitless) {
    result.status = BVUnitStatus::badExpression;
    result.reason = "no unit to convert to in ";
    internal::appendQuoted(result.reason, text);
    result.reason += "; write the question as 5 miles in km";
    return result;
  }
  return std::move(best->question);
}

}  // namespace

BVNameDefaults defaultsOf(BVConversionOptions options) {
  return options.strict ? BVNameDefaults::strict : BVNameDefaults::customary;
}

BVQuestion parseQuestion(std::string_view text, BVConversionOptions options) {
  return readQuestion(text, {}, defaultsOf(options));
}

BVQuestion parseQuestion(std::span<const std::string_view> words, BVConversionOptions options) {
  std::string text;
  std::vector<std::size_t> starts;
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    starts.push_back(text.size());
    text += word;
  }
  if (words.size() < 2) starts.clear();
  return readQuestion(text, starts, defaultsOf(options));
}

BVAnswer answer(const BVQuestion& question, BVConversionOptions options, int digits) {
  BVAnswer result;
  if (!question) {
    static_cast<BVUnitOutcome&>(result) = question;
    return result;
  }
  result.notes = question.notes;
  if (question.inParts()) {
    BVQuantityParts parts = convertToParts(question.quantity, question.targetParts, digits);
    const std::vector<std::string> notes = std::move(result.notes);
    static_cast<BVUnitOutcome&>(result) = std::move(static_cast<BVUnitOutcome&>(parts));
    result.notes.insert(result.notes.begin(), notes.begin(), notes.end());
    result.parts = std::move(parts.parts);
    return result;
  }
  BVQuantityConversion converted = convert(question.quantity, question.target, options);
  const std::vector<std::string> notes = std::move(result.notes);
  static_cast<BVUnitOutcome&>(result) = std::move(static_cast<BVUnitOutcome&>(converted));
  result.notes.insert(result.notes.begin(), notes.begin(), notes.end());
  result.value = std::move(converted.quantity);
  result.reciprocal = converted.reciprocal;
  return result;
}

BVAnswer answer(std::string_view question, BVConversionOptions options, int digits) {
  return answer(parseQuestion(question, options), options, digits);
}

BVAnswer answer(std::span<const std::string_view> words, BVConversionOptions options, int digits) {
  return answer(parseQuestion(words, options), options, digits);
}

}  // namespace borvale
