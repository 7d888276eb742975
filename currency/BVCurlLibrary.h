// libcurl, loaded when the first download starts instead of when the
// program starts: a program that never downloads (the tool converting a
// length) does not pay for mapping libcurl and the thirty-odd libraries it
// needs, which is most of a one-shot run's time.
//
//   std::string problem;
//   const internal::BVCurlLibrary* curl = internal::BVCurlLibrary::load(problem);
//   if (!curl) return transportError(problem);   // "libcurl could not be loaded: …"
//   CURL* handle = curl->easy_init();
//   curl->easy_setopt(handle, CURLOPT_URL, url);
//
// The first call loads it (libcurl.so.4, else libcurl-gnutls.so.4) and runs
// curl_global_init, once per process; it is never unloaded. The members have
// the types of libcurl's own functions, taken from its header.
#pragma once

#include <curl/curl.h>

#include <string>

namespace borvale::inline v1::internal {

struct BVCurlLibrary {
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  unsigned versionNumber = 0;  // of the library loaded: 0x075800 for 7.88.0

  // The library, loaded on the first call; nullptr with `problem` saying why
  // when it cannot be (then on every call).
  static const BVCurlLibrary* load(std::string& problem);
};

}  // namespace borvale::internal
