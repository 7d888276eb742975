#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVUnitConverter.h"
#include "cli/convert.h"
#include "cli/currency_command.h"
#include "cli/fields.h"
#include "cli/question.h"

namespace borvale::cli {

static_assert(kMaxLineLength == 65536, "the message for a long line names the limit");

LineConverter::LineConverter(const ResultFormat& format, std::FILE* err, std::size_t cacheSlots, bool strict)
    : format_(format),
      strict_(strict),
      defaults_(strict ? BVNameDefaults::strict : BVNameDefaults::customary),
      err_(err),
      converters_(BVCategories().size()),
      names_(cacheSlots),
      currency_(err) {}
LineConverter::~LineConverter() = default;

const BVUnitConverter& LineConverter::converterFor(const BVCategory& category) {
  auto& slot = converters_[static_cast<std::size_t>(&category - BVCategories().data())];
  if (!slot) slot = category.makeConverter();
  return *slot;
}

// Each lookup copies its answer out of the cache before anything else can
// resolve a name, and a pair's entry holds both units: no lookup reads an
// entry that another may have replaced.
const BVCategory* LineConverter::category(std::string_view text, std::string& reason) {
  const std::span<const BVCategory> categories = BVCategories();
  if (const NameCache::Entry* known = names_.find(NameCache::kCategories, text)) {
    if (known->result == Lookup::found) return &categories[known->category];
    reason = known->reason;
    return nullptr;
  }
  const BVCategory* found = findCategory(text, reason);
  if (found != nullptr)
    names_.remember(NameCache::kCategories, text, Lookup::found, static_cast<std::size_t>(found - categories.data()),
                    {}, {}, {}, {});
  else
    names_.remember(NameCache::kCategories, text, Lookup::refused, 0, {}, {}, {}, reason);
  return found;
}

Lookup LineConverter::unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& note,
                           std::string& reason) {
  // An index ("3") is read as fast as it would be looked up; findUnit reads
  // any text, so this test decides only where the answer comes from.
  if (findListedIndex(category, text, unit)) return Lookup::found;
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return findUnit(category, text, defaults_, unit, note, reason);
  const std::size_t index = static_cast<std::size_t>(&category - BVCategories().data());
  const std::uint32_t space = NameCache::unitSpace(index);
  if (const NameCache::Entry* known = names_.find(space, text)) {
    if (known->result == Lookup::found) {
      unit = known->from;
      appendNote(note, known->note);
    } else {
      reason = known->reason;
    }
    return known->result;
  }
  std::string taken;
  const Lookup found = findUnit(category, text, defaults_, unit, taken, reason);
  names_.remember(space, text, found, index, unit, {}, taken, found == Lookup::found ? std::string_view() : reason);
  appendNote(note, taken);
  return found;
}

Lookup LineConverter::pair(std::string_view from, std::string_view to, const BVCategory*& category,
                           BVNamedUnit& fromUnit, BVNamedUnit& toUnit, std::string& note, std::string& reason) {
  const std::span<const BVCategory> categories = BVCategories();
  // The pair's key is "from to": fields hold no blanks, so it is unique.
  char key[NameCache::kLongest];
  std::string_view text;
  if (from.size() + 1 + to.size() <= sizeof key) {
    std::memcpy(key, from.data(), from.size());
    key[from.size()] = ' ';
    std::memcpy(key + from.size() + 1, to.data(), to.size());
    text = std::string_view(key, from.size() + 1 + to.size());
    if (const NameCache::Entry* known = names_.find(NameCache::kPairs, text)) {
      if (known->result != Lookup::found) {
        reason = known->reason;
        return known->result;
      }
      category = &categories[known->category];
      fromUnit = known->from;
      toUnit = known->to;
      appendNote(note, known->note);
      return Lookup::found;
    }
  }
  std::string taken;
  const Lookup found = findUnitPair(from, to, defaults_, category, fromUnit, toUnit, taken, reason);
  if (found == Lookup::found)
    names_.remember(NameCache::kPairs, text, found, static_cast<std::size_t>(category - categories.data()), fromUnit,
                    toUnit, taken, {});
  else
    names_.remember(NameCache::kPairs, text, found, 0, {}, {}, {}, reason);
  appendNote(note, taken);
  return found;
}

bool LineConverter::fail(OutputBuffer& out) {
  out.append("error: ");
  out.append(reason_);
  out.append('\n');
  return false;
}

bool LineConverter::convertLine(std::string_view line, OutputBuffer& out) {
  std::string_view fields[4];
  const std::size_t count = splitFields(line, fields, 4);
  if (count == 0) {
    out.append('\n');
    return true;
  }
  ConversionRequest request;
  const std::span<const std::string_view> operands(fields, std::min<std::size_t>(count, 4));
  const RequestStatus status = count <= 4 ? readRequest(operands, *this, request, reason_) : RequestStatus::badCount;
  if (status == RequestStatus::badCount) {
    const std::size_t expected = expectedOperands(operands);
    reason_ = "expected ";
    if (expected != 3) reason_ += "4 fields \"<category> <amount> <from> <to>\"";
    if (expected == 0) reason_ += " or ";
    if (expected != 4) reason_ += "3 fields \"<amount> <from> <to>\"";
    reason_ += ", got " + std::to_string(count) + " (e.g. \"length 1 mile kilometre\")";
  }
  if (status != RequestStatus::ready) {
    // An integer where a unit goes is an index, which needs a category; no
    // unit expression is read from it.
    if ((count <= 4 && unitIsIndex(operands)) || !forReader(status, request, strict_)) return fail(out);
    return convertQuestion(line, operands, count, status, out);
  }
  sayNoteLines(request.note);
  // Currency lines are money, written as the currency command writes them.
  if (isCurrency(*request.category)) {
    if (!currency_.convert(request.amount, request.from.index, request.to.index, out, reason_)) return fail(out);
    if (format_.withUnit) {
      out.append(' ');
      out.append(request.to.symbol());
    }
  } else if (!convertAndWrite(converterFor(*request.category), request, format_, out, reason_)) {
    return fail(out);
  }
  out.append('\n');
  return true;
}

