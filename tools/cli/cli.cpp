#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "borvale/BVCategories.h"
#include "cli/batch.h"
#include "cli/convert.h"
#include "cli/currency_command.h"
#include "cli/help.h"
#include "cli/listing.h"
#include "cli/output_buffer.h"

namespace borvale::cli {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int usageError(std::FILE* err, std::string_view message) {
  std::fprintf(err, "borvale: %.*s\n", static_cast<int>(message.size()), message.data());
  return kUsage;
}

// The exit code, after making sure what was printed reached `out`.
int finish(int code, const Streams& streams) {
  if (std::fflush(streams.out) != 0 || std::ferror(streams.out)) {
    std::fprintf(streams.err, "borvale: cannot write the output: %s\n", std::strerror(errno));
    return kFailed;
  }
  return code;
}

int runList(std::span<const std::string_view> args, const Streams& streams) {
  if (args.empty()) {
    listCategories(streams.out);
  } else if (args.size() == 1 && args[0] == "--markdown") {
    writeMarkdown(streams.out);
  } else if (args.size() == 1) {
    std::string reason;
    const BVCategory* category = findCategory(args[0], reason);
    if (category == nullptr) return usageError(streams.err, reason);
    listUnits(category->catalog(), streams.out);
  } else {
    return usageError(streams.err, "list takes one category or --markdown; usage: borvale list [<category> | --markdown]");
  }
  return finish(0, streams);
}

int runConversion(std::span<const std::string_view> args, const Streams& streams) {
  if (args.size() != 4) {
    std::string message = args.size() < 4 ? "missing arguments: " : "too many arguments: ";
    message += "expected <category> <amount> <from> <to>, got ";
    message += std::to_string(args.size());
    message += "; e.g. borvale length 1 mile kilometre (borvale --help for more)";
    return usageError(streams.err, message);
  }
  std::string reason;
  const BVCategory* category = findCategory(args[0], reason);
  if (category == nullptr) return usageError(streams.err, reason);
  BVDecimalNumber amount;
  if (!parseAmount(args[1], amount, reason)) return usageError(streams.err, reason);
  std::uint64_t from = 0, to = 0;
  if (!resolveUnit(category->catalog(), args[2], from, reason) || !resolveUnit(category->catalog(), args[3], to, reason))
    return usageError(streams.err, reason);

  OutputBuffer text;
  if (!convertAndWrite(*category->makeConverter(), amount, from, to, text, reason)) {
    std::fprintf(streams.err, "borvale: %s\n", reason.c_str());
    return kFailed;
  }
  text.append('\n');
  std::fwrite(text.view().data(), 1, text.view().size(), streams.out);
  return finish(0, streams);
}

}  // namespace

int run(std::span<const std::string_view> args, const Streams& streams) {
  if (args.empty())
    return usageError(streams.err,
                      "missing arguments; usage: borvale <category> <amount> <from> <to>, e.g. borvale length 1 mile "
                      "kilometre (borvale --help for more)");
  const std::string_view first = args[0];
  if (first == "--help" || first == "-h") {
    std::fwrite(kHelpText.data(), 1, kHelpText.size(), streams.out);
    return finish(0, streams);
  }
  if (first == "--version") {
    std::fwrite(kVersionText.data(), 1, kVersionText.size(), streams.out);
    return finish(0, streams);
  }
  if (first == "--batch") {
    if (args.size() > 1) return usageError(streams.err, "--batch takes no arguments; it reads lines from standard input");
    std::fflush(streams.out);
    return runBatch(streams.inputFd, streams.outputFd, streams.err);
  }
  if (first == "list") return runList(args.subspan(1), streams);
  if (first.size() > 1 && first[0] == '-') {
    std::string message = "unknown option ";
    appendQuoted(message, first);
    message += "; options are --batch, --help and --version";
    return usageError(streams.err, message);
  }
  if (isCurrencyCategory(first)) return finish(runCurrencyCommand(args.subspan(1), streams.out, streams.err), streams);
  return runConversion(args, streams);
}

int main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args, Streams{});
}

}  // namespace borvale::cli
