#include "cli/question.h"

namespace borvale::cli {

int partDigits(const ResultFormat& format) noexcept {
  return format.number.digits > 0 ? format.number.digits : BVDecimalNumber::kPrecision;
}

bool conversionFailed(BVUnitStatus status) noexcept {
  return status == BVUnitStatus::outOfRange || status == BVUnitStatus::noRate;
}

bool readerReasonStands(RequestStatus tables, BVUnitStatus reader, std::size_t operands) noexcept {
  return conversionFailed(reader) || operands == 1 || operands > 4 ||
         (tables == RequestStatus::unknownUnit && reader != BVUnitStatus::unknownUnit);
}

bool forReader(RequestStatus tables, const ConversionRequest& request, bool strict) noexcept {
  if (tables == RequestStatus::unknownUnit && request.categoryNamed) return false;
  return !(strict && tables == RequestStatus::bad);
}

bool writeAnswer(const BVAnswer& answer, const ResultFormat& format, OutputBuffer& out, std::string& reason) {
  if (answer.parts.empty()) {
    if (!appendNumber(out, answer.value.value(), format.number, reason)) return false;
    if (format.withUnit) {
      out.append(' ');
      out.append(answer.value.unit().text(BVUnitStyle::unicode));
    }
    return true;
  }
  // The library rounded the last part to the digits asked for, and the
  // others are whole: none is rounded again.
  NumberFormat exact = format.number;
  exact.digits = 0;
  bool first = true;
  for (const BVQuantity& part : answer.parts) {
    if (!first) out.append(' ');
    first = false;
    if (!appendNumber(out, part.value(), exact, reason)) return false;
    out.append(' ');
    out.append(part.unit().text(BVUnitStyle::unicode));
  }
  return true;
}

const PreparedQuestions::Prepared& PreparedQuestions::prepare(std::string_view from, std::string_view to,
                                                              BVConversionOptions options) {
  key_.assign(from);
  key_ += ' ';
  key_ += to;
  if (const auto known = prepared_.find(std::string_view(key_)); known != prepared_.end()) return known->second;
  if (prepared_.size() == kMost) prepared_.clear();
  Prepared& prepared = prepared_[key_];
  const auto beginsWithNumber = [](std::string_view text) {
    return !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
  };
  if (beginsWithNumber(from) || beginsWithNumber(to) || isMixedUnit(to)) {
    prepared.readWhole = true;
    return prepared;
  }
  BVUnitParse units[2] = {parseUnit(from), parseUnit(to)};
  for (BVUnitParse& unit : units) {
    prepared.notes.insert(prepared.notes.end(), unit.notes.begin(), unit.notes.end());
    if (!unit) {
      prepared.status = unit.status;
      prepared.reason = std::move(unit.reason);
      return prepared;
    }
  }
  BVUnitConversionResult between = BVUnitConversion::between(units[0].unit, units[1].unit, options);
  prepared.notes.insert(prepared.notes.end(), between.notes.begin(), between.notes.end());
  prepared.status = between.status;
  prepared.reason = std::move(between.reason);
  prepared.conversion = std::move(between.conversion);
  // The target as converted to, which the library may have read again ("C" the coulomb).
  prepared.unitText = prepared.conversion.to().text(BVUnitStyle::unicode);
  return prepared;
}

const std::string* PreparedQuestions::refusal(std::string_view line) const {
  const auto known = refused_.find(line);
  return known != refused_.end() ? &known->second : nullptr;
}

void PreparedQuestions::refuse(std::string_view line, std::string_view reason) {
  if (refused_.size() == kMost) refused_.clear();
  refused_.emplace(line, reason);
}

}  // namespace borvale::cli
