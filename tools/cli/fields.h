// Splitting a batch line into its fields: runs of bytes other than blanks
// (space, tab, carriage return), separated by runs of blanks.
//
//   std::string_view fields[4];
//   splitFields("\t area  1\tacre square-foot \r", fields, 4)  // 4: area, 1, acre, square-foot
//   splitFields("1 2 3 4 5", fields, 4)                         // 5; fields holds the first 4
//   splitFields("  ", fields, 4)                                // 0
//
// Every batch line passes through it, so it looks at sixteen bytes at a time
// where the processor can (SSE2), else eight in a 64-bit word: a mask with
// one bit per byte, whose runs of ones are the fields.
#pragma once

#include <cstddef>
#include <string_view>

namespace borvale::cli {

// Splits `line` into up to `max` fields and returns how many there are; it
// goes on counting past `max`, so that "too many" can be reported.
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t max) noexcept;

// The same, eight bytes at a time on any processor: what splitFields does
// without SSE2, here so that tests compare the two everywhere.
std::size_t splitFieldsByWords(std::string_view line, std::string_view* fields, std::size_t max) noexcept;

}  // namespace borvale::cli
