// `borvale currency …`: the currency category has a command of its own,
// since it needs exchange rates before it can convert.
//
//   borvale currency 10 USD EUR   ->  runCurrencyCommand({"10", "USD", "EUR"}, stdout, stderr)
//
// `args` are the arguments after the category name. Returns the exit code:
// 0 on success, 1 when the conversion could not be done, 2 for bad arguments;
// messages are lines on `err`, the result a line on `out`. It never throws.
//
// Rates come as the library's rate sources give them (BVCurrencyRateSources.h):
// a download; when that fails, the rates kept from the last one; when there
// are none, the report shipped with borvale, always with a warning naming
// its date. This file holds no cache or fallback of its own. A result is money as
// people write it: rounded to the target currency's minor unit, half-even
// (11.66 USD, 1235 JPY, 1.234 KWD), unless --digits N or --exact says otherwise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "borvale/BVDecimalNumber.h"
#include "cli/output_buffer.h"

namespace borvale::cli {

int runCurrencyCommand(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);

// The currency lines of one `borvale --batch` run: the rates are obtained at
// the first such line, as the command obtains them (warnings go to `err`,
// which may be null), and serve every line after it.
class BatchCurrency {
 public:
  explicit BatchCurrency(std::FILE* err) : err_(err) {}

  // Appends the amount in the target currency, as the command prints it; or
  // false with `reason` saying why not (no rates at all, or none for one of
  // the two currencies).
  bool convert(const BVDecimalNumber& amount, std::uint64_t from, std::uint64_t to, OutputBuffer& out,
               std::string& reason);

 private:
  std::FILE* err_;
  bool obtained_ = false;
  std::string failure_;  // why there are no rates; empty when there are
};

}  // namespace borvale::cli
