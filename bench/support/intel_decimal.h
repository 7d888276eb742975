// Intel's 128-bit decimal library, the reference the decimal type is measured
// against, with text conversions for setting up operands and checking results:
//
//   BID_UINT128 x = intelFromText("1609.344");
//   intelToText(x)   // "+1609344E-3"
#pragma once

#include <string>

// Debian builds libbidgcc000.a with arguments by value, the rounding mode
// and the status flags passed to every call (neither global).
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>  // must come first: it defines the parameter macros
#include <bid_functions.h>

namespace borvale::bench {

inline BID_UINT128 intelFromText(const char* text) {
  _IDEC_flags flags = 0;
  std::string copy(text);
  return bid128_from_string(copy.data(), BID_ROUNDING_TO_NEAREST, &flags);
}

inline std::string intelToText(BID_UINT128 x) {
  _IDEC_flags flags = 0;
  char buf[64];
  bid128_to_string(buf, x, &flags);
  return buf;
}

}  // namespace borvale::bench
