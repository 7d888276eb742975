#include "borvale/BVNamedConversion.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <typeinfo>

#include "borvale/BVCategories.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVTemperatureUnitConverter.h"
#include "borvale/BVNumber.h"
#include "core/internal/BVExactConversion.h"
#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVConversionData.h"

namespace borvale::inline v1 {
namespace {

constexpr std::string_view kTooLarge = " too large for 38-digit decimals (about 1e165 at most)";
// Every value from 1e-165 up is held with the digits it has, so how small a
// number may be depends on its digits: 38 of them need 1e-128.
constexpr std::string_view kTooSmall =
    " too small for 38-digit decimals (no digit below 1e-165 is held, so a number of 38 digits needs at least "
    "1e-128)";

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
  result.status = convertNamedUnits(*converter, amount, from, to, result.value, result.reason);
  return result;
}

// The rows a converter converts with when it is a category's own converter
// of a table, whose convertNumber is the base class's: every category but
// temperature and currency. Empty for any other converter, a program's
// subclass included, which may convert in its own way. Found by the
// address of the converter's type_info, hashed into a table built once:
// every batch line asks.
std::span<const BVUnitDescription> tableRowsOf(const BVUnitConverter& converter) {
  constexpr std::size_t kSlots = 64;  // three times the categories: a probe or two
  struct Tables {
    std::array<const std::type_info*, kSlots> types{};
    std::array<std::span<const BVUnitDescription>, kSlots> rows{};
  };
  const auto slotOf = [](const std::type_info* type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ULL) >> 58);
  };
  static const Tables tables = [&] {
    Tables found;
    std::size_t used = 0;
    for (const BVCategory& category : BVCategories()) {
      if (category.catalog == &BVCurrencyUnitConverter::unitCatalog ||
          category.catalog == &BVTemperatureUnitConverter::unitCatalog || ++used == kSlots)
        continue;  // one slot stays empty, which ends every probe
      const std::unique_ptr<BVUnitConverter> made = category.makeConverter();
      const BVUnitConverter& own = *made;
      const std::type_info* const type = &typeid(own);
      std::size_t slot = slotOf(type);
      while (found.types[slot] != nullptr) slot = (slot + 1) % kSlots;
      found.types[slot] = type;
      found.rows[slot] = category.catalog().units();
    }
    return found;
  }();
  // The same class has one type_info in one program: a pointer that
  // differs is another class, or this one seen through another copy of the
  // library, which the general path converts as well.
  const std::type_info* const type = &typeid(converter);
  for (std::size_t slot = slotOf(type); tables.types[slot] != nullptr; slot = (slot + 1) % kSlots)
    if (tables.types[slot] == type) return tables.rows[slot];
  return {};
}

// The range error's reason, as conversionFailure words the thrown one.
std::string rangeFailure(internal::Range range) {
  return std::string("the result is").append(range == internal::Range::overflow ? kTooLarge : kTooSmall);
}

}  // namespace

bool parseAmount(std::string_view text, BVDecimalNumber& amount, std::string& reason) {
  const BVDecimalParseResult parsed = BVDecimalNumber::parse(text);
  if (parsed && !parsed.rounded) {
    amount = parsed.value;
    return true;
  }
  reason = "amount ";
  internal::appendQuoted(reason, text);
  if (parsed) {
    // Rounded here and again by the conversion, the last digit could be wrong.
    reason += " has more than 38 significant digits; give at most 38, since the result is rounded to 38 once";
    return false;
  }
  switch (parsed.error) {
    case BVDecimalParseError::overflow: reason.append(" is").append(kTooLarge); break;
    case BVDecimalParseError::underflow: reason.append(" is").append(kTooSmall); break;
    default: reason += " is not a number; write it like 12.5, -3 or 1.5e6"; break;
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

BVConversionStatus convertNamedUnits(const BVUnitConverter& converter, const BVDecimalNumber& amount,
                                     const BVNamedUnit& from, const BVNamedUnit& to, BVDecimalNumber& result,
                                     std::string& reason) {
  if (from.prefix == nullptr && to.prefix == nullptr) {
    if (from.index == to.index) {
      result = amount;
      return BVConversionStatus::converted;
    }
    // convertNumber's own steps, with the range checked instead of thrown.
    if (const std::span<const BVUnitDescription> rows = tableRowsOf(converter); !rows.empty()) {
      const internal::ExactMultiplier fromRow =
          from.index < rows.size() ? internal::exactMultiplierOf(rows[from.index]) : internal::ExactMultiplier{};
      const internal::ExactMultiplier toRow =
          to.index < rows.size() ? internal::exactMultiplierOf(rows[to.index]) : internal::ExactMultiplier{};
      const internal::Range range = internal::convertExactlyInRange(amount, fromRow, toRow, result);
      if (range == internal::Range::ok) return BVConversionStatus::converted;
      reason = rangeFailure(range);
      return BVConversionStatus::outOfRange;
    }
  }
  try {
    result = convertNamedUnits(converter, BVNumber(amount), from, to).decimalValue();
    return BVConversionStatus::converted;
  } catch (const BVCurrencyRateUnavailableError& error) {
    reason = error.what();
    return BVConversionStatus::noRate;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    reason = conversionFailure(error);
    return BVConversionStatus::outOfRange;
  }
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
