#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "borvale/BVCurrencyRateSources.h"

namespace borvale::inline v1 {
namespace {

bool holdsShippedReport(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "exchange-rates.tsv", error);
}

// `relative` (the data folder as seen from an install folder) taken from
// the folder of `file`.
std::filesystem::path besideFile(const std::filesystem::path& file, const char* relative) {
  return (file.parent_path() / relative).lexically_normal();
}

}  // namespace

std::string BVDataDirectory() {
  // The places an install puts the data folder, relative to the library's
  // file or the program's, so that a prefix stays right when it is moved or
  // installed with `cmake --install --prefix`; never from the environment.
#ifdef BORVALE_SHARED_LIBRARY
  Dl_info self{};
  if (::dladdr(reinterpret_cast<void*>(&BVDataDirectory), &self) != 0 && self.dli_fname != nullptr) {
    std::error_code error;
    const auto library = std::filesystem::weakly_canonical(self.dli_fname, error);
    if (!error && holdsShippedReport(besideFile(library, BORVALE_DATA_FROM_LIBDIR)))
      return besideFile(library, BORVALE_DATA_FROM_LIBDIR).string();
  }
#endif
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && holdsShippedReport(besideFile(program, BORVALE_DATA_FROM_BINDIR)))
    return besideFile(program, BORVALE_DATA_FROM_BINDIR).string();
  return BORVALE_INSTALLED_DATA_DIR;
}

}  // namespace borvale
