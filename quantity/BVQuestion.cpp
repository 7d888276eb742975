#include "borvale/BVQuestion.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "borvale/BVQuoted.h"
#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVExactAmount.h"
#include "quantity/internal/BVExpressionTokens.h"
#include "quantity/internal/BVQuestionSyntax.h"
#include "quantity/internal/BVUnitData.h"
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
bool rowUnit(const BVCategory& category, std::string_view text, BVUnitExpression& unit, BVUnitOutcome& outcome) {
  const BVUnitResolution r = resolveUnit(category, text);
  if (r) {
    if (auto data = internal::unitOfRow(r.unit, text)) {
      unit = BVUnitExpression(std::move(data));
      return true;
    }
  }
  outcome.status = r.status == BVNameStatus::ambiguous ? BVUnitStatus::ambiguousUnit : BVUnitStatus::unknownUnit;
  outcome.reason = r.reason;
  for (const BVNamedUnit& candidate : r.candidates) outcome.candidates.push_back(candidate.identifier());
  return false;
}

Reading read(std::string_view text, const internal::QuestionSplit& split, const BVCategory* category) {
  Reading r;
  BVQuestion& q = r.question;
  const std::string_view target = text.substr(split.targetBegin, split.targetEnd - split.targetBegin);
  const std::string_view quantity = text.substr(split.quantityBegin, split.quantityEnd - split.quantityBegin);
  q.quantityText = quantity;
  q.targetText = target;

  // The target first: its dimension says whether 1:45 is a time.
  BVDimension targetDimension;
  if (isMixedUnit(target)) {
    BVMixedUnitParse parts = parseMixedUnit(target);
    if (!parts) {
      static_cast<BVUnitOutcome&>(q) = parts;
      return r;
    }
    q.targetParts = std::move(parts.units);
    targetDimension = q.targetParts.parts.front().dimension();
  } else if (category != nullptr) {
    if (!rowUnit(*category, target, q.target, q)) return r;
    targetDimension = q.target.dimension();
  } else {
    BVUnitParse unit = parseUnit(target);
    if (!unit) {
      static_cast<BVUnitOutcome&>(q) = unit;
      return r;
    }
    q.target = unit.unit;
    targetDimension = unit.unit.dimension();
  }
  r.reached = Reached::target;

  BVQuantityParse read = parseQuantity(quantity, {.clockTimes = targetDimension == BVDimension::time()});
  if (!read) {
    static_cast<BVUnitOutcome&>(q) = read;
    return r;
  }
  q.quantity = read.quantity;
  const internal::UnitData& unit = q.quantity.unit().data();
  r.quantityHasNoUnit = unit.terms.empty() && unit.number == 1;
  if (category != nullptr && !r.quantityHasNoUnit) {
    // The quantity's unit too is a name of the category; one of no table
    // ("µS") says what it is there.
    if (unit.written.empty()) {
      q.status = BVUnitStatus::badExpression;
      q.reason = "after a category the units are names of it, not expressions: " + std::string(quantity);
      return r;
    }
    BVUnitExpression named;
    if (!rowUnit(*category, unit.written, named, q)) return r;
    q.quantity = q.quantity.exact() ? BVQuantity(std::make_shared<const internal::ExactAmount>(*q.quantity.exact()), named)
                                    : BVQuantity(q.quantity.value(), named);
  }
  if (r.quantityHasNoUnit && !split.separated) {
    q.status = BVUnitStatus::badExpression;
    q.reason = "the amount " + std::string(quantity) + " has no unit";
    return r;
  }
  r.reached = Reached::quantity;

  const BVDimension from = q.quantity.unit().dimension();
  if (from != targetDimension && (q.inParts() || !from.isReciprocalOf(targetDimension))) {
    q.status = BVUnitStatus::incompatible;
    q.reason = std::string(quantity) + " is " + from.words() + ", " + std::string(target) + " is " + targetDimension.words();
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
BVQuestion readQuestion(std::string_view text, std::span<const std::size_t> starts) {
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
    appendQuoted(result.reason, text);
    return result;
  }
  std::optional<Reading> best;
  std::vector<Reading> fitting;
  bool onlyUnitless = true;
  for (const internal::QuestionSplit& split : splits) {
    Reading r = read(text, split, category);
    if (r.reached == Reached::fits) {
      r.question.category = category;
      if (split.separated) return std::move(r.question);
      fitting.push_back(std::move(r));
      continue;
    }
    onlyUnitless = onlyUnitless && r.quantityHasNoUnit;
    if (!best || r.reached > best->reached) best = std::move(r);
  }
  if (fitting.size() == 1) return std::move(fitting.front().question);
  if (fitting.size() > 1) {
    result.status = BVUnitStatus::badExpression;
    result.reason = "the question reads two ways: " + fitting[0].question.quantityText + " in " +
                    fitting[0].question.targetText + ", or " + fitting[1].question.quantityText + " in " +
                    fitting[1].question.targetText + "; write \"to\" before the target";
    return result;
  }
  if (onlyUnitless) {
    result.status = BVUnitStatus::badExpression;
    result.reason = "no unit to convert to in ";
    appendQuoted(result.reason, text);
    result.reason += "; write the question as 5 miles in km";
    return result;
  }
  return std::move(best->question);
}

}  // namespace

BVQuestion parseQuestion(std::string_view text) { return readQuestion(text, {}); }

BVQuestion parseQuestion(std::span<const std::string_view> words) {
  std::string text;
  std::vector<std::size_t> starts;
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    starts.push_back(text.size());
    text += word;
  }
  if (words.size() < 2) starts.clear();
  return readQuestion(text, starts);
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
  return answer(parseQuestion(question), options, digits);
}

BVAnswer answer(std::span<const std::string_view> words, BVConversionOptions options, int digits) {
  return answer(parseQuestion(words), options, digits);
}

}  // namespace borvale
