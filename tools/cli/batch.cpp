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

namespace borvale::cli {

static_assert(kMaxLineLength == 65536, "the message for a long line names the limit");

LineConverter::LineConverter(const ResultFormat& format, std::FILE* err, std::size_t cacheSlots)
    : format_(format), converters_(BVCategories().size()), names_(cacheSlots), currency_(err) {}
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
    if (known->found) return &categories[known->category];
    reason = known->reason;
    return nullptr;
  }
  const BVCategory* found = findCategory(text, reason);
  names_.remember(NameCache::kCategories, text, found != nullptr,
                  found != nullptr ? static_cast<std::size_t>(found - categories.data()) : 0, {}, {},
                  found != nullptr ? std::string_view() : reason);
  return found;
}

bool LineConverter::unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& reason) {
  // An index ("3") is read as fast as it would be looked up; findUnit reads
  // any text, so this test decides only where the answer comes from.
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return findUnit(category, text, unit, reason);
  const std::size_t index = static_cast<std::size_t>(&category - BVCategories().data());
  const std::uint32_t space = NameCache::unitSpace(index);
  if (const NameCache::Entry* known = names_.find(space, text)) {
    if (known->found) {
      unit = known->from;
      return true;
    }
    reason = known->reason;
    return false;
  }
  const bool found = findUnit(category, text, unit, reason);
  names_.remember(space, text, found, index, unit, {}, found ? std::string_view() : reason);
  return found;
}

const BVCategory* LineConverter::pair(std::string_view from, std::string_view to, BVNamedUnit& fromUnit,
                                      BVNamedUnit& toUnit, std::string& reason) {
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
      if (!known->found) {
        reason = known->reason;
        return nullptr;
      }
      fromUnit = known->from;
      toUnit = known->to;
      return &categories[known->category];
    }
  }
  const BVCategory* found = findUnitPair(from, to, fromUnit, toUnit, reason);
  if (found != nullptr)
    names_.remember(NameCache::kPairs, text, true, static_cast<std::size_t>(found - categories.data()), fromUnit,
                    toUnit, {});
  else
    names_.remember(NameCache::kPairs, text, false, 0, {}, {}, reason);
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
  if (status != RequestStatus::ready) return fail(out);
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

int runBatch(int inputFd, int outputFd, std::FILE* err, const ResultFormat& format) {
  LineConverter converter(format, err);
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
