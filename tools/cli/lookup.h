// How the tool's lookup of a unit name ended.
#pragma once

#include <cstdint>

namespace borvale::cli {

enum class Lookup : std::uint8_t {
  found,
  unknown,  // no unit has the name: it may be a unit expression, which the library's reader reads
  refused,  // ambiguous, of another category, an index not listed: the reason says so
};

}  // namespace borvale::cli
