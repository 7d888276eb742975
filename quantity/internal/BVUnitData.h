// What a unit expression evaluates to, behind BVUnitExpression: its exact
// factor to SI and dimension, its terms for writing it back, and, for a
// lone name, the category row it names, through which it converts as the
// category's converter does, digit for digit.
//
//   evaluateUnit(parseUnitSyntax("kWh/100 km", atoms), "kWh/100 km")
//       // factor 36, dimension length·mass/time^2,
//       // terms kilowatt-hour^1, kilometre^-1, number 1/100
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVDimension.h"
#include "borvale/BVUnitExpression.h"
#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVExpressionSyntax.h"
#include "quantity/internal/BVNameAtoms.h"
#include "units/BVExactFactor.h"
#include "units/BVUnitDeclarations.h"

namespace borvale::inline v1::internal {

struct UnitTerm {
  const BVDeclaredUnit* unit = nullptr;
  const BVUnitDescription* prefix = nullptr;  // a prefix row, or none
  int exponent = 1;                           // never zero
};

enum class UnitKind {
  linear,       // converts through its factor
  temperature,  // a lone temperature scale: through its factor and zero
  currency,     // a lone currency: through the currency converter
};

struct UnitData {
  BVExactFactor factor = 1;    // one of it in SI; a scale's degree in kelvins; rates not included
  BVExactFactor zero = 0;      // a temperature scale's zero in kelvins
  BVDimension dimension;
  UnitKind kind = UnitKind::linear;
  bool hasCurrency = false;    // a currency stands in it (alone, or in a product)
  std::vector<UnitTerm> terms;  // powers of one unit combined, in the order first written
  BVExactFactor number = 1;     // the numbers written, multiplied
  // A lone name: as written, and the category's row it is.
  std::string written;
  std::optional<BVNamedUnit> row;
};

// `text` as a message shows it: as written, unless it holds a control
// character, a quote or a backslash; then quoted as BVQuoted.h quotes, so
// that a message stays one line.
std::string shownText(std::string_view text);

// The exact value of |value|: 2.5 is 5/2, 1E-3 is 1/1000.
BVExactFactor exactMagnitude(const BVDecimalNumber& value);

// A prefix row's exact factor: 1000 for kilo, 1024 for kibi.
BVExactFactor prefixFactor(const BVUnitDescription& prefix);

// The unit the syntax stands for, or null with the outcome that says why
// there is none (a factor too large to hold exactly). `text` is the text the
// syntax was read from; the notes of names taken by defaults join the
// outcome's.
std::shared_ptr<const UnitData> evaluateUnit(const UnitSyntax& syntax, std::string_view text, BVUnitOutcome& outcome);

// A category's row as a unit alone, as if its name had been read
// (`written`): it converts through its category's converter. Null for a
// row that is a bare prefix.
std::shared_ptr<const UnitData> unitOfRow(const BVNamedUnit& row, std::string_view written);

// `from` and `to` read again by the second readings (BVExpressionNames.h),
// for two units that do not fit as read, neither of one dimension nor
// reciprocal: true when a symbol of either that was read as a temperature
// scale reads otherwise and the two then fit ("mAh" and "C", C the
// coulomb), with both as read again and `notes` saying so; false, with both
// as they were, otherwise. Strict takes no second reading: its callers do
// not ask.
bool readAgain(BVUnitExpression& from, BVUnitExpression& to, std::vector<std::string>& notes);

// Fills `outcome` for a syntax that failed: the grammar's message, or for an
// unknown name the place and the reason and candidates `atoms` give.
void describeSyntaxFailure(const SyntaxFailure& failure, std::string_view text, const NameAtoms& atoms,
                           BVUnitOutcome& outcome);

}  // namespace borvale::internal
