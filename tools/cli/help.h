// The texts of `borvale --help` and `borvale --version`.
#pragma once

#include <string_view>

namespace borvale::cli {

extern const std::string_view kHelpText;
extern const std::string_view kVersionText;  // "borvale 1.1.0\n"

}  // namespace borvale::cli
