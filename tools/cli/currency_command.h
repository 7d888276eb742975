// `borvale currency …`: the currency category has a command of its own,
// since it downloads exchange rates before it can convert.
//
//   borvale currency 10 USD EUR   ->  runCurrencyCommand({"10", "USD", "EUR"}, stdout, stderr)
//
// `args` are the arguments after the category name. Returns the exit code:
// 0 on success, 1 when the conversion could not be done, 2 for bad arguments;
// messages are one line on `err`, the result a line on `out`.
#pragma once

#include <cstdio>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace borvale::cli {

int runCurrencyCommand(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);

// For a currency line of `borvale --batch`: waits for the rates, then true
// when both units have a usable rate; otherwise false and `reason` names the
// currency without one, so that no amount is printed that was never converted.
bool currencyRatesFor(std::uint64_t from, std::uint64_t to, std::string& reason);

}  // namespace borvale::cli
