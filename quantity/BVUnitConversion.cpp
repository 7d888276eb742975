#include "borvale/BVUnitConversion.h"

#include <new>
#include <string_view>
#include <stdexcept>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVNamedConversion.h"
#include "quantity/internal/BVConversionData.h"
#include "quantity/internal/BVUnitData.h"

namespace borvale::inline v1 {
namespace internal {
namespace {

constexpr ExactMultiplier kOne{};

// The factor as the kernel's multiplier, numerator below 10^38 and a 64-bit
// denominator, powers of ten apart; false when it is none (π, or too long).
bool asMultiplier(const BVExactFactor& f, ExactMultiplier& m) {
  if (!f.isRational() || f.isZero()) return false;
  BVExactInteger n = f.numerator(), d = f.denominator();
  long long tens = 0;
  for (; n % 10 == 0; n /= 10) ++tens;
  for (; d % 10 == 0; d /= 10) --tens;
  static const BVExactInteger limit = BVExactFactor(10).power(BVDecimalNumber::kPrecision).numerator();
  if (n >= limit || msb(d) >= 64) return false;
  const BVExactInteger mask = ~std::uint64_t{0};
  m.numerator = makeU128(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n & mask));
  m.denominator = static_cast<std::uint64_t>(d);
  m.exponent = tens;
  return true;
}

const std::shared_ptr<const ConversionData>& identity() {
  static const std::shared_ptr<const ConversionData> one = std::make_shared<const ConversionData>();
  return one;
}

// The unit as the person wrote it, for messages.
std::string written(const BVUnitExpression& unit) {
  return unit.data().written.empty() ? unit.text() : shownText(unit.data().written);
}

// Two rows of one category's table, converted by its converter: not a
// temperature scale under a prefix (its table has no multipliers for it).
bool sameTable(const UnitData& a, const UnitData& b) {
  if (!a.row || !b.row || a.row->category != b.row->category) return false;
  const bool scales = a.kind == UnitKind::temperature || b.kind == UnitKind::temperature;
  return !scales || (a.row->prefix == nullptr && b.row->prefix == nullptr && a.kind == b.kind);
}

// The currencies of `unit`, each with its power times `sign`, added into
// `powers`.
void addCurrencies(const UnitData& unit, int sign, std::vector<ConversionData::CurrencyPower>& powers) {
  const BVUnitCatalog& currencies = BVCurrencyUnitConverter::unitCatalog();
  for (const UnitTerm& term : unit.terms) {
    if (term.unit->declaration->kind != BVUnitKind::currency) continue;
    const std::uint64_t index = currencies.indexOf(term.unit->declaration->identifier);
    bool added = false;
    for (ConversionData::CurrencyPower& p : powers) {
      if (p.unit == index) {
        p.exponent += sign * term.exponent;
        added = true;
      }
    }
    if (!added) powers.push_back({index, sign * term.exponent});
  }
  std::erase_if(powers, [](const ConversionData::CurrencyPower& p) { return p.exponent == 0; });
}

// The currencies' rates to their powers, from the set of rates in force once
// the currency converter has waited for one.
BVExactFactor ratesOf(const ConversionData& c) {
  c.converter->convertNumber(BVNumber(0), BVCurrencyUnitSDR, BVCurrencyUnitSDR);  // the wait
  const auto rates = BVCurrencyExchangeRates::current();
  BVExactFactor product = 1;
  for (const ConversionData::CurrencyPower& p : c.currencies) {
    if (p.unit == BVCurrencyUnitSDR) continue;
    const std::optional<BVDecimalNumber> rate = rates->decimalRateForUnit(static_cast<std::int64_t>(p.unit));
    if (!rate) throw BVCurrencyRateUnavailableError(static_cast<BVCurrencyUnit>(p.unit), rates->reportDate());
    product = product * exactMagnitude(*rate).power(p.exponent);
  }
  return product;
}

// Quantities of one dimension that are not one quantity: converting one
// into the other is noted (and refused when strict), as the SI Brochure
// warns of the gray and the sievert, and of the becquerel and the hertz.
struct DistinctKinds {
  std::string_view group, other;  // declarations' groups
  std::string_view note;
};
constexpr DistinctKinds kDistinctKinds[] = {
    {"absorbed-dose", "equivalent-dose",
     "absorbed dose (Gy) and equivalent dose (Sv) share J/kg but are different quantities: the two agree only where "
     "the radiation weighting factor is 1"},
    {"radiation", "frequency",
     "activity (Bq, decays per second) and frequency (Hz, cycles per second) share 1/s but are different quantities"},
};

// The power to which `unit` holds units of `group`.
int powerOfGroup(const UnitData& unit, std::string_view group) {
  int n = 0;
  for (const UnitTerm& term : unit.terms)
    if (term.unit->declaration->group == group) n += term.exponent;
  return n;
}

// The note of a conversion that turns one of kDistinctKinds into the other.
std::string_view distinctKinds(const UnitData& from, const UnitData& to) {
  for (const DistinctKinds& k : kDistinctKinds) {
    const int lost = powerOfGroup(from, k.group) - powerOfGroup(to, k.group);
    const int gained = powerOfGroup(to, k.other) - powerOfGroup(from, k.other);
    if (lost != 0 && lost == gained) return k.note;
  }
  return {};
}

}  // namespace

ExactAmount convertExact(const ConversionData& c, const ExactAmount& amount) {
  if (!c.currencies.empty()) {
    ConversionData priced = c;
    priced.currencies.clear();
    priced.factor = c.factor * ratesOf(c);
    return convertExact(priced, amount);
  }
  if (c.reciprocal) {
    if (amount.isZero()) throw std::invalid_argument("zero has no reciprocal");
    ExactAmount one;
    one.magnitude = c.factor;
    one.negative = amount.negative;
    one.exponent = -amount.exponent;
    return one / amount.magnitude;
  }
  if (!c.temperature) return amount * c.factor;
  const UnitData &from = c.from.data(), &to = c.to.data();
  ExactAmount zeroFrom, zeroTo;
  zeroFrom.magnitude = from.zero;
  zeroTo.magnitude = to.zero;
  return (amount * from.factor + zeroFrom - zeroTo) / to.factor;
}

bool convertExpressions(const BVDecimalNumber& value, std::string_view from, std::string_view to,
                        BVNamedConversion& result) {
  const BVUnitParse a = parseUnit(from), b = parseUnit(to);
  const bool names = a.unit.data().row.has_value() && b.unit.data().row.has_value();
  const auto fail = [&](BVConversionStatus status, const std::string& reason) {
    result.status = status;
    if (!names) result.reason = reason;
    return false;
  };
  if (!a || !b) return fail(BVConversionStatus::badUnit, !a ? a.reason : b.reason);
  const BVUnitConversionResult c = BVUnitConversion::between(a.unit, b.unit, {.strict = true});
  if (!c) return fail(BVConversionStatus::badUnit, c.reason);
  const BVUnitStatus status = c.conversion.convert(value, result.value);
  if (status == BVUnitStatus::ok) {
    result.status = BVConversionStatus::converted;
    return true;
  }
  result.status = status == BVUnitStatus::noRate ? BVConversionStatus::noRate : BVConversionStatus::outOfRange;
  result.reason = c.conversion.reasonFor(value);
  return false;
}

void describeThrown(const std::exception& error, const ConversionData& c, BVUnitOutcome& outcome) {
  outcome.status = BVUnitStatus::outOfRange;
  if (const auto* rate = dynamic_cast<const BVCurrencyRateUnavailableError*>(&error)) {
    outcome.status = BVUnitStatus::noRate;
    outcome.reason = rate->what();
    if (const auto code = BVCurrencyUnitConverter::codeOfCurrencyUnit(rate->unit())) outcome.candidates = {std::string(*code)};
  } else if (dynamic_cast<const BVDecimalOverflowError*>(&error) != nullptr ||
             dynamic_cast<const BVDecimalUnderflowError*>(&error) != nullptr) {
    outcome.reason = conversionFailure(error);
  } else if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr && c.reciprocal) {
    outcome.status = BVUnitStatus::badAmount;
    outcome.reason = "0 has no reciprocal: " + written(c.from) + " and " + written(c.to) + " are reciprocal units";
  } else {
    outcome.reason = "the result has more digits than are held exactly";
  }
}

}  // namespace internal