void LineConverter::sayNote(std::string_view note) {
  if (err_ == nullptr || note.empty() || notesSaid_.contains(note)) return;
  notesSaid_.emplace(note);
  std::fprintf(err_, "borvale: %.*s\n", static_cast<int>(note.size()), note.data());
}

void LineConverter::sayNotes(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) sayNote(note);
}

void LineConverter::sayNoteLines(std::string_view lines) {
  forEachNote(lines, [this](std::string_view note) { sayNote(note); });
}

bool LineConverter::convertPrepared(const PreparedQuestions::Prepared& prepared, RequestStatus tables,
                                    const BVDecimalNumber& amount, OutputBuffer& out) {
  if (prepared.status != BVUnitStatus::ok) {
    if (readerReasonStands(tables, prepared.status, 3)) reason_ = prepared.reason;
    return fail(out);
  }
  sayNotes(prepared.notes);
  BVDecimalNumber result;
  if (prepared.conversion.convert(amount, result) != BVUnitStatus::ok) {
    reason_ = prepared.conversion.reasonFor(amount);
    return fail(out);
  }
  if (!appendNumber(out, result, format_.number, reason_)) return fail(out);
  if (format_.withUnit) {
    out.append(' ');
    out.append(prepared.unitText);
  }
  out.append('\n');
  return true;
}

// A line no table answers: "<amount> <from> <to>" through a conversion
// prepared for its two units, anything else read whole. When the library
// cannot read it either, the tables' reason (in reason_) stands, unless the
// text reads as an expression with a fault, or has a number of fields no
// table takes.
bool LineConverter::convertQuestion(std::string_view line, std::span<const std::string_view> fields, std::size_t count,
                                    RequestStatus tables, OutputBuffer& out) {
  const BVConversionOptions options{.strict = strict_};
  if (count == 3) {
    // An amount of more than 38 digits is the reader's to refuse: rounded
    // here, the result would be rounded twice.
    const BVDecimalParseResult amount = BVDecimalNumber::parse(fields[0]);
    if (amount && !amount.rounded) {
      const PreparedQuestions::Prepared& prepared = questions_.prepare(fields[1], fields[2], options);
      if (!prepared.readWhole) return convertPrepared(prepared, tables, amount.value, out);
    }
  }
  if (const std::string* refused = questions_.refusal(line)) {
    reason_ = *refused;
    return fail(out);
  }
  const BVAnswer answered = answer(line, options, partDigits(format_));
  if (!answered) {
    if (readerReasonStands(tables, answered.status, count)) reason_ = answered.reason;
    if (!conversionFailed(answered.status)) questions_.refuse(line, reason_);
    return fail(out);
  }
  sayNotes(answered.notes);
  if (!writeAnswer(answered, format_, out, reason_)) return fail(out);
  out.append('\n');
  return true;
}

int runBatch(int inputFd, int outputFd, std::FILE* err, const ResultFormat& format, bool strict) {
  LineConverter converter(format, err, NameCache::kMostSlots, strict);
  OutputBuffer out(outputFd);
  const std::unique_ptr<char[]> buffer(new char[kMaxLineLength]);
  std::size_t held = 0;       // bytes of an unfinished line at the front
  bool skipping = false;      // inside a line already answered as too long
  bool allConverted = true;

  for (;;) {
    const ssize_t got = ::read(inputFd, buffer.get() + held, kMaxLineLength - held);
    if (got < 0) {
      if (errno == EINTR) continue;
      out.flush();
      std::fprintf(err, "borvale: cannot read the input: %s\n", std::strerror(errno));
      return 1;
    }
    if (got == 0) {  // end of input: a last line without a line feed still counts
      if (held > 0 && !skipping) allConverted &= converter.convertLine(std::string_view(buffer.get(), held), out);
      break;
    }
    const char* const end = buffer.get() + held + got;
    const char* line = buffer.get();
    const char* scan = buffer.get() + held;
    while (const void* found = std::memchr(scan, '\n', static_cast<std::size_t>(end - scan))) {
      const char* newline = static_cast<const char*>(found);
      if (skipping)
        skipping = false;
      else
        allConverted &= converter.convertLine(std::string_view(line, static_cast<std::size_t>(newline - line)), out);
      line = scan = newline + 1;
    }
    held = static_cast<std::size_t>(end - line);
    if (held == kMaxLineLength) {  // a whole buffer without a line feed
      if (!skipping) {
        out.append("error: line longer than 65536 bytes\n");
        allConverted = false;
        skipping = true;
      }
      held = 0;
    } else if (skipping) {
      held = 0;  // still inside the long line: drop what was read of it
    } else if (held > 0 && line != buffer.get()) {
      std::memmove(buffer.get(), line, held);
    }
    // Answer this chunk before waiting for the next one.
    if (!out.flush()) break;
  }
  if (!out.flush()) {
    std::fprintf(err, "borvale: cannot write the output: %s\n", std::strerror(out.error()));
    return 1;
  }
  return allConverted ? 0 : 1;
}

}  // namespace borvale::cli
