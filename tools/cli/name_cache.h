// NameCache: what the batch mode's names resolved to before, good or bad, so
// that a name repeated line after line is resolved once. Batch input repeats
// a handful of category and unit names; a bad name repeated pays once too.
//
//   NameCache cache(1024);
//   const std::uint32_t space = NameCache::unitSpace(lengthIndex);
//   if (const NameCache::Entry* hit = cache.find(space, "mile")) use(*hit);
//   else cache.remember(space, "mile", found, lengthIndex, mile, {}, "");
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
// The table has a fixed number of slots; an entry may sit in any of four
// slots from its hash on (fewer when there are fewer slots), so that two
// names that hash alike do not evict each other line after line. When those
// are all taken, the newer entry replaces the one in its first slot. Texts
// longer than kLongest bytes are not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "borvale/BVUnitNames.h"

namespace borvale::cli {

class NameCache {
 public:
  static constexpr std::size_t kDefaultSlots = 1024;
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
    bool found = false;
    std::uint16_t category = 0;  // index into BVCategories(), when found
    BVNamedUnit from, to;        // a unit name's unit is `from`
    std::string reason;          // when not found
  };

  // `slots` of at least one.
  explicit NameCache(std::size_t slots = kDefaultSlots);
  ~NameCache();
  NameCache(const NameCache&) = delete;
  NameCache& operator=(const NameCache&) = delete;

  // The entry for `text` in `space`, or nullptr.
  const Entry* find(std::uint32_t space, std::string_view text) const noexcept;

  // Keeps an answer; does nothing for an empty text or one longer than
  // kLongest. Invalidates every pointer find() returned.
  void remember(std::uint32_t space, std::string_view text, bool found, std::size_t category, const BVNamedUnit& from,
                const BVNamedUnit& to, std::string_view reason);

  std::size_t slots() const noexcept { return slots_; }

 private:
  struct Slot;
  std::size_t home(std::uint32_t space, std::string_view text) const noexcept;

  std::size_t slots_;
  std::size_t ways_;
  std::unique_ptr<Slot[]> table_;
};

}  // namespace borvale::cli
