#include "cli/batch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// A fixed-size table of names resolved before, indexed by a hash of the
// category and the text; a newer name simply replaces an older one in its
// slot. Category names are kept with a null category.
struct LineConverter::NameCache {
  static constexpr std::size_t kSlots = 256;
  static constexpr std::size_t kLongest = 30;
  struct Slot {
    const BVCategory* category = nullptr;  // the category the unit belongs to
    const BVCategory* value = nullptr;     // for a category name: the category
    std::uint64_t index = 0;               // for a unit name: its index
    std::uint8_t length = 0;               // 0: empty
    char text[kLongest];
  };
  Slot slots[kSlots];

  static std::size_t slotOf(const BVCategory* category, std::string_view text) noexcept {
    std::uint64_t h = 14695981039346656037ull ^ reinterpret_cast<std::uintptr_t>(category);
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29)) % kSlots;
  }
  Slot* find(const BVCategory* category, std::string_view text) noexcept {
    Slot& slot = slots[slotOf(category, text)];
    if (slot.length == text.size() && slot.category == category && text.size() > 0 &&
        std::memcmp(slot.text, text.data(), text.size()) == 0)
      return &slot;
    return nullptr;
  }
  void remember(const BVCategory* category, std::string_view text, const BVCategory* value,
                std::uint64_t index) noexcept {
    if (text.empty() || text.size() > kLongest) return;
    Slot& slot = slots[slotOf(category, text)];
    slot.category = category;
    slot.value = value;
    slot.index = index;
    slot.length = static_cast<std::uint8_t>(text.size());
    std::memcpy(slot.text, text.data(), text.size());
  }
};

LineConverter::LineConverter(std::FILE* err)
    : converters_(BVCategories().size()), names_(std::make_unique<NameCache>()), currency_(err) {}
LineConverter::~LineConverter() = default;

const BVUnitConverter& LineConverter::converterFor(const BVCategory& category) {
  auto& slot = converters_[static_cast<std::size_t>(&category - BVCategories().data())];
  if (!slot) slot = category.makeConverter();
  return *slot;
}

const BVCategory* LineConverter::category(std::string_view text) {
  if (const NameCache::Slot* slot = names_->find(nullptr, text)) return slot->value;
  const BVCategory* found = findCategory(text, reason_);
  if (found != nullptr) names_->remember(nullptr, text, found, 0);
  return found;
}

bool LineConverter::unit(const BVCategory& category, std::string_view text, std::uint64_t& index) {
  if (const NameCache::Slot* slot = names_->find(&category, text)) {
    index = slot->index;
    return true;
  }
  if (!resolveUnit(category.catalog(), text, index, reason_)) return false;
  names_->remember(&category, text, nullptr, index);
  return true;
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
  if (count != 4) {
    reason_ = "expected 4 fields \"<category> <amount> <from> <to>\", got ";
    reason_ += std::to_string(count);
    reason_ += " (e.g. \"length 1 mile kilometre\")";
    return fail(out);
  }
  const BVCategory* found = category(fields[0]);
  if (found == nullptr) return fail(out);
  BVDecimalNumber amount;
  if (!parseAmount(fields[1], amount, reason_)) return fail(out);
  std::uint64_t from = 0, to = 0;
  if (!unit(*found, fields[2], from) || !unit(*found, fields[3], to)) return fail(out);
  if (found->catalog().name() == "currency") {
    if (!currency_.convert(amount, from, to, out, reason_)) return fail(out);
  } else if (!convertAndWrite(converterFor(*found), amount, from, to, out, reason_)) {
    return fail(out);
  }
  out.append('\n');
  return true;
}

int runBatch(int inputFd, int outputFd, std::FILE* err) {
  LineConverter converter(err);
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
