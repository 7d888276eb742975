#include "borvale/BVUnitExpression.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVExpressionNames.h"
#include "quantity/internal/BVNameAtoms.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "quantity/internal/BVUnitData.h"
#include "units/BVUnits.h"

namespace borvale::inline v1 {
namespace internal {
namespace {

const std::shared_ptr<const UnitData>& unitOne() {
  static const std::shared_ptr<const UnitData> one = std::make_shared<const UnitData>();
  return one;
}

// factor × f^n, with no big-number work where either is one (most units
// of an expression are to the first power, most factors start at one).
void multiplyInto(BVExactFactor& factor, const BVExactFactor& f, int n) {
  static const BVExactFactor one = 1;
  if (f == one) return;
  const auto powered = [&] { return n == 1 ? f : n == -1 ? f.reciprocal() : f.power(n); };
  factor = factor == one ? powered() : factor * powered();
}

// A product of numbers the unit's text can write back: a number of at most
// 38 digits (trailing zeros aside, within the decimal range) over another.
bool writable(const BVExactFactor& number) {
  static const BVExactInteger limit = BVExactFactor(10).power(BVDecimalNumber::kPrecision).numerator();
  const auto fits = [](const BVExactInteger& n) {
    BVDecimalNumber ignored;
    return n < limit || exactNumber(n.str(), ignored);
  };
  return fits(number.numerator()) && fits(number.denominator());
}

// The reason a resolver gives, after the place the grammar found, when it
// has one: in "kg/mlie" at character 4: unknown unit "mlie"; …
std::string placed(const std::string& place, const std::string& reason) {
  return place.empty() ? reason : place + ": " + reason;
}

}  // namespace

std::string shownText(std::string_view text) {
  // Quoted only where quoting changes something a reader would not see.
  std::string quoted;
  internal::appendQuoted(quoted, text);
  if (quoted.size() == text.size() + 2) return std::string(text);
  return quoted;
}

BVExactFactor exactMagnitude(const BVDecimalNumber& value) {
  BVExactInteger coefficient = value.coefficientHigh();
  coefficient <<= 64;
  coefficient |= value.coefficientLow();
  const int exponent = value.exponent();
  if (exponent == 0) return BVExactFactor::ratio(coefficient, 1);
  const BVExactInteger ten = BVExactFactor(10).power(exponent < 0 ? -exponent : exponent).numerator();
  return exponent < 0 ? BVExactFactor::ratio(coefficient, ten) : BVExactFactor::ratio(coefficient * ten, 1);
}

BVExactFactor prefixFactor(const BVUnitDescription& prefix) { return exactMagnitude(prefix.multiplier.value()); }

void describeSyntaxFailure(const SyntaxFailure& failure, std::string_view text, const NameAtoms& atoms,
                           BVUnitOutcome& outcome) {
  outcome.position = failure.begin;
  outcome.length = failure.end - failure.begin;
  if (failure.problem != SyntaxProblem::unknownName) {
    outcome.status = BVUnitStatus::badExpression;
    outcome.reason = failure.message;
    return;
  }
  const std::string_view name = text.substr(failure.begin, failure.end - failure.begin);
  BVUnitResolution why = atoms.why(name);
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

namespace {

// The factor rounds to a unit multiplier in range (from about 1e-128 to
// 1e128: its coefficient has no trailing zeros). Most do by their bit
// lengths alone (π < 2^2), so the rounding is tried only near the edges.
bool holdsAsDecimal(const BVExactFactor& f) {
  const long bits = static_cast<long>(boost::multiprecision::msb(f.numerator())) -
                    static_cast<long>(boost::multiprecision::msb(f.denominator())) + 2L * f.piPower();
  if (bits > -400 && bits < 400) return true;  // 2^400 is about 2.6e120
  try {
    (void)f.multiplier();
    return true;
  } catch (const std::domain_error&) {
    return false;
  }
}

}  // namespace

std::shared_ptr<const UnitData> evaluateUnit(const UnitSyntax& syntax, std::string_view text, BVUnitOutcome& outcome) {
  const std::string_view written = syntax.writtenIn(text);
  try {
    auto data = std::make_shared<UnitData>();
    for (const SyntaxTerm& term : syntax.terms) {
      if (term.isNumber()) {
        const BVExactFactor number = term.pi ? BVExactFactor::pi() : exactMagnitude(term.number);
        multiplyInto(data->number, number, term.exponent);
        continue;
      }
      if (std::string note = NameAtoms::noteOf(term.atom, text.substr(term.begin, term.end - term.begin)); !note.empty())
        outcome.notes.push_back(std::move(note));
      data->hasCurrency = data->hasCurrency || term.atom.unit->declaration->kind == BVUnitKind::currency;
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
    // The factor and dimension from the combined powers, in an order of the
    // units themselves, so that a unit and its text written back take the
    // same exact steps whatever order each was written in.
    std::vector<const UnitTerm*> ordered;
    ordered.reserve(data->terms.size());
    for (const UnitTerm& t : data->terms) ordered.push_back(&t);
    std::sort(ordered.begin(), ordered.end(), [](const UnitTerm* a, const UnitTerm* b) {
      const std::less<> before;
      return a->unit != b->unit ? before(a->unit, b->unit) : before(a->prefix, b->prefix);
    });
    int exponents[BVDimension::kBases] = {};
    for (const UnitTerm* t : ordered) {
      if (t->prefix == nullptr) {
        multiplyInto(data->factor, t->unit->factor, t->exponent);
      } else {
        multiplyInto(data->factor, t->unit->factor * prefixFactor(*t->prefix), t->exponent);
      }
      for (std::size_t k = 0; k < BVDimension::kBases; ++k)
        exponents[k] += t->exponent * t->unit->dimension.exponent(static_cast<BVBaseQuantity>(k));
    }
    for (std::size_t k = 0; k < BVDimension::kBases; ++k)
      if (exponents[k] != 0)
        data->dimension = data->dimension * BVDimension::of(static_cast<BVBaseQuantity>(k), exponents[k]);
    // Powers of one unit combined stay ones the grammar reads back.
    for (const UnitTerm& t : data->terms) {
      if (t.exponent > kMaxTermExponent || t.exponent < -kMaxTermExponent) {
        outcome.status = BVUnitStatus::outOfRange;
        outcome.reason = "the powers of one unit in " + shownText(written) + " add up beyond " +
                         std::to_string(kMaxTermExponent);
        return nullptr;
      }
    }
    // π is written back once, to its combined power, as a unit is.
    if (const int pi = data->number.piPower(); pi > kMaxTermExponent || pi < -kMaxTermExponent) {
      outcome.status = BVUnitStatus::outOfRange;
      outcome.reason = "the powers of pi in " + shownText(written) + " add up beyond " +
                       std::to_string(kMaxTermExponent);
      return nullptr;
    }
    // The numbers multiply to one that the unit's text can write back: a
    // number of at most 38 digits over another.
    if (!writable(data->number)) {
      outcome.status = BVUnitStatus::outOfRange;
      outcome.reason = "the numbers of the unit ";
      outcome.reason += shownText(written);
      outcome.reason += " multiply to more than 38 digits";
      return nullptr;
    }
    multiplyInto(data->factor, data->number, 1);
    // Every use of a unit rounds its factor (factor(), conversions, sums,
    // lists), so one a decimal cannot hold is refused here, once.
    if (!holdsAsDecimal(data->factor)) throw std::domain_error("a factor outside the decimal range");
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
  outcome.reason += shownText(written);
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

namespace {

// `unit` read again by the second readings, those it took added to `used`:
// null where it holds no temperature scale written as one of their symbols.
std::shared_ptr<const UnitData> readingAgain(const UnitData& unit, std::vector<const SecondReading*>& used) {
  const bool scale = std::any_of(unit.terms.begin(), unit.terms.end(), [](const UnitTerm& t) {
    return t.unit->declaration->kind == BVUnitKind::absoluteTemperature;
  });
  if (!scale || unit.written.empty()) return nullptr;
  const UnitSyntax syntax = parseUnitSyntax(unit.written, NameAtoms::secondReadings());
  if (!syntax) return nullptr;
  const std::size_t before = used.size();
  for (const SyntaxTerm& term : syntax.terms)
    if (term.atom.second != nullptr && std::find(used.begin(), used.end(), term.atom.second) == used.end())
      used.push_back(term.atom.second);
  if (used.size() == before) return nullptr;
  BVUnitOutcome ignored;  // the first reading has noted the defaults its names took
  return evaluateUnit(syntax, unit.written, ignored);
}

}  // namespace

bool readAgain(BVUnitExpression& from, BVUnitExpression& to, std::vector<std::string>& notes) {
  std::vector<const SecondReading*> used;
  std::shared_ptr<const UnitData> a = readingAgain(from.data(), used), b = readingAgain(to.data(), used);
  if (!a && !b) return false;
  const BVDimension x = a ? a->dimension : from.dimension(), y = b ? b->dimension : to.dimension();
  if (x != y && !x.isReciprocalOf(y)) return false;
  if (a) from = BVUnitExpression(std::move(a));
  if (b) to = BVUnitExpression(std::move(b));
  for (const SecondReading* reading : used) {
    std::string note(reading->text);
    note += " taken as ";
    note += reading->unit;
    note += "; ";
    note += reading->first;
    notes.push_back(std::move(note));
  }
  return true;
}

}  // namespace internal

BVUnitExpression::BVUnitExpression() : data_(internal::unitOne()) {}

BVUnitExpression BVUnitExpression::coherent(const BVDimension& dimension) {
  auto data = std::make_shared<internal::UnitData>();
  data->dimension = dimension;
  // Positive powers first, so that m²·kg·s⁻² reads as it is written.
  for (std::size_t i = 0; i < 2 * BVDimension::kBases; ++i) {
    const auto base = static_cast<BVBaseQuantity>(i % BVDimension::kBases);
    const int exponent = dimension.exponent(base);
    if (exponent == 0 || (exponent > 0) != (i < BVDimension::kBases)) continue;
    // The declaration that is the base unit of `base`: one of it is one.
    for (const internal::BVDeclaredUnit& unit : internal::declaredUnits()) {
      const internal::BVUnitDeclaration& d = *unit.declaration;
      const bool isBase = d.kind == internal::BVUnitKind::currency
                              ? base == BVBaseQuantity::currency && d.identifier == "sdr"
                              : internal::declarations::isBaseDefinition(internal::declarations::relationOf(d.definition)) &&
                                    unit.dimension == BVDimension::of(base);
      if (!isBase) continue;
      data->terms.push_back({&unit, nullptr, exponent});
      data->hasCurrency = data->hasCurrency || base == BVBaseQuantity::currency;
      break;
    }
  }
  if (dimension == BVDimension::temperature()) data->kind = internal::UnitKind::temperature;
  return BVUnitExpression(std::move(data));
}

BVDimension BVUnitExpression::dimension() const noexcept { return data_->dimension; }

BVDecimalNumber BVUnitExpression::factor() const { return data_->factor.rounded(); }

std::string BVUnitExpression::exactFactor() const { return data_->factor.text(); }

bool BVUnitExpression::isTemperature() const noexcept { return data_->kind == internal::UnitKind::temperature; }

bool BVUnitExpression::hasCurrency() const noexcept { return data_->hasCurrency; }

bool operator==(const BVUnitExpression& a, const BVUnitExpression& b) noexcept {
  const internal::UnitData &x = a.data(), &y = b.data();
  if (&x == &y) return true;
  // A currency alone and one in a product ("USD", "1 USD") are one unit;
  // a temperature scale alone is no difference.
  const auto scale = [](const internal::UnitData& d) { return d.kind == internal::UnitKind::temperature; };
  if (scale(x) != scale(y) || x.dimension != y.dimension || !(x.factor == y.factor) || !(x.zero == y.zero)) return false;
  if (!x.hasCurrency && !y.hasCurrency) return true;
  // Currencies are equal only as the same currencies to the same powers, in
  // any order: their sizes come later.
  const auto currencies = [](const internal::UnitData& d) {
    std::size_t n = 0;
    for (const internal::UnitTerm& t : d.terms) n += t.unit->declaration->kind == internal::BVUnitKind::currency;
    return n;
  };
  if (currencies(x) != currencies(y)) return false;
  for (const internal::UnitTerm& t : x.terms) {
    if (t.unit->declaration->kind != internal::BVUnitKind::currency) continue;
    if (std::none_of(y.terms.begin(), y.terms.end(), [&](const internal::UnitTerm& u) {
          return u.unit == t.unit && u.exponent == t.exponent;
        }))
      return false;
  }
  return true;
}

BVUnitParse parseUnit(std::string_view text, BVNameDefaults defaults) {
  BVUnitParse result;
  const internal::NameAtoms& atoms = internal::NameAtoms::with(defaults);
  const internal::UnitSyntax syntax = internal::parseUnitSyntax(text, atoms);
  if (!syntax) {
    internal::describeSyntaxFailure(syntax.failure, text, atoms, result);
    return result;
  }
  if (auto data = internal::evaluateUnit(syntax, text, result))
    result.unit = BVUnitExpression(std::move(data));
  return result;
}

bool isMixedUnit(std::string_view text) { return internal::isMixedUnitList(text, 0, text.size()); }

BVMixedUnitParse parseMixedUnit(std::string_view text, BVNameDefaults defaults) {
  BVMixedUnitParse result;
  const internal::NameAtoms& atoms = internal::NameAtoms::with(defaults);
  const internal::MixedUnitSyntax list = internal::parseMixedUnitSyntax(text, 0, text.size(), atoms);
  if (!list) {
    internal::describeSyntaxFailure(list.failure, text, atoms, result);
    return result;
  }
  for (const internal::UnitSyntax& part : list.parts) {
    auto data = internal::evaluateUnit(part, text, result);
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
                                                 "or currency: " + internal::shownText(text));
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
