// Fuzzes the batch mode's line converter with arbitrary lines. The input is
// split at line feeds, as the batch reader does, and every line goes through
// one LineConverter that lives for the whole run, with a small cache of
// names, so that remembered answers, good and bad, and their eviction are
// exercised too. For every line:
// - no crash, no exception escapes;
// - exactly one answer line comes out, ending in a line feed;
// - a failed line answers "error: <reason>".
// Currency lines must not reach the internet: the exchange-rate address is
// pointed at a closed local port before anything else runs, so the one
// download of the run fails fast, and the cache at a directory that does not
// exist; the lines then convert with the report shipped with the tool, when
// it is beside the build, or fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/batch.h"
#include "cli/output_buffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("BORVALE_EXCHANGE_RATES_URL", "http://127.0.0.1:1/", 1);
  setenv("XDG_CACHE_HOME", "/nonexistent/borvale-fuzz", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static borvale::cli::LineConverter converter({}, nullptr, 64);
  std::string_view input(reinterpret_cast<const char*>(data), size);

  while (!input.empty()) {
    const std::size_t feed = input.find('\n');
    const std::string_view line = input.substr(0, feed);
    input.remove_prefix(feed == std::string_view::npos ? input.size() : feed + 1);
    if (line.size() + 1 > borvale::cli::kMaxLineLength) continue;  // the reader rejects these itself

    borvale::cli::OutputBuffer out;
    const bool converted = converter.convertLine(line, out);
    const std::string_view answer = out.view();
    if (answer.empty() || answer.back() != '\n') __builtin_trap();
    if (answer.find('\n') != answer.size() - 1) __builtin_trap();
    if (!converted && !answer.starts_with("error: ")) __builtin_trap();
  }
  return 0;
}
