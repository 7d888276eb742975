#include "cli/name_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace borvale::cli {

struct NameCache::Slot {
  std::uint32_t space = 0;
  std::uint8_t length = 0;  // 0: empty
  char text[kLongest];
  Entry entry;
};
static_assert(NameCache::kLongest <= 255, "a slot's length is a byte");

NameCache::NameCache(std::size_t mostSlots)
    : most_(std::max<std::size_t>(mostSlots, 1)),
      slots_(std::min(kFirstSlots, most_)),
      ways_(std::min(kWays, slots_)),
      table_(new Slot[slots_]) {}
NameCache::~NameCache() = default;

namespace {

std::uint64_t load64(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

std::uint64_t load32(const char* p) noexcept {
  std::uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The bytes of a text of 1 to 8 bytes as one word, with loads of fixed size:
// two that overlap, or single bytes. Texts of one length give distinct words.
std::uint64_t shortWord(const char* p, std::size_t n) noexcept {
  if (n >= 4) return load32(p) | load32(p + n - 4) << 32;
  return static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
         static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
         static_cast<unsigned char>(p[n - 1]);
}

}  // namespace

// A multiplicative hash over eight bytes at a time, the last eight loaded
// where they end (overlapping the word before); its high half, scaled to the
// table, is the first slot. Only the first slot depends on it: find()
// compares the whole text.
std::size_t NameCache::home(std::uint32_t space, std::string_view text) const noexcept {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t h = (static_cast<std::uint64_t>(space) << 8 | n) * kMultiplier;
  if (n <= 8) {
    h = (h ^ shortWord(p, n)) * kMultiplier;
  } else {
    for (std::size_t at = 0; at + 8 < n; at += 8) {
      h = (h ^ load64(p + at)) * kMultiplier;
      h ^= h >> 32;
    }
    h = (h ^ load64(p + n - 8)) * kMultiplier;
  }
  __extension__ typedef unsigned __int128 Wide;
  return static_cast<std::size_t>((static_cast<Wide>(h) * slots_) >> 64);
}

const NameCache::Entry* NameCache::find(std::uint32_t space, std::string_view text) const noexcept {
  if (text.empty() || text.size() > kLongest) return nullptr;
  std::size_t at = home(space, text);
  for (std::size_t way = 0; way < ways_; ++way, at = at + 1 == slots_ ? 0 : at + 1) {
    const Slot& slot = table_[at];
    if (slot.length == text.size() && slot.space == space && std::memcmp(slot.text, text.data(), text.size()) == 0)
      return &slot.entry;
  }
  return nullptr;
}

// The first empty slot of the text's ways, or nullptr.
NameCache::Slot* NameCache::emptySlotFor(std::uint32_t space, std::string_view text) noexcept {
  std::size_t at = home(space, text);
  for (std::size_t way = 0; way < ways_; ++way, at = at + 1 == slots_ ? 0 : at + 1)
    if (table_[at].length == 0) return &table_[at];
  return nullptr;
}

// An empty slot for the text: one of its ways; else, in a table that may
// grow, one of its ways in the table grown; else its first slot, emptied.
NameCache::Slot& NameCache::slotFor(std::uint32_t space, std::string_view text) {
  while (true) {
    if (Slot* empty = emptySlotFor(space, text)) return *empty;
    if (slots_ == most_) break;
    grow();
  }
  --entries_;
  return table_[home(space, text)];
}

void NameCache::grow() {
  const std::size_t oldSlots = std::exchange(slots_, std::min(slots_ * 2, most_));
  std::unique_ptr<Slot[]> old = std::exchange(table_, std::unique_ptr<Slot[]>(new Slot[slots_]));
  ways_ = std::min(kWays, slots_);
  entries_ = 0;
  for (std::size_t i = 0; i < oldSlots; ++i) {
    Slot& from = old[i];
    if (from.length == 0) continue;
    // Rarely, four names that shared no ways before share them now: the
    // newest loses its place, as a full table's would.
    if (Slot* to = emptySlotFor(from.space, std::string_view(from.text, from.length))) {
      *to = std::move(from);
      ++entries_;
    }
  }
}

void NameCache::remember(std::uint32_t space, std::string_view text, Lookup result, std::size_t category,
                         const BVNamedUnit& from, const BVNamedUnit& to, std::string_view note,
                         std::string_view reason) {
  if (text.empty() || text.size() > kLongest) return;
  if (2 * (entries_ + 1) > slots_ && slots_ < most_) grow();
  Slot& slot = slotFor(space, text);
  slot.space = space;
  slot.length = static_cast<std::uint8_t>(text.size());
  std::memcpy(slot.text, text.data(), text.size());
  slot.entry.result = result;
  slot.entry.category = static_cast<std::uint16_t>(category);
  slot.entry.from = from;
  slot.entry.to = to;
  slot.entry.note.assign(note);  // each keeps the slot's storage when it fits
  slot.entry.reason.assign(reason);
  ++entries_;
}

}  // namespace borvale::cli
