#include "cli/arguments.h"

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVQuoted.h"

namespace borvale::cli {
namespace {

bool isOption(std::string_view arg) noexcept {
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9'));
}

bool setNotation(Notation notation, Arguments& parsed, std::string& reason) {
  if (parsed.format.number.notation != Notation::automatic && parsed.format.number.notation != notation) {
    reason = "--plain and --scientific ask for different notations; give one";
    return false;
  }
  parsed.format.number.notation = notation;
  return true;
}

// An option that takes the next argument as its value: --digits and -d.
bool takesValue(std::string_view arg) noexcept { return arg == "--digits" || arg == "-d"; }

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
    } else if (arg == "--batch" || arg == "-b") {
      parsed.batch = true;
    } else if (arg == "--strict") {
      parsed.strict = true;
    } else if (arg == "--units" || arg == "-u") {
      parsed.format.withUnit = true;
    } else if (arg == "--plain" || arg == "-p" || arg == "--scientific" || arg == "-s") {
      const bool plain = arg == "--plain" || arg == "-p";
      if (!setNotation(plain ? Notation::plain : Notation::scientific, parsed, reason)) return false;
    } else if (takesValue(arg) || arg.starts_with("--digits=") || arg.starts_with("-d")) {
      if (takesValue(arg) && i + 1 == args.size()) {
        reason = std::string(arg) + " needs a number of significant digits, e.g. " + std::string(arg) + " 6";
        return false;
      }
      const std::string_view value = takesValue(arg) ? args[++i] : arg.substr(arg.starts_with("--") ? 9 : 2);
      if (!parseDigits(value, parsed.format.number.digits, reason)) return false;
    } else {
      reason = "unknown option ";
      appendQuoted(reason, arg);
      reason += "; options are --digits N (-d N), --scientific (-s), --plain (-p), --units (-u), --batch (-b), "
                "--list (-l), --help (-h) and --version (currency's own follow the word currency: borvale "
                "currency --help)";
      return false;
    }
  }
  return true;
}

std::optional<std::size_t> firstOperand(std::span<const std::string_view> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") return i + 1 < args.size() ? std::optional(i + 1) : std::nullopt;
    if (takesValue(args[i])) {
      ++i;  // its value
    } else if (!isOption(args[i])) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> listOption(std::span<const std::string_view> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") return std::nullopt;
    if (takesValue(args[i])) {
      ++i;
    } else if (args[i] == "--list" || args[i] == "-l") {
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
