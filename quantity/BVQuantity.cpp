#include "borvale/BVQuantity.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "quantity/internal/BVConversionData.h"
#include "quantity/internal/BVExactAmount.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "quantity/internal/BVUnitData.h"

namespace borvale::inline v1 {
namespace {

using internal::ExactAmount;

constexpr std::size_t kLongestFractionTerm = 150;  // digits; the exact terms hold about 154

ExactAmount amountOf(const internal::AmountSyntax& a) {
  if (a.begin == a.end) return ExactAmount::of(BVDecimalNumber::one());
  return ExactAmount::of(a.whole) + ExactAmount::of(a.numerator) / internal::exactMagnitude(a.denominator);
}

// Sets `outcome` from an exception the exact steps threw.
void failedExactly(BVUnitOutcome& outcome, const std::exception& error, std::string_view what) {
  outcome.status = BVUnitStatus::outOfRange;
  if (dynamic_cast<const BVDecimalOverflowError*>(&error) || dynamic_cast<const BVDecimalUnderflowError*>(&error)) {
    outcome.reason = std::string(what) + (dynamic_cast<const BVDecimalOverflowError*>(&error)
                                              ? " is too large for 38-digit decimals (about 1e165 at most)"
                                              : " is too small for 38-digit decimals (about 1e-165 at least, unless zero)");
  } else if (dynamic_cast<const std::domain_error*>(&error) && std::string_view(error.what()).find("π") != std::string_view::npos) {
    outcome.status = BVUnitStatus::badAmount;
    outcome.reason = std::string(what) + " adds units whose sizes differ by a power of π, which no exact sum holds";
  } else {
    outcome.reason = std::string(what) + " has more digits than are held exactly";
  }
}

// Runs the exact steps of a reading or comparison: false, with `outcome`
// saying why, when they throw anything but std::bad_alloc.
template <class Steps>
bool exactly(BVUnitOutcome& outcome, std::string_view what, Steps&& steps) {
  try {
    steps();
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    failedExactly(outcome, error, what);
    return false;
  }
}

}  // namespace

// ---- The value -----------------------------------------------------------------

BVQuantity::BVQuantity() = default;

BVQuantity::BVQuantity(const BVDecimalNumber& amount, BVUnitExpression unit) : value_(amount), unit_(std::move(unit)) {}

BVQuantity internal::quantityOf(const ExactAmount& amount, BVUnitExpression unit) {
  const BVDecimalNumber value = amount.rounded();
  std::shared_ptr<const ExactAmount> exact;
  if (!(ExactAmount::of(value) == amount)) exact = std::make_shared<const ExactAmount>(amount);
  return BVQuantity(std::move(exact), value, std::move(unit));
}

std::string BVQuantity::exactAmount() const { return exact_ ? internal::textOf(*exact_) : value_.stringValue(); }

std::string BVQuantity::text(BVUnitStyle style) const {
  std::string out = exact_ && exact_->magnitude.isRational() ? exactAmount() : value_.stringValue();
  if (!unit_.data().terms.empty() || !(unit_.data().number == 1)) {
    out += ' ';
    out += unit_.text(style);
  }
  return out;
}

BVQuantityParse BVQuantity::fraction(std::string_view numerator, std::string_view denominator, BVUnitExpression unit) {
  BVQuantityParse result;
  const auto integer = [&](std::string_view text, bool& negative, internal::BVExactInteger& value) {
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty() || text.size() > kLongestFractionTerm || text.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    value = 0;
    for (const char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
    return true;
  };
  bool negativeAbove = false, negativeBelow = false;
  internal::BVExactInteger above, below;
  if (!integer(numerator, negativeAbove, above) || !integer(denominator, negativeBelow, below) || below == 0) {
    result.status = BVUnitStatus::badAmount;
    result.reason = "a fraction is two integers of up to " + std::to_string(kLongestFractionTerm) +
                    " digits, the second not zero: " + internal::shownText(numerator) + "/" + internal::shownText(denominator);
    return result;
  }
  ExactAmount amount;
  amount.magnitude = internal::BVExactFactor::ratio(above, below);
  amount.negative = negativeAbove != negativeBelow && above != 0;
  exactly(result, "the fraction", [&] { result.quantity = internal::quantityOf(amount, std::move(unit)); });
  return result;
}

// ---- Reading ---------------------------------------------------------------------

BVQuantityParse parseQuantity(std::string_view text, BVQuantityOptions options) {
  BVQuantityParse result;
  const internal::NameAtoms& atoms = internal::NameAtoms::with(options.defaults);
  const internal::QuantitySyntax syntax = internal::parseQuantitySyntax(text, atoms, options.clockTimes);
  if (!syntax) {
    internal::describeSyntaxFailure(syntax.failure, text, atoms, result);
    return result;
  }
  struct Term {
    ExactAmount amount;
    BVUnitExpression unit;
  };
  std::vector<Term> terms;
  for (const internal::QuantityTermSyntax& t : syntax.terms) {
    BVUnitExpression unit;
    if (!t.unit.terms.empty() || t.unit.lone) {
      auto data = internal::evaluateUnit(t.unit, text, result);
      if (!data) return result;
      unit = BVUnitExpression(std::move(data));
    }
    ExactAmount amount;
    if (!exactly(result, "the amount", [&] { amount = amountOf(t.amount); })) return result;
    terms.push_back({std::move(amount), std::move(unit)});
  }

  // A sum is taken in its smallest unit, where it is most often a decimal:
  // 5 ft 10 in is 70 in.
  std::size_t smallest = 0;
  for (std::size_t k = 0; k < terms.size(); ++k) {
    const internal::UnitData& unit = terms[k].unit.data();
    if (terms.size() > 1 && (unit.kind != internal::UnitKind::linear || unit.hasCurrency)) {
      result.status = BVUnitStatus::badAmount;
      result.reason = "a sum of amounts adds lengths, times, masses and the like, not temperature scales or "
                      "currencies: " + internal::shownText(text);
      return result;
    }
    const internal::UnitData& first = terms.front().unit.data();
    if (unit.dimension != first.dimension) {
      result.status = BVUnitStatus::incompatible;
      result.reason = "the terms of a sum are of one kind: " + internal::shownText(first.written) + " is " +
                      first.dimension.words() + ", " + internal::shownText(unit.written) + " is " + unit.dimension.words();
      return result;
    }
    if (unit.factor.rounded() < terms[smallest].unit.data().factor.rounded()) smallest = k;
  }
  exactly(result, terms.size() > 1 ? "the sum" : "the amount", [&] {
    ExactAmount total;
    const internal::BVExactFactor& size = terms[smallest].unit.data().factor;
    for (const Term& term : terms) total = total + term.amount * (term.unit.data().factor / size);
    if (syntax.negative) total = -total;
    result.quantity = internal::quantityOf(total, terms[smallest].unit);
  });
  return result;
}

BVQuantityParse parseQuantity(std::string_view amount, BVUnitExpression unit) {
  BVQuantityParse result;
  const internal::NameAtoms& atoms = internal::NameAtoms::with(BVNameDefaults::strict);  // no name is read
  const internal::QuantitySyntax syntax = internal::parseQuantitySyntax(amount, atoms, false);
  if (!syntax) {
    internal::describeSyntaxFailure(syntax.failure, amount, atoms, result);
    return result;
  }
  const internal::QuantityTermSyntax& first = syntax.terms.front();
  if (syntax.terms.size() != 1 || !first.unit.terms.empty() || first.unit.lone || first.amount.begin == first.amount.end) {
    result.status = BVUnitStatus::badExpression;
    result.reason = "an amount is a number, a fraction or a mixed number (2.5, 1/3, 1 1/2), not ";
    result.reason += internal::shownText(amount);
    return result;
  }
  exactly(result, "the amount", [&] {
    ExactAmount exact = amountOf(first.amount);
    if (syntax.negative) exact = -exact;
    result.quantity = internal::quantityOf(exact, std::move(unit));
  });
  return result;
}

// ---- Converting ------------------------------------------------------------------

BVQuantityConversion convert(const BVQuantity& quantity, const BVUnitExpression& target, BVConversionOptions options) {
  BVQuantityConversion result;
  BVUnitConversionResult conversion = BVUnitConversion::between(quantity.unit(), target, options);
  static_cast<BVUnitOutcome&>(result) = std::move(static_cast<BVUnitOutcome&>(conversion));
  if (!result) return result;
  result.reciprocal = conversion.conversion.isReciprocal();
  if (quantity.isExact()) {
    BVDecimalNumber value;
    result.status = conversion.conversion.convert(quantity.value(), value);
    if (result) {
      result.quantity = BVQuantity(value, conversion.conversion.to());
    } else {
      const std::vector<std::string> notes = std::move(result.notes);
      static_cast<BVUnitOutcome&>(result) = conversion.conversion.outcomeFor(quantity.value());
      result.notes = notes;
    }
    return result;
  }
  try {
    const ExactAmount converted = internal::convertExact(conversion.conversion.data(), *quantity.exact());
    result.quantity = internal::quantityOf(converted, conversion.conversion.to());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    internal::describeThrown(error, conversion.conversion.data(), result);
  }
  return result;
}

BVQuantityConversion convert(const BVQuantity& quantity, std::string_view target, BVConversionOptions options) {
  BVUnitParse unit = parseUnit(target, options.strict ? BVNameDefaults::strict : BVNameDefaults::customary);
  if (!unit) {
    BVQuantityConversion result;
    static_cast<BVUnitOutcome&>(result) = std::move(static_cast<BVUnitOutcome&>(unit));
    return result;
  }
  BVQuantityConversion result = convert(quantity, unit.unit, options);
  result.notes.insert(result.notes.begin(), unit.notes.begin(), unit.notes.end());
  return result;
}

// ---- Comparing -------------------------------------------------------------------

BVQuantityComparison compare(const BVQuantity& a, const BVQuantity& b) {
  BVQuantityComparison result;
  const BVQuantityConversion converted = convert(b, a.unit());
  if (!converted || converted.reciprocal) {
    static_cast<BVUnitOutcome&>(result) = converted;
    if (converted.reciprocal) {
      result.status = BVUnitStatus::incompatible;
      result.reason = a.unit().text() + " is " + a.unit().dimension().words() + ", " + b.unit().text() + " is " +
                      b.unit().dimension().words();
    }
    return result;
  }
  // Exactly: b in a's unit against a, both as exact amounts.
  exactly(result, "the comparison", [&] {
    const BVUnitConversionResult c = BVUnitConversion::between(b.unit(), a.unit());
    const ExactAmount x = a.exact() ? *a.exact() : ExactAmount::of(a.value());
    const ExactAmount y = internal::convertExact(c.conversion.data(), b.exact() ? *b.exact() : ExactAmount::of(b.value()));
    result.order = x <=> y;
  });
  return result;
}

}  // namespace borvale
