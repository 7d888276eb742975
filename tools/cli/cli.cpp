#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/arguments.h"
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

// "missing arguments: expected <category> <amount> <from> <to>, got 3; e.g. …"
std::string countMessage(std::span<const std::string_view> operands) {
  const std::size_t expected = expectedOperands(operands);
  const bool missing = expected == 0 ? operands.size() < 3 : operands.size() < expected;
  std::string message = missing ? "missing arguments: expected " : "too many arguments: expected ";
  if (expected != 3) message += "<category> <amount> <from> <to>";
  if (expected == 0) message += " or ";
  if (expected != 4) message += "<amount> <from> <to>";
  message += ", got " + std::to_string(operands.size());
  message += "; e.g. borvale length 1 mile kilometre or borvale 1 mile km (borvale --help for more)";
  return message;
}

int runConversion(std::span<const std::string_view> args, const Arguments& parsed, const Streams& streams) {
  const std::span<const std::string_view> operands = parsed.operands;
  if (operands.empty())
    return usageError(streams.err,
                      "missing arguments; usage: borvale <category> <amount> <from> <to> or borvale <amount> <from> "
                      "<to>, e.g. borvale 1 mile km (borvale --help for more)");
  ConversionRequest request;
  std::string reason;
  const DirectNames names;
  switch (readRequest(operands, names, request, reason)) {
    case RequestStatus::badCount: return usageError(streams.err, countMessage(operands));
    case RequestStatus::bad: return usageError(streams.err, reason);
    case RequestStatus::ready: break;
  }
  // Inferred currency: its command converts, with the rates it obtains.
  if (isCurrency(*request.category)) return finish(runCurrencyCommand(args, streams.out, streams.err), streams);

  OutputBuffer text;
  if (!convertAndWrite(*request.category->makeConverter(), request, parsed.format, text, reason)) {
    std::fprintf(streams.err, "borvale: %s\n", reason.c_str());
    return kFailed;
  }
  text.append('\n');
  std::fwrite(text.view().data(), 1, text.view().size(), streams.out);
  return finish(0, streams);
}

}  // namespace

int run(std::span<const std::string_view> args, const Streams& streams) {
  // The command words take the other arguments as their own, options too.
  if (const auto at = listOption(args)) return runList(without(args, *at), streams);
  if (const auto at = firstOperand(args)) {
    if (args[*at] == "list") return runList(without(args, *at), streams);
    if (isCurrencyCategory(args[*at]))
      return finish(runCurrencyCommand(without(args, *at), streams.out, streams.err), streams);
  }
  Arguments parsed;
  std::string reason;
  if (!parseArguments(args, parsed, reason)) return usageError(streams.err, reason);
  if (parsed.help) {
    std::fwrite(kHelpText.data(), 1, kHelpText.size(), streams.out);
    return finish(0, streams);
  }
  if (parsed.version) {
    std::fwrite(kVersionText.data(), 1, kVersionText.size(), streams.out);
    return finish(0, streams);
  }
  if (parsed.batch) {
    if (!parsed.operands.empty())
      return usageError(streams.err, "--batch takes no operands; it reads lines from standard input");
    std::fflush(streams.out);
    return runBatch(streams.inputFd, streams.outputFd, streams.err, parsed.format);
  }
  return runConversion(args, parsed, streams);
}

int main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args, Streams{});
}

}  // namespace borvale::cli
