// Fuzzes the decimal text parser. For any bytes read as text:
// - parse() never crashes and never throws (it is noexcept);
// - decimalNumberWithString() agrees with parse() and throws only the
//   documented argument, overflow and underflow errors;
// - parse(text) agrees with both, and a failure names a place in the text:
//   a character no number has there, or the end for text that ends too soon;
//   reading the same bytes from a stream agrees too when the stream takes
//   them all;
// - a parsed value prints with stringValue() as text that parses back to an
//   equal value with the same hash, and printing that value gives the same
//   text again.
// Any other outcome stops the run with __builtin_trap().
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "borvale/BVDecimalNumber.h"

using borvale::BVDecimalNumber;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  BVDecimalNumber value;
  const bool parsed = BVDecimalNumber::parse(text, value);

  bool thrown = false;
  try {
    const BVDecimalNumber again = BVDecimalNumber::decimalNumberWithString(text);
    if (!parsed || !(again == value)) __builtin_trap();
  } catch (const borvale::BVDecimalArgumentError&) {
    thrown = true;
  } catch (const borvale::BVDecimalOverflowError&) {
    thrown = true;
  } catch (const borvale::BVDecimalUnderflowError&) {
    thrown = true;
  }
  if (parsed == thrown) __builtin_trap();

  const borvale::BVDecimalParseResult result = BVDecimalNumber::parse(text);
  if (static_cast<bool>(result) != parsed || (parsed && !(result.value == value))) __builtin_trap();
  if (result.position > text.size()) __builtin_trap();
  using Error = borvale::BVDecimalParseError;
  if ((result.error == Error::unexpectedCharacter) != (!parsed && result.position < text.size() &&
                                                       result.error != Error::noExponentDigits))
    __builtin_trap();
  if (!parsed && result.message(text).rfind("not a decimal number: ", 0) != 0) __builtin_trap();

  // A stream reads the longest number at the start; when that is the whole
  // text, it agrees with parse().
  std::istringstream in{std::string(text)};
  in >> std::noskipws;
  BVDecimalNumber streamed = 7;
  in >> streamed;
  if (in.eof() && !in.fail() && (!parsed || !(streamed == value))) __builtin_trap();
  if (in.fail() && !(streamed == BVDecimalNumber(7))) __builtin_trap();

  if (!parsed) return 0;

  const std::string printed = value.stringValue();
  if (printed.size() > BVDecimalNumber::kMaxStringLength) __builtin_trap();
  BVDecimalNumber reparsed;
  if (!BVDecimalNumber::parse(printed, reparsed)) __builtin_trap();
  if (!(reparsed == value) || reparsed.hash() != value.hash()) __builtin_trap();
  if (reparsed.stringValue() != printed) __builtin_trap();

  // The allocation-free writer gives the same text.
  char buffer[BVDecimalNumber::kMaxStringLength];
  char* end = value.toChars(buffer, buffer + sizeof buffer);
  if (end == nullptr || std::string_view(buffer, static_cast<std::size_t>(end - buffer)) != printed) {
    __builtin_trap();
  }
  return 0;
}