using internal::ConversionData;
using internal::ConversionPath;

BVUnitConversion::BVUnitConversion() : data_(internal::identity()) {}

bool BVUnitConversion::isReciprocal() const noexcept { return data_->reciprocal; }
bool BVUnitConversion::isFast() const noexcept { return data_->path != ConversionPath::exact; }
const BVUnitExpression& BVUnitConversion::from() const noexcept { return data_->from; }
const BVUnitExpression& BVUnitConversion::to() const noexcept { return data_->to; }

BVUnitConversionResult BVUnitConversion::between(const BVUnitExpression& from, const BVUnitExpression& to,
                                                 BVConversionOptions options) {
  BVUnitConversionResult result;
  const internal::UnitData &a = from.data(), &b = to.data();
  const auto refuse = [&](BVUnitStatus status, std::string reason) {
    result.status = status;
    result.reason = std::move(reason);
    return result;
  };
  auto data = std::make_shared<ConversionData>();
  data->from = from;
  data->to = to;
  const std::string fromText = internal::written(from), toText = internal::written(to);
  const std::string kinds = fromText + " is " + a.dimension.words() + ", " + toText + " is " + b.dimension.words();

  if (a.dimension == b.dimension) {
    data->temperature = a.kind == internal::UnitKind::temperature && b.kind == internal::UnitKind::temperature;
    try {
      data->factor = data->temperature ? internal::BVExactFactor(1) : a.factor / b.factor;
    } catch (const std::exception&) {
      return refuse(BVUnitStatus::outOfRange, "the factor from " + fromText + " to " + toText +
                                                  " is too large or too small to hold exactly");
    }
    if (const std::string_view kinds = internal::distinctKinds(a, b); !kinds.empty()) {
      if (options.strict) return refuse(BVUnitStatus::incompatible, std::string(kinds) + "; a strict conversion refuses it");
      result.notes.emplace_back(kinds);
    }
    if (internal::sameTable(a, b)) {
      data->path = ConversionPath::category;
      data->converter = a.row->category->makeConverter();
      data->fromRow = *a.row;
      data->toRow = *b.row;
    } else if (!data->temperature && internal::asMultiplier(data->factor, data->multiplier)) {
      data->path = ConversionPath::decimal;
    } else {
      data->path = ConversionPath::exact;
    }
  } else if (a.dimension.isReciprocalOf(b.dimension)) {
    if (options.strict)
      return refuse(BVUnitStatus::reciprocalRefused,
                    kinds + ", its reciprocal: a strict conversion refuses to convert 1/(x × factor)");
    data->reciprocal = true;
    try {
      data->factor = (a.factor * b.factor).reciprocal();
    } catch (const std::exception&) {
      return refuse(BVUnitStatus::outOfRange, "the factor from " + fromText + " to " + toText +
                                                  " is too large or too small to hold exactly");
    }
    data->path = internal::asMultiplier(data->factor, data->multiplier) ? ConversionPath::decimal : ConversionPath::exact;
    result.notes.push_back("reciprocal conversion: " + kinds);
  } else {
    // A symbol read as a temperature scale may be a unit that fits ("mAh"
    // and "C": the coulomb); where it is none, the first reading's reason.
    BVUnitExpression x = from, y = to;
    std::vector<std::string> notes;
    if (options.strict || !internal::readAgain(x, y, notes)) return refuse(BVUnitStatus::incompatible, kinds);
    BVUnitConversionResult again = between(x, y, options);
    if (!again) return refuse(BVUnitStatus::incompatible, kinds);
    again.notes.insert(again.notes.begin(), notes.begin(), notes.end());
    return again;
  }
  if ((a.hasCurrency || b.hasCurrency) && data->path != ConversionPath::category) {
    // Rates are read when converting: x × factor × Π rate^n.
    internal::addCurrencies(a, 1, data->currencies);
    internal::addCurrencies(b, data->reciprocal ? 1 : -1, data->currencies);
    if (data->reciprocal) {
      for (ConversionData::CurrencyPower& p : data->currencies) p.exponent = -p.exponent;
    }
    if (!data->currencies.empty()) {
      data->path = ConversionPath::exact;
      data->converter = currencyUnitConverter();
    }
  }
  result.conversion = BVUnitConversion(std::move(data));
  return result;
}

