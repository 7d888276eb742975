#include "cli/currency_command.h"

namespace borvale::cli {

// This build has no currency conversion; the tool says so plainly.
int runCurrencyCommand(std::span<const std::string_view> /*args*/, std::FILE* /*out*/, std::FILE* err) {
  std::fputs("borvale: currency conversion is not available in this build\n", err);
  return 1;
}

}  // namespace borvale::cli
