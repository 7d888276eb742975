#include "borvale/BVUnitConversion.h"

#include <new>
#include <stdexcept>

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
  return unit.data().written.empty() ? unit.text() : unit.data().written;
}

// Two rows of one category's table, converted by its converter: not a
// temperature scale under a prefix (its table has no multipliers for it).
bool sameTable(const UnitData& a, const UnitData& b) {
  if (!a.row || !b.row || a.row->category != b.row->category) return false;
  const bool scales = a.kind == UnitKind::temperature || b.kind == UnitKind::temperature;
  return !scales || (a.row->prefix == nullptr && b.row->prefix == nullptr && a.kind == b.kind);
}

}  // namespace

ExactAmount convertExact(const ConversionData& c, const ExactAmount& amount) {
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

}  // namespace internal

using internal::ConversionData;
using internal::ConversionPath;

BVUnitConversion::BVUnitConversion() : data_(internal::identity()) {}

BVUnitConversion::BVUnitConversion(std::shared_ptr<const ConversionData> data) noexcept : data_(std::move(data)) {}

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

  if (a.hasCurrency || b.hasCurrency) {
    if (a.kind != internal::UnitKind::currency || b.kind != internal::UnitKind::currency || !internal::sameTable(a, b))
      return refuse(a.dimension == b.dimension ? BVUnitStatus::badExpression : BVUnitStatus::incompatible,
                    a.dimension == b.dimension
                        ? "currencies convert one to another, not inside a product: " + fromText + " to " + toText
                        : kinds);
  }
  if (a.dimension == b.dimension) {
    data->temperature = a.kind == internal::UnitKind::temperature && b.kind == internal::UnitKind::temperature;
    try {
      data->factor = data->temperature ? internal::BVExactFactor(1) : a.factor / b.factor;
    } catch (const std::exception&) {
      return refuse(BVUnitStatus::outOfRange, "the factor from " + fromText + " to " + toText +
                                                  " is too large or too small to hold exactly");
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
    return refuse(BVUnitStatus::incompatible, kinds);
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

std::string BVUnitConversion::reasonFor(const BVDecimalNumber& value) const {
  try {
    convertValue(*data_, value);
    return {};
  } catch (const BVCurrencyRateUnavailableError& e) {
    return e.what();
  } catch (const std::invalid_argument&) {
    return "0 has no reciprocal: " + internal::written(from()) + " and " + internal::written(to()) +
           " are reciprocal units";
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::overflow_error& e) {
    return dynamic_cast<const BVDecimalOverflowError*>(&e) != nullptr ? conversionFailure(e)
                                                                       : "the result is too long to hold exactly";
  } catch (const std::exception& e) {
    return conversionFailure(e);
  }
}

}  // namespace borvale
