#include "cli/arguments.h"

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVQuoted.h"

namespace borvale::cli {
namespace {

bool isOption(std::string_view arg) noexcept {
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9'));
}

bool setNotation(Notation notation, Arguments& parsed, std::string& reason) {
  if (parsed.format.notation != Notation::automatic && parsed.format.notation != notation) {
    reason = "--plain and --scientific ask for different notations; give one";
    return false;
  }
  parsed.format.notation = notation;
  return true;
}

}  // namespace

bool parseDigits(std::string_view text, int& digits, std::string& reason) {
  int value = 0;
  bool plain = !text.empty() && text.size() <= 2 && text[0] != '0';
  for (std::size_t i = 0; plain && i < text.size(); ++i) {  // at most two digits: no overflow
    plain = text[i] >= '0' && text[i] <= '9';
    value = value * 10 + (text[i] - '0');
  }
  if (plain && value >= 1 && value <= BVDecimalNumber::kPrecision) {
    digits = value;
    return true;
  }
  reason = "--digits takes a number of significant digits from 1 to 38, not ";
  appendQuoted(reason, text);
  reason += " (give 1 to 38, e.g. --digits 6)";
  return false;
}

bool parseArguments(std::span<const std::string_view> args, Arguments& parsed, std::string& reason) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!options || !isOption(arg)) {
      parsed.operands.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (arg == "--batch") {
      parsed.batch = true;
    } else if (arg == "--plain" || arg == "--scientific") {
      if (!setNotation(arg == "--plain" ? Notation::plain : Notation::scientific, parsed, reason)) return false;
    } else if (arg == "--digits" || arg.starts_with("--digits=")) {
      if (arg == "--digits" && i + 1 == args.size()) {
        reason = "--digits needs a number of significant digits, e.g. --digits 6";
        return false;
      }
      if (!parseDigits(arg == "--digits" ? args[++i] : arg.substr(9), parsed.format.digits, reason)) return false;
    } else {
      reason = "unknown option ";
      appendQuoted(reason, arg);
      reason += "; options are --digits N, --scientific, --plain, --batch, --help and --version "
                "(currency's own follow the word currency: borvale currency --help)";
      return false;
    }
  }
  return true;
}

std::optional<std::size_t> firstOperand(std::span<const std::string_view> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") return i + 1 < args.size() ? std::optional(i + 1) : std::nullopt;
    if (args[i] == "--digits") {
      ++i;  // its value
    } else if (!isOption(args[i])) {
      return i;
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> without(std::span<const std::string_view> args, std::size_t skip) {
  std::vector<std::string_view> rest(args.begin(), args.end());
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(skip));
  return rest;
}

}  // namespace borvale::cli
