// NameCache: what the batch mode's names resolved to before, good or bad, so
// that a name repeated line after line is resolved once. Batch input repeats
// a handful of category and unit names; a bad name repeated pays once too.
//
//   NameCache cache;
//   const std::uint32_t space = NameCache::unitSpace(lengthIndex);
//   if (const NameCache::Entry* hit = cache.find(space, "mile")) use(*hit);
//   else cache.remember(space, "mile", Lookup::found, lengthIndex, mile, {}, "", "");
//
// An entry is keyed by a space, a small number that says what kind of lookup
// the text was (a category name, a unit name within category n, a pair of
// unit names), and the text; nothing in the key is an address, so where an
// entry goes is the same from run to run. An entry holds its answer by value:
// the category as an index into BVCategories(), the units, the reason of a
// failure. A pointer find() returns is valid until the next remember(), which
// may overwrite any entry: callers copy what they need out before resolving
// anything else.
//
// An entry may sit in any of four slots from its hash on (fewer when there
// are fewer slots), so that two names that hash alike do not evict each other
// line after line. The table starts small and doubles whenever it is half
// full, or when a name's four slots are taken, up to its most slots, so that
// a batch of a few names stays in the processor's cache and one of thousands
// still finds them again; memory stays bounded however long the input. When
// a full-grown table has a name's four slots taken, the newer entry replaces
// the one in its first slot. Texts longer than kLongest bytes are not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "borvale/BVUnitNames.h"
#include "cli/lookup.h"

namespace borvale::cli {

class NameCache {
 public:
  static constexpr std::size_t kFirstSlots = 1024;
  static constexpr std::size_t kMostSlots = 16384;  // about 2.6 MB
  static constexpr std::size_t kLongest = 64;
  static constexpr std::size_t kWays = 4;

  // The spaces: category names, pairs of unit names ("mile km", keyed with a
  // space between the two, which no field holds), unit names of category n.
  static constexpr std::uint32_t kCategories = 0;
  static constexpr std::uint32_t kPairs = 1;
  static constexpr std::uint32_t unitSpace(std::size_t category) noexcept {
    return 2 + static_cast<std::uint32_t>(category);
  }

  struct Entry {
    Lookup result = Lookup::unknown;
    std::uint16_t category = 0;  // index into BVCategories(), when found
    BVNamedUnit from, to;        // a unit name's unit is `from`
    std::string note;            // the defaults taken, when found
    std::string reason;          // when not found
  };

  // At most `mostSlots` slots (one at least), kFirstSlots or fewer at first.
  explicit NameCache(std::size_t mostSlots = kMostSlots);
  ~NameCache();
  NameCache(const NameCache&) = delete;
  NameCache& operator=(const NameCache&) = delete;

  // The entry for `text` in `space`, or nullptr.
  const Entry* find(std::uint32_t space, std::string_view text) const noexcept;

  // Keeps an answer; does nothing for an empty text or one longer than
  // kLongest. Invalidates every pointer find() returned.
  void remember(std::uint32_t space, std::string_view text, Lookup result, std::size_t category, const BVNamedUnit& from,
                const BVNamedUnit& to, std::string_view note, std::string_view reason);

  std::size_t slots() const noexcept { return slots_; }
  std::size_t entries() const noexcept { return entries_; }

 private:
  struct Slot;
  std::size_t home(std::uint32_t space, std::string_view text) const noexcept;
  Slot* emptySlotFor(std::uint32_t space, std::string_view text) noexcept;
  Slot& slotFor(std::uint32_t space, std::string_view text);
  void grow();

  std::size_t most_;
  std::size_t slots_;
  std::size_t ways_;
  std::size_t entries_ = 0;
  std::unique_ptr<Slot[]> table_;
};

}  // namespace borvale::cli
