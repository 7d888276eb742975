// The command line's options and operands. Options may stand before, between
// or after the operands; "--" ends them, so that what follows is an operand
// even when it begins with a hyphen. An argument that begins with a hyphen
// and a digit or point ("-5", "-.5") is a negative amount, never an option.
// What users type often has a short form: -d N (or -dN) for --digits N, -s
// --scientific, -p --plain, -u --units, -b --batch, -l --list, -h --help.
//
//   borvale 1 mile km --digits 3     ->  operands {1, mile, km}, 3 digits
//   borvale -s length 1 m ft         ->  scientific notation
//   borvale -- -40 °C °F
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert.h"

namespace borvale::cli {

struct Arguments {
  bool help = false;
  bool version = false;
  bool batch = false;
  bool strict = false;  // refuse customary defaults and reciprocal conversions
  ResultFormat format;
  std::vector<std::string_view> operands;
};

// The value of --digits, for the tool and its currency command: 1 to 38
// significant digits, written plainly ("6", not "06" or "+6").
bool parseDigits(std::string_view text, int& digits, std::string& reason);

// False, with `reason`, for an unknown option, a missing or bad option value,
// or options that contradict each other.
bool parseArguments(std::span<const std::string_view> args, Arguments& parsed, std::string& reason);

// Where the first operand stands, if there is one: the command words (list,
// currency) take every other argument as theirs.
std::optional<std::size_t> firstOperand(std::span<const std::string_view> args);

// Where --list or -l stands, if it does before "--": the list command by an
// option's name, which takes every other argument as its own too.
std::optional<std::size_t> listOption(std::span<const std::string_view> args);

// `args` without the one at `skip`.
std::vector<std::string_view> without(std::span<const std::string_view> args, std::size_t skip);

}  // namespace borvale::cli
