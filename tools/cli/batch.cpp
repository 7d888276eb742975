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

namespace borvale::cli {
namespace {

bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

// Splits `line` into up to `max` fields; returns how many there are (it goes
// on counting past `max`, so that "too many" can be reported).
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t max) noexcept {
  std::size_t count = 0;
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    while (p != end && isBlank(*p)) ++p;
    if (p == end) return count;
    const char* start = p;
    while (p != end && !isBlank(*p)) ++p;
    if (count < max) fields[count] = std::string_view(start, static_cast<std::size_t>(p - start));
    ++count;
  }
}

static_assert(kMaxLineLength == 65536, "the message for a long line names the limit");

}  // namespace

// A fixed-size table of names resolved before, indexed by a hash of where the
// name was looked up and its text. A name may sit in any of four slots from
// its hash on, so that two names that hash alike do not evict each other
// line after line; when all four are taken, a newer name replaces the one in
// its first slot. Category names are kept under the null space, unit names
// under their category, and pairs of units ("mile km") under kPairs, each
// with the category it found.
struct LineConverter::NameCache {
  static constexpr std::size_t kSlots = 256;
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kLongest = 40;
  static constexpr char kPairs = 0;  // its address names the space of pairs
  struct Slot {
    const void* space = nullptr;
    const BVCategory* category = nullptr;  // what a category name or a pair found
    BVNamedUnit unit;                      // what a unit name found
    std::uint8_t length = 0;               // 0: empty
    char text[kLongest];
  };
  Slot slots[kSlots];

  static std::size_t slotOf(const void* space, std::string_view text) noexcept {
    std::uint64_t h = 14695981039346656037ull ^ reinterpret_cast<std::uintptr_t>(space);
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29)) % kSlots;
  }
  const Slot* find(const void* space, std::string_view text) const noexcept {
    if (text.empty()) return nullptr;
    const std::size_t home = slotOf(space, text);
    for (std::size_t way = 0; way < kWays; ++way) {
      const Slot& slot = slots[(home + way) % kSlots];
      if (slot.length == text.size() && slot.space == space && std::memcmp(slot.text, text.data(), text.size()) == 0)
        return &slot;
    }
    return nullptr;
  }
  Slot* remember(const void* space, std::string_view text) noexcept {
    if (text.empty() || text.size() > kLongest) return nullptr;
    const std::size_t home = slotOf(space, text);
    Slot* slot = &slots[home];
    for (std::size_t way = 0; way < kWays; ++way) {
      if (slots[(home + way) % kSlots].length == 0) {
        slot = &slots[(home + way) % kSlots];
        break;
      }
    }
    *slot = Slot{space, nullptr, {}, static_cast<std::uint8_t>(text.size()), {}};
    std::memcpy(slot->text, text.data(), text.size());
    return slot;
  }
};

LineConverter::LineConverter(const NumberFormat& format, std::FILE* err)
    : format_(format), converters_(BVCategories().size()), names_(std::make_unique<NameCache>()), currency_(err) {}
LineConverter::~LineConverter() = default;

const BVUnitConverter& LineConverter::converterFor(const BVCategory& category) {
  auto& slot = converters_[static_cast<std::size_t>(&category - BVCategories().data())];
  if (!slot) slot = category.makeConverter();
  return *slot;
}

const BVCategory* LineConverter::category(std::string_view text, std::string& reason) {
  if (const NameCache::Slot* slot = names_->find(nullptr, text)) return slot->category;
  const BVCategory* found = findCategory(text, reason);
  if (found != nullptr)
    if (NameCache::Slot* slot = names_->remember(nullptr, text)) slot->category = found;
  return found;
}

bool LineConverter::unit(const BVCategory& category, std::string_view text, BVNamedUnit& unit, std::string& reason) {
  if (const NameCache::Slot* slot = names_->find(&category, text)) {
    unit = slot->unit;
    return true;
  }
  if (!findUnit(category, text, unit, reason)) return false;
  if (NameCache::Slot* slot = names_->remember(&category, text)) slot->unit = unit;
  return true;
}

const BVCategory* LineConverter::pair(std::string_view from, std::string_view to, BVNamedUnit& fromUnit,
                                      BVNamedUnit& toUnit, std::string& reason) {
  // The pair's key is "from to": fields hold no blanks, so it is unique.
  char key[NameCache::kLongest];
  const bool keyed = from.size() + 1 + to.size() <= sizeof key;
  std::string_view text;
  if (keyed) {
    std::memcpy(key, from.data(), from.size());
    key[from.size()] = ' ';
    std::memcpy(key + from.size() + 1, to.data(), to.size());
    text = std::string_view(key, from.size() + 1 + to.size());
    if (const NameCache::Slot* slot = names_->find(&NameCache::kPairs, text))
      if (unit(*slot->category, from, fromUnit, reason) && unit(*slot->category, to, toUnit, reason))
        return slot->category;
  }
  const BVCategory* found = findUnitPair(from, to, fromUnit, toUnit, reason);
  if (found != nullptr && keyed)
    if (NameCache::Slot* slot = names_->remember(&NameCache::kPairs, text)) slot->category = found;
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
  } else if (!convertAndWrite(converterFor(*request.category), request, format_, out, reason_)) {
    return fail(out);
  }
  out.append('\n');
  return true;
}

int runBatch(int inputFd, int outputFd, std::FILE* err, const NumberFormat& format) {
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
