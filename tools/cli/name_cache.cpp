#include "cli/name_cache.h"

#include <algorithm>
#include <cstring>

namespace borvale::cli {

struct NameCache::Slot {
  std::uint32_t space = 0;
  std::uint8_t length = 0;  // 0: empty
  char text[kLongest];
  Entry entry;
};
static_assert(NameCache::kLongest <= 255, "a slot's length is a byte");

NameCache::NameCache(std::size_t slots)
    : slots_(std::max<std::size_t>(slots, 1)), ways_(std::min(kWays, slots_)), table_(new Slot[slots_]) {}
NameCache::~NameCache() = default;

// A multiplicative hash over eight bytes at a time; its high half, scaled to
// the table, is the first slot.
std::size_t NameCache::home(std::uint32_t space, std::string_view text) const noexcept {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = (static_cast<std::uint64_t>(space) << 8 | text.size()) * kMultiplier;
  const char* p = text.data();
  for (std::size_t left = text.size(); left > 0;) {
    std::uint64_t word = 0;
    const std::size_t n = std::min<std::size_t>(left, 8);
    std::memcpy(&word, p, n);
    h = (h ^ word) * kMultiplier;
    h ^= h >> 32;
    p += n;
    left -= n;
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

void NameCache::remember(std::uint32_t space, std::string_view text, bool found, std::size_t category,
                         const BVNamedUnit& from, const BVNamedUnit& to, std::string_view reason) {
  if (text.empty() || text.size() > kLongest) return;
  const std::size_t first = home(space, text);
  Slot* slot = &table_[first];
  std::size_t at = first;
  for (std::size_t way = 0; way < ways_; ++way, at = at + 1 == slots_ ? 0 : at + 1) {
    if (table_[at].length == 0) {
      slot = &table_[at];
      break;
    }
  }
  slot->space = space;
  slot->length = static_cast<std::uint8_t>(text.size());
  std::memcpy(slot->text, text.data(), text.size());
  slot->entry.found = found;
  slot->entry.category = static_cast<std::uint16_t>(category);
  slot->entry.from = from;
  slot->entry.to = to;
  slot->entry.reason.assign(reason);  // keeps the slot's storage when it fits
}

}  // namespace borvale::cli
