#include "currency/BVCurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

#include "core/internal/BVLogWriter.h"

namespace borvale::inline v1::internal {
namespace {

// Debian and most distributions name libcurl by its soname; some builds
// carry only the GnuTLS flavour, which has the same interface.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

template <typename Function>
bool bind(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr && missing.empty()) missing = name;
  return function != nullptr;
}

struct Loaded {
  std::optional<BVCurlLibrary> curl;
  std::string problem;
};

Loaded loadOnce() {
  Loaded loaded;
  void* library = nullptr;
  std::string tried;
  for (const char* name : kLibraryNames) {
    library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) break;
    if (!tried.empty()) tried += "; ";
    const char* error = ::dlerror();
    tried += error != nullptr ? error : name;
  }
  if (library == nullptr) {
    loaded.problem = "libcurl could not be loaded, so nothing can be downloaded: " + tried;
    return loaded;
  }
  BVCurlLibrary curl;
  std::string missing;
  decltype(&::curl_global_init) globalInit = nullptr;
  decltype(&::curl_version_info) versionInfo = nullptr;
  bind(library, "curl_global_init", globalInit, missing);
  bind(library, "curl_version_info", versionInfo, missing);
  bind(library, "curl_easy_init", curl.easy_init, missing);
  bind(library, "curl_easy_setopt", curl.easy_setopt, missing);
  bind(library, "curl_easy_perform", curl.easy_perform, missing);
  bind(library, "curl_easy_getinfo", curl.easy_getinfo, missing);
  bind(library, "curl_easy_strerror", curl.easy_strerror, missing);
  bind(library, "curl_easy_cleanup", curl.easy_cleanup, missing);
  if (!missing.empty()) {
    loaded.problem = "the libcurl loaded lacks " + missing + ", so nothing can be downloaded";
    return loaded;  // the library stays loaded; it is never unloaded anyway
  }
  if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    loaded.problem = std::string("libcurl could not be set up: ") + curl.easy_strerror(code);
    return loaded;
  }
  const curl_version_info_data* info = versionInfo(CURLVERSION_NOW);
  curl.versionNumber = info != nullptr ? info->version_num : 0;
  if (info == nullptr || !(info->features & CURL_VERSION_ASYNCHDNS))
    internal::writeLogLine("libcurl resolves host names synchronously: download time-outs do not cover name lookup");
  loaded.curl = curl;
  return loaded;
}

}  // namespace

const BVCurlLibrary* BVCurlLibrary::load(std::string& problem) {
  // curl_global_init is not thread-safe in every libcurl; call_once keeps
  // this process's own calls apart.
  // Never destroyed: detached download threads may still use it at exit.
  static std::once_flag once;
  static Loaded* loaded = nullptr;
  std::call_once(once, [] { loaded = new Loaded(loadOnce()); });
  if (!loaded->curl) problem = loaded->problem;
  return loaded->curl ? &*loaded->curl : nullptr;
}

}  // namespace borvale::internal
