#include "borvale/BVUnitExpression.h"

#include <stdexcept>
#include <utility>

#include "quantity/internal/BVNameAtoms.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "quantity/internal/BVUnitData.h"

namespace borvale::inline v1 {
namespace internal {
namespace {

const std::shared_ptr<const UnitData>& unitOne() {
  static const std::shared_ptr<const UnitData> one = std::make_shared<const UnitData>();
  return one;
}

// The reason a resolver gives, after the place the grammar found, when it
// has one: in "kg/mlie" at character 4: unknown unit "mlie"; …
std::string placed(const std::string& place, const std::string& reason) {
  return place.empty() ? reason : place + ": " + reason;
}

}  // namespace

BVExactFactor exactMagnitude(const BVDecimalNumber& value) {
  BVExactInteger coefficient = value.coefficientHigh();
  coefficient <<= 64;
  coefficient |= value.coefficientLow();
  const int exponent = value.exponent();
  const BVExactFactor ten = BVExactFactor(10).power(exponent < 0 ? -exponent : exponent);
  const BVExactFactor whole = BVExactFactor::ratio(coefficient, 1);
  return exponent < 0 ? whole / ten : whole * ten;
}

BVExactFactor prefixFactor(const BVUnitDescription& prefix) { return exactMagnitude(prefix.multiplier.value()); }

const AtomResolver& unitAtoms() noexcept {
  static const NameAtoms atoms;
  return atoms;
}

void describeSyntaxFailure(const SyntaxFailure& failure, std::string_view text, BVUnitOutcome& outcome) {
  outcome.position = failure.begin;
  outcome.length = failure.end - failure.begin;
  if (failure.problem != SyntaxProblem::unknownName) {
    outcome.status = BVUnitStatus::badExpression;
    outcome.reason = failure.message;
    return;
  }
  const std::string_view name = text.substr(failure.begin, failure.end - failure.begin);
  BVUnitResolution why = NameAtoms::why(name);
  if (why.status == BVNameStatus::found) {
    // Found, but only as a bare prefix ("k"), which is no unit on its own.
    outcome.status = BVUnitStatus::unknownUnit;
    std::string reason(name);
    reason += " is a prefix (";
    reason += why.unit.row().identifier;
    reason += "), not a unit on its own";
    outcome.reason = placed(failure.message, reason);
    return;
  }
  outcome.status = why.status == BVNameStatus::ambiguous ? BVUnitStatus::ambiguousUnit : BVUnitStatus::unknownUnit;
  outcome.reason = placed(failure.message, why.reason);
  for (const BVNamedUnit& candidate : why.candidates) outcome.candidates.push_back(candidate.identifier());
}

std::shared_ptr<const UnitData> evaluateUnit(const UnitSyntax& syntax, std::string_view written,
                                             BVUnitOutcome& outcome) {
  try {
    auto data = std::make_shared<UnitData>();
    for (const SyntaxTerm& term : syntax.terms) {
      if (term.isNumber()) {
        const BVExactFactor number = term.pi ? BVExactFactor::pi() : exactMagnitude(term.number);
        data->number = data->number * number.power(term.exponent);
        continue;
      }
      const BVDeclaredUnit& unit = *term.atom.unit;
      BVExactFactor size = unit.factor;
      if (term.atom.prefix != nullptr) size = size * prefixFactor(*term.atom.prefix);
      data->factor = data->factor * size.power(term.exponent);
      data->dimension = data->dimension * unit.dimension.power(term.exponent);
      data->hasCurrency = data->hasCurrency || unit.declaration->kind == BVUnitKind::currency;
      bool merged = false;
      for (UnitTerm& seen : data->terms) {
        if (seen.unit == term.atom.unit && seen.prefix == term.atom.prefix) {
          seen.exponent += term.exponent;
          merged = true;
        }
      }
      if (!merged) data->terms.push_back({term.atom.unit, term.atom.prefix, term.exponent});
    }
    std::erase_if(data->terms, [](const UnitTerm& t) { return t.exponent == 0; });
    data->factor = data->factor * data->number;
    data->written = written;
    if (syntax.lone && syntax.terms.size() == 1) {
      const SyntaxTerm& only = syntax.terms.front();
      if (only.atom.category != nullptr) data->row = BVNamedUnit{only.atom.category, only.atom.index, only.atom.prefix};
      const BVUnitKind kind = only.atom.unit->declaration->kind;
      if (kind == BVUnitKind::absoluteTemperature && (only.atom.prefix == nullptr || only.atom.unit->zero.isZero())) {
        data->kind = UnitKind::temperature;
        data->zero = only.atom.unit->zero;
      } else if (kind == BVUnitKind::currency) {
        data->kind = UnitKind::currency;
      }
    }
    return data;
  } catch (const std::overflow_error&) {
  } catch (const std::domain_error&) {
  }
  outcome.status = BVUnitStatus::outOfRange;
  outcome.reason = "the unit ";
  outcome.reason += written;
  outcome.reason += " is too large or too small to hold exactly";
  return nullptr;
}

std::shared_ptr<const UnitData> unitOfRow(const BVNamedUnit& row, std::string_view written) {
  const auto atom = NameAtoms::atomOf(row);
  if (!atom) return nullptr;
  UnitSyntax syntax;
  syntax.terms.push_back(SyntaxTerm::of(*atom, 1, 0, written.size()));
  syntax.lone = true;
  syntax.end = written.size();
  BVUnitOutcome ignored;
  return evaluateUnit(syntax, written, ignored);
}

}  // namespace internal

BVUnitExpression::BVUnitExpression() : data_(internal::unitOne()) {}

BVUnitExpression::BVUnitExpression(std::shared_ptr<const internal::UnitData> data) noexcept
    : data_(std::move(data)) {}

BVDimension BVUnitExpression::dimension() const noexcept { return data_->dimension; }

BVDecimalNumber BVUnitExpression::factor() const { return data_->factor.rounded(); }

std::string BVUnitExpression::exactFactor() const { return data_->factor.text(); }

bool BVUnitExpression::isTemperature() const noexcept { return data_->kind == internal::UnitKind::temperature; }

bool BVUnitExpression::hasCurrency() const noexcept { return data_->hasCurrency; }

bool operator==(const BVUnitExpression& a, const BVUnitExpression& b) noexcept {
  const internal::UnitData &x = a.data(), &y = b.data();
  if (&x == &y) return true;
  if (x.kind != y.kind || x.dimension != y.dimension || !(x.factor == y.factor) || !(x.zero == y.zero)) return false;
  if (!x.hasCurrency && !y.hasCurrency) return true;
  // Currencies are equal only as the same currencies: their sizes come later.
  if (x.terms.size() != y.terms.size()) return false;
  for (std::size_t i = 0; i < x.terms.size(); ++i)
    if (x.terms[i].unit != y.terms[i].unit || x.terms[i].exponent != y.terms[i].exponent) return false;
  return true;
}

BVUnitParse parseUnit(std::string_view text) {
  BVUnitParse result;
  const internal::UnitSyntax syntax = internal::parseUnitSyntax(text, internal::unitAtoms());
  if (!syntax) {
    internal::describeSyntaxFailure(syntax.failure, text, result);
    return result;
  }
  if (auto data = internal::evaluateUnit(syntax, syntax.writtenIn(text), result))
    result.unit = BVUnitExpression(std::move(data));
  return result;
}

bool isMixedUnit(std::string_view text) { return internal::isMixedUnitList(text, 0, text.size()); }

BVMixedUnitParse parseMixedUnit(std::string_view text) {
  BVMixedUnitParse result;
  const internal::MixedUnitSyntax list = internal::parseMixedUnitSyntax(text, 0, text.size(), internal::unitAtoms());
  if (!list) {
    internal::describeSyntaxFailure(list.failure, text, result);
    return result;
  }
  for (const internal::UnitSyntax& part : list.parts) {
    auto data = internal::evaluateUnit(part, part.writtenIn(text), result);
    if (!data) return result;
    result.units.parts.emplace_back(std::move(data));
  }
  // One dimension, no scale, largest first.
  const std::vector<BVUnitExpression>& parts = result.units.parts;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const internal::UnitData& part = parts[k].data();
    const auto refuse = [&](BVUnitStatus status, std::string reason) {
      result.status = status;
      result.reason = std::move(reason);
      result.units.parts.clear();
      return result;
    };
    if (part.kind != internal::UnitKind::linear || part.hasCurrency)
      return refuse(BVUnitStatus::badExpression, "a list of units for a result in parts holds no temperature scale "
                                                 "or currency: " + std::string(text));
    if (k == 0) continue;
    const internal::UnitData& before = parts[k - 1].data();
    if (part.dimension != before.dimension)
      return refuse(BVUnitStatus::incompatible, "the units of a list are of one kind: " + parts[k - 1].text() + " is " +
                                                    before.dimension.words() + ", " + parts[k].text() + " is " +
                                                    part.dimension.words());
    if (!(part.factor.rounded() < before.factor.rounded()))
      return refuse(BVUnitStatus::badExpression, "a list of units goes from the largest to the smallest: " +
                                                     parts[k - 1].text() + " before " + parts[k].text());
  }
  return result;
}

}  // namespace borvale
