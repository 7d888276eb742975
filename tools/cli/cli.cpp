#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/convert.h"
#include "cli/currency_command.h"
#include "cli/help.h"
#include "cli/listing.h"
#include "cli/output_buffer.h"
#include "cli/question.h"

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
    if (category != nullptr)
      listUnits(*category, streams.out);
    else if (!listQuantity(args[0], streams.out))
      return usageError(streams.err, reason);
  } else {
    return usageError(streams.err, "list takes one category, one quantity or --markdown; usage: borvale list [<category> | <quantity> | --markdown]");
  }
  return finish(0, streams);
}

// Each note on standard error, as a message, once: a name written twice
// ("volume 1 gal gal") takes its default twice.
template <class Notes>
void sayNotes(const Notes& notes, const Streams& streams) {
  for (auto it = std::begin(notes); it != std::end(notes); ++it) {
    if (std::find(std::begin(notes), it, *it) != it) continue;
    const std::string_view note = *it;
    std::fprintf(streams.err, "borvale: %.*s\n", static_cast<int>(note.size()), note.data());
  }
}

// The lines of `notes`, as appendNote joined them, each once.
void sayNoteLines(std::string_view notes, const Streams& streams) {
  std::vector<std::string_view> lines;
  forEachNote(notes, [&](std::string_view note) { lines.push_back(note); });
  sayNotes(lines, streams);
}

// borvale dimension 'kWh/100 km': what the expression measures, and one of
// it in the coherent SI unit of that dimension, exactly and as a decimal.
int runDimension(std::span<const std::string_view> args, const Streams& streams) {
  if (args.size() != 1)
    return usageError(streams.err, "dimension takes one unit expression; usage: borvale dimension <unit>, e.g. "
                                   "borvale dimension 'kWh/100 km'");
  const BVUnitParse parsed = parseUnit(args[0]);
  sayNotes(parsed.notes, streams);
  if (!parsed) return usageError(streams.err, parsed.reason);
  const BVUnitExpression& unit = parsed.unit;
  const std::string exact = unit.exactFactor(), decimal = unit.factor().stringValue();
  std::fprintf(streams.out, "%s\nfactor to SI: %s", unit.dimension().words().c_str(), exact.c_str());
  if (exact != decimal) std::fprintf(streams.out, " (%s)", decimal.c_str());
  std::fputs(unit.isTemperature() ? ", a temperature scale with its offset\n" : "\n", streams.out);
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

// A question the tables do not answer, handed whole to the library's reader.
int runQuestion(std::span<const std::string_view> operands, RequestStatus tables, const std::string& tablesReason,
                const Arguments& parsed, const Streams& streams) {
  const BVAnswer answered = answer(operands, BVConversionOptions{.strict = parsed.strict}, partDigits(parsed.format));
  sayNotes(answered.notes, streams);
  std::string reason;
  if (answered) {
    OutputBuffer text;
    if (writeAnswer(answered, parsed.format, text, reason)) {
      text.append('\n');
      std::fwrite(text.view().data(), 1, text.view().size(), streams.out);
      return finish(0, streams);
    }
    std::fprintf(streams.err, "borvale: %s\n", reason.c_str());
    return kFailed;
  }
  if (conversionFailed(answered.status)) {
    std::fprintf(streams.err, "borvale: %s\n", answered.reason.c_str());
    return kFailed;
  }
  if (readerReasonStands(tables, answered.status, operands.size())) return usageError(streams.err, answered.reason);
  return usageError(streams.err, tables == RequestStatus::badCount ? countMessage(operands) : tablesReason);
}

int runConversion(std::span<const std::string_view> args, const Arguments& parsed, const Streams& streams) {
  const std::span<const std::string_view> operands = parsed.operands;
  if (operands.empty())
    return usageError(streams.err,
                      "missing arguments; usage: borvale <category> <amount> <from> <to> or borvale <amount> <from> "
                      "<to>, e.g. borvale 1 mile km (borvale --help for more)");
  ConversionRequest request;
  std::string reason;
  const DirectNames names{parsed.strict ? BVNameDefaults::strict : BVNameDefaults::customary};
  const RequestStatus status = readRequest(operands, names, request, reason);
  if (status != RequestStatus::ready && (unitIsIndex(operands) || !forReader(status, request, parsed.strict)))
    return usageError(streams.err, status == RequestStatus::badCount ? countMessage(operands) : reason);
  if (status != RequestStatus::ready) return runQuestion(operands, status, reason, parsed, streams);
  // Inferred currency: its command converts, with the rates it obtains.
  if (isCurrency(*request.category)) return finish(runCurrencyCommand(args, streams.out, streams.err), streams);
  sayNoteLines(request.note, streams);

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
    if (args[*at] == "dimension") return runDimension(without(args, *at), streams);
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
    return runBatch(streams.inputFd, streams.outputFd, streams.err, parsed.format, parsed.strict);
  }
  return runConversion(args, parsed, streams);
}

int main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args, Streams{});
}

}  // namespace borvale::cli
