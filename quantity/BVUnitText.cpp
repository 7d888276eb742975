// A unit written back, in ASCII or Unicode, so that it parses to the same
// unit: each term by a symbol that names it alone (checked by resolving it
// again), else by its identifier, else by a name that does; numbers
// multiplied into one factor.
//
//   kg·m²/s²        ascii "kg*m^2/s^2"     unicode "kg·m²·s⁻²"
//   kWh/100 km      ascii "kWh/(100*km)"   unicode "0.01·kWh·km⁻¹"
//   0.5 km          ascii "0.5*km"         unicode "0.5·km"
//   °C (alone)      ascii "degC"           unicode "°C"
//   K °C/K          ascii "(degC)"         unicode "(°C)"   (a difference)
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "borvale/BVUnitCatalog.h"
#include "borvale/BVUnitExpression.h"
#include "quantity/internal/BVExpressionTokens.h"
#include "quantity/internal/BVUnitData.h"

namespace borvale::inline v1 {
namespace {

using internal::UnitTerm;

bool isAscii(std::string_view text) noexcept {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// One name token, so that a power or an operator after it binds to it all
// ("km/h" is none: km/h^2 would read as km/(h^2)).
bool isOneName(std::string_view text) noexcept {
  internal::Lexer lexer(text);
  const internal::Token first = lexer.next();
  return first.kind == internal::TokenKind::name && first.begin == 0 && first.end == text.size() &&
         lexer.next().kind == internal::TokenKind::end;
}

bool names(std::string_view text, const UnitTerm& term) {
  const auto atom = internal::NameAtoms::with(BVNameDefaults::strict).find(text);
  return atom && atom->unit == term.unit && atom->prefix == term.prefix;
}

// How one term is written: a symbol, after one of its prefix's symbols,
// that resolves to the term again; else the identifiers.
std::string nameOf(const UnitTerm& term, BVUnitStyle style, bool alone) {
  const auto fits = [&](const std::string& s) {
    return (style == BVUnitStyle::unicode || isAscii(s)) && (alone || isOneName(s)) && names(s, term);
  };
  const std::string_view symbols = term.unit->declaration->symbols;
  if (term.prefix == nullptr) {
    for (const std::string_view symbol : BVWords(symbols))
      if (std::string s(symbol); fits(s)) return s;
  } else {
    for (const std::string_view prefix : BVWords(term.prefix->symbols))
      for (const std::string_view symbol : BVWords(symbols))
        if (std::string s = std::string(prefix) + std::string(symbol); fits(s)) return s;
  }
  const std::string prefix(term.prefix != nullptr ? term.prefix->identifier : std::string_view());
  const std::string identifier = prefix + std::string(term.unit->declaration->identifier);
  if (names(identifier, term)) return identifier;
  // Another unit's name may be this one's identifier ("mil", the thou's
  // too; "point", the printer's inside an expression): a spelled-out name
  // that resolves to the term instead ("mils", "compass-point").
  for (const std::string_view name : BVWords(term.unit->declaration->names))
    if (std::string s = prefix + std::string(name); fits(s)) return s;
  return identifier;
}

void appendSuperscript(std::string& out, int n) {
  static constexpr const char* kDigits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                            "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  if (n < 0) out += "\u207B";
  const std::string digits = std::to_string(n < 0 ? -n : n);
  for (const char d : digits) out += kDigits[d - '0'];
}

// The numbers' product as decimal text, when it is one exactly.
bool decimalText(const internal::BVExactFactor& number, std::string& out) {
  if (!number.terminates()) return false;
  try {
    const BVDecimalNumber rounded = number.rounded();
    if (!(internal::exactMagnitude(rounded) == number)) return false;
    out = rounded.stringValue();
    return true;
  } catch (const std::domain_error&) {
    return false;
  } catch (const std::overflow_error&) {  // a power of ten beyond the exact integers: written as a quotient
    return false;
  }
}

std::string integerText(const internal::BVExactInteger& n) { return n.str(); }

}  // namespace

std::string BVUnitExpression::text(BVUnitStyle style) const {
  const internal::UnitData& d = data();
  // A temperature scale as a difference ("K °C/K" is °C in a product) in
  // parentheses: alone, "°C" would read as the temperature.
  if (d.kind == internal::UnitKind::linear && d.number == 1 && d.terms.size() == 1 && d.terms.front().exponent == 1 &&
      d.terms.front().unit->declaration->kind == internal::BVUnitKind::absoluteTemperature) {
    internal::UnitData alone = d;
    alone.kind = internal::UnitKind::temperature;
    return "(" + BVUnitExpression(std::make_shared<const internal::UnitData>(std::move(alone))).text(style) + ")";
  }
  const bool alone = d.terms.size() == 1 && d.terms.front().exponent == 1 && d.number == 1;
  // The numbers: a rational part, and π to a power ("π/180 rad").
  const int pi = d.number.piPower();
  const internal::BVExactFactor number = d.number / internal::BVExactFactor::pi(pi);
  std::string decimal;
  const bool asDecimal = !(number == 1) && decimalText(number, decimal);

  if (style == BVUnitStyle::unicode) {
    std::string out;
    if (!(number == 1)) {
      out = asDecimal ? decimal
                      : "(" + integerText(number.numerator()) + "/" + integerText(number.denominator()) + ")";
    }
    if (pi != 0) {
      if (!out.empty()) out += "\u00B7";
      out += "\u03C0";
      if (pi != 1) appendSuperscript(out, pi);
    }
    for (const UnitTerm& term : d.terms) {
      if (!out.empty()) out += "\u00B7";
      out += nameOf(term, style, alone);
      if (term.exponent != 1) appendSuperscript(out, term.exponent);
    }
    return out.empty() ? "1" : out;
  }

  std::string above, below;
  std::size_t belowCount = 0;
  const auto append = [](std::string& to, std::string_view what) {
    if (!to.empty()) to += '*';
    to += what;
  };
  // "per 100 km" stays so; other numbers as decimals where they terminate.
  const bool perPowerOfTen = number.numerator() == 1 && number.denominator() != 1 && number.denominator() % 10 == 0;
  if (asDecimal && !perPowerOfTen) {
    append(above, decimal);
  } else if (!(number == 1)) {
    if (number.numerator() != 1) append(above, integerText(number.numerator()));
    append(below, integerText(number.denominator()));
    ++belowCount;
  }
  if (pi != 0) {
    const int power = pi < 0 ? -pi : pi;
    const std::string written = power == 1 ? "pi" : "pi^" + std::to_string(power);
    append(pi > 0 ? above : below, written);
    belowCount += pi < 0 ? 1 : 0;
  }
  for (const UnitTerm& term : d.terms) {
    std::string written = nameOf(term, style, alone);
    const int power = term.exponent < 0 ? -term.exponent : term.exponent;
    if (power != 1) written += "^" + std::to_string(power);
    if (term.exponent > 0) {
      append(above, written);
    } else {
      append(below, written);
      ++belowCount;
    }
  }
  if (above.empty()) above = "1";
  if (belowCount == 0) return above;
  return above + "/" + (belowCount == 1 ? below : "(" + below + ")");
}

}  // namespace borvale
