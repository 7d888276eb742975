// Where the tests find the report fixtures, the source tree, the
// command-line tool and Python.
#pragma once

#include <string>
#include <string_view>

namespace borvale::testing {

std::string fixturePath(std::string_view name);  // tests/fixtures/<name>
std::string sourcePath(std::string_view relative);
std::string toolPath();    // the built borvale tool, or empty when not built
std::string pythonPath();  // a python3 with the decimal module

}  // namespace borvale::testing
