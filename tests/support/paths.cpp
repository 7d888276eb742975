#include "support/paths.h"

namespace borvale::testing {

std::string fixturePath(std::string_view name) { return std::string(BORVALE_FIXTURES_DIR) + "/" + std::string(name); }

std::string sourcePath(std::string_view relative) {
  return std::string(BORVALE_SOURCE_DIR) + "/" + std::string(relative);
}

std::string toolPath() { return BORVALE_TOOL_PATH; }

std::string pythonPath() { return BORVALE_PYTHON; }

}  // namespace borvale::testing
