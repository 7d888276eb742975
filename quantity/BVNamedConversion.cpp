#include "borvale/BVNamedConversion.h"

#include <exception>
#include <new>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVNumber.h"
#include "borvale/BVQuoted.h"
#include "quantity/internal/BVConversionData.h"

namespace borvale::inline v1 {
namespace {

constexpr std::string_view kTooLarge = " too large for 38-digit decimals (about 1e165 at most)";
constexpr std::string_view kTooSmall = " too small for 38-digit decimals (about 1e-165 at least, unless zero)";

BVNamedConversion failure(BVConversionStatus status, std::string reason) {
  BVNamedConversion result;
  result.status = status;
  result.reason = std::move(reason);
  return result;
}

BVNamedConversion convertResolved(const BVCategory& category, const BVDecimalNumber& amount, const BVNamedUnit& from,
                                  const BVNamedUnit& to) {
  const auto converter = category.makeConverter();
  BVNamedConversion result;
  try {
    result.value = convertNamedUnits(*converter, amount, from, to).decimalValue();
  } catch (const BVCurrencyRateUnavailableError& error) {
    return failure(BVConversionStatus::noRate, error.what());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    return failure(BVConversionStatus::outOfRange, conversionFailure(error));
  }
  return result;
}

}  // namespace

bool parseAmount(std::string_view text, BVDecimalNumber& amount, std::string& reason) {
  if (BVDecimalNumber::parse(text, amount)) return true;
  reason = "amount ";
  appendQuoted(reason, text);
  try {
    amount = BVDecimalNumber::decimalNumberWithString(text);
    return true;  // parse() and the throwing form disagree: take the value
  } catch (const BVDecimalOverflowError&) {
    reason.append(" is").append(kTooLarge);
  } catch (const BVDecimalUnderflowError&) {
    reason.append(" is").append(kTooSmall);
  } catch (const std::exception&) {
    reason += " is not a number; write it like 12.5, -3 or 1.5e6";
  }
  return false;
}

BVNumber convertNamedUnits(const BVUnitConverter& converter, const BVNumber& number, const BVNamedUnit& from,
                           const BVNamedUnit& to) {
  if (from.prefix == nullptr && to.prefix == nullptr) return converter.convertNumber(number, from.index, to.index);
  if (from == to) return number;
  // The same two roundings as convertNumber, with the prefixed multipliers.
  BVDecimalNumber divisor = to.multiplier();
  if (divisor.isZero()) divisor = BVDecimalNumber::one();
  return number.decimalValue() * from.multiplier() / divisor;
}

std::string conversionFailure(const std::exception& error) {
  if (dynamic_cast<const BVDecimalOverflowError*>(&error) != nullptr)
    return std::string("the result is").append(kTooLarge);
  if (dynamic_cast<const BVDecimalUnderflowError*>(&error) != nullptr)
    return std::string("the result is").append(kTooSmall);
  return std::string("conversion failed: ") + error.what();
}

BVNamedConversion convertNamed(std::string_view category, std::string_view amount, std::string_view from,
                               std::string_view to) {
  return convertNamed(category, amount, from, to, BVNameDefaults::customary);
}

BVNamedConversion convertNamed(std::string_view amount, std::string_view from, std::string_view to) {
  return convertNamed(amount, from, to, BVNameDefaults::customary);
}

BVNamedConversion convertNamed(std::string_view category, std::string_view amount, std::string_view from,
                               std::string_view to, BVNameDefaults defaults) {
  const BVCategoryResolution named = resolveCategory(category);
  if (!named) return failure(BVConversionStatus::badCategory, named.reason);
  BVDecimalNumber value;
  std::string reason;
  if (!parseAmount(amount, value, reason)) return failure(BVConversionStatus::badAmount, std::move(reason));
  BVUnitResolution source = resolveUnit(*named.category, from, defaults);
  if (!source) return failure(BVConversionStatus::badUnit, source.reason);
  BVUnitResolution target = resolveUnit(*named.category, to, defaults);
  if (!target) return failure(BVConversionStatus::badUnit, target.reason);
  BVNamedConversion result = convertResolved(*named.category, value, source.unit, target.unit);
  if (result) {
    result.note = std::move(source.note);
    if (!result.note.empty() && !target.note.empty()) result.note += '\n';
    result.note += target.note;
  }
  return result;
}

BVNamedConversion convertNamed(std::string_view amount, std::string_view from, std::string_view to,
                               BVNameDefaults defaults) {
  BVDecimalNumber value;
  std::string reason;
  if (!parseAmount(amount, value, reason)) return failure(BVConversionStatus::badAmount, std::move(reason));
  BVUnitPairResolution pair = resolveUnitPair(from, to, defaults);
  if (pair) {
    BVNamedConversion result = convertResolved(*pair.category, value, pair.from, pair.to);
    if (result) result.note = std::move(pair.note);
    return result;
  }
  // Not two names of one table: perhaps unit expressions ("m/s^2"), or two
  // of one dimension ("J" and "N*m"). Names several tables share ("d", "h")
  // stay refused: which is meant is the caller's to say.
  if (pair.status == BVNameStatus::ambiguous) return failure(BVConversionStatus::badUnit, pair.reason);
  BVNamedConversion expressions;
  if (internal::convertExpressions(value, from, to, expressions)) return expressions;
  return expressions.reason.empty() ? failure(BVConversionStatus::badUnit, pair.reason) : expressions;
}

}  // namespace borvale
