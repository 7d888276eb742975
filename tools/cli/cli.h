// The borvale command-line tool, as a function the program's main() calls.
//
//   borvale length 1 mile kilometre     ->  "1.609344\n", exit 0
//   borvale list                        ->  the categories
//   borvale --batch < requests.txt      ->  one answer per line
//
// Exit codes: 0 success; 1 a conversion failed (a result outside the decimal
// range), a batch line failed, currency is unavailable, or input/output
// failed; 2 the command line was wrong (unknown category or unit, an amount
// that is not a number, missing or extra arguments). Every message is one
// line on `err`, beginning "borvale: ".
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace borvale::cli {

struct Streams {
  int inputFd = 0;   // --batch reads it with read(2)
  int outputFd = 1;  // --batch writes it with write(2)
  std::FILE* out = stdout;  // everything else
  std::FILE* err = stderr;
};

// `args` without the program name.
int run(std::span<const std::string_view> args, const Streams& streams);

// Adapts main()'s arguments.
int main(int argc, char** argv);

}  // namespace borvale::cli