namespace {

// The conversion of one value; throws what the steps throw.
BVDecimalNumber convertValue(const ConversionData& d, const BVDecimalNumber& value) {
  switch (d.path) {
    case ConversionPath::category:
      return convertNamedUnits(*d.converter, value, d.fromRow, d.toRow).decimalValue();
    case ConversionPath::decimal:
      if (!d.reciprocal) return internal::convertExactly(value, d.multiplier, internal::kOne).decimalValue();
      if (value.isZero()) throw std::invalid_argument("zero has no reciprocal");
      return internal::convertExactly(BVDecimalNumber(value.isNegative() ? -1 : 1), d.multiplier,
                                      internal::exactMultiplierOf(value))
          .decimalValue();
    case ConversionPath::exact: break;
  }
  return internal::convertExact(d, internal::ExactAmount::of(value)).rounded();
}

}  // namespace

BVUnitStatus BVUnitConversion::convert(const BVDecimalNumber& value, BVDecimalNumber& result) const {
  try {
    result = convertValue(*data_, value);
    return BVUnitStatus::ok;
  } catch (const BVCurrencyRateUnavailableError&) {
    return BVUnitStatus::noRate;
  } catch (const std::invalid_argument&) {
    return BVUnitStatus::badAmount;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return BVUnitStatus::outOfRange;
  }
}

BVUnitOutcome BVUnitConversion::outcomeFor(const BVDecimalNumber& value) const {
  BVUnitOutcome outcome;
  try {
    convertValue(*data_, value);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    internal::describeThrown(error, *data_, outcome);
  }
  return outcome;
}

std::string BVUnitConversion::reasonFor(const BVDecimalNumber& value) const { return outcomeFor(value).reason; }

}  // namespace borvale
