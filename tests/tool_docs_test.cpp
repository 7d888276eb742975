// What a terminal user reads beside the tool: the manual page, which must say
// what `borvale --help` says (the same options, the same examples, which
// print what they show), and the bash and zsh completions, which read their
// names from `borvale list`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "borvale/BVVersion.h"
#include "support/paths.h"
#include "support/subprocess.h"

namespace borvale {
namespace {

using testing::ProcessResult;
using testing::runProcess;
using testing::toolPath;

std::string readSource(const std::string& relative) {
  std::ifstream in(testing::sourcePath(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Roff as it reads: \- as -, \(aq as ', \(rs as \, font changes dropped.
std::string unroff(std::string text) {
  const std::pair<std::regex, const char*> escapes[] = {
      {std::regex(R"(\\-)"), "-"},   {std::regex(R"(\\\(aq)"), "'"}, {std::regex(R"(\\\(rs)"), "\\"},
      {std::regex(R"(\\f[BIRP])"), ""}, {std::regex(R"(\\\(dq)"), "\""}, {std::regex(R"(\\~)"), " "},
  };
  for (const auto& [escape, plain] : escapes) text = std::regex_replace(text, escape, plain);
  return text;
}

std::set<std::string> longOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex option("--[a-z][a-z-]*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

// "-d", "-s": a hyphen and one letter, standing alone as a word.
std::set<std::string> shortOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex option("(^|[\\s,(\\[|])(-[a-zA-Z])(?![\\w-])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[2].str());
  return options;
}

// The examples of --help: "  borvale 1 mile km      1.609344" gives
// {"borvale 1 mile km", "1.609344"}; an example without a result has "".
std::vector<std::pair<std::string, std::string>> helpExamples(const std::string& help) {
  std::vector<std::pair<std::string, std::string>> examples;
  std::istringstream lines(help.substr(help.find("\nexamples:\n") + 11));
  const std::regex example("  (.*?)(?: {2,}(\\S.*))?");
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, m, example)) examples.emplace_back(m[1], m[2]);
  return examples;
}

// The examples of the manual page: "$ command" lines, each with the line
// after it as its result unless that is another command.
std::vector<std::pair<std::string, std::string>> manualExamples(const std::string& manual) {
  std::vector<std::pair<std::string, std::string>> examples;
  const std::string section = manual.substr(manual.find(".SH EXAMPLES"));
  std::istringstream lines(unroff(section.substr(section.find(".EX\n") + 4, section.find(".EE") - section.find(".EX\n") - 4)));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("$ "))
      examples.emplace_back(line.substr(2), "");
    else if (!examples.empty())
      examples.back().second = line;
  }
  return examples;
}

class ToolDocsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (toolPath().empty()) GTEST_SKIP() << "the borvale tool is not built";
    help = runProcess({toolPath(), "--help"}).out;
    manual = readSource("tools/doc/borvale.1");
    ASSERT_FALSE(manual.empty());
  }
  std::string help, manual;
};

TEST_F(ToolDocsTest, ManualHasTheOptionsOfHelpAndNoOthers) {
  EXPECT_EQ(longOptions(unroff(manual)), longOptions(help));
  EXPECT_EQ(shortOptions(unroff(manual)), shortOptions(help));
  const std::set<std::string> shortOnes = {"-b", "-d", "-h", "-l", "-p", "-s", "-u"};
  EXPECT_EQ(shortOptions(help), shortOnes);
  EXPECT_NE(manual.find(R"(.BR \-\-help ", " \-h)"), std::string::npos);
}

TEST_F(ToolDocsTest, ManualHasTheExamplesOfHelp) {
  const auto fromHelp = helpExamples(help), fromManual = manualExamples(manual);
  EXPECT_GE(fromHelp.size(), 5u);
  EXPECT_EQ(fromManual, fromHelp);
}

TEST_F(ToolDocsTest, ExamplesPrintWhatTheyShow) {
  for (const auto& [command, result] : helpExamples(help)) {
    if (result.empty()) continue;  // the network, or a pipe
    SCOPED_TRACE(command);
    std::vector<std::string> args;
    std::istringstream words(command);
    for (std::string word; words >> word;) args.push_back(word);
    ASSERT_EQ(args.front(), "borvale");
    args.front() = toolPath();
    const ProcessResult r = runProcess(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, result + "\n");
  }
}

TEST_F(ToolDocsTest, ManualIsOfThisVersionAndRendersCleanly) {
  EXPECT_NE(manual.find("\n.TH BORVALE 1 \"borvale " BORVALE_VERSION "\""), std::string::npos);
  const ProcessResult groff = runProcess({"/bin/sh", "-c", "command -v groff >/dev/null || exit 77; groff -man -ww -z \"$0\"",
                                          testing::sourcePath("tools/doc/borvale.1")});
  if (groff.exitCode == 77) GTEST_SKIP() << "no groff to render the manual page";
  EXPECT_EQ(groff.exitCode, 0);
  EXPECT_EQ(groff.err, "");
}

// The candidates a completion offers for the words typed so far (the last,
// perhaps empty, is the one being completed), with the built tool first on
// the PATH as `borvale`.
std::vector<std::string> complete(const std::string& shell, const std::vector<std::string>& words) {
  const std::string tool = toolPath();
  const std::string path = tool.substr(0, tool.rfind('/')) + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  std::vector<std::string> argv;
  if (shell == "bash") {
    argv = {"/usr/bin/env", "PATH=" + path, "bash", "--norc", "-c",
            "source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _borvale; printf '%s\\n' \"${COMPREPLY[@]}\"",
            testing::sourcePath("tools/completion/borvale.bash")};
  } else {
    // compadd and _message stand in for zsh's completion system, printing
    // what would be offered; compadd filters by the word being completed.
    argv = {"/usr/bin/env", "PATH=" + path, "zsh", "-f", "-c",
            "words=(\"$@\"); CURRENT=$#; "
            "compadd() { local -a c; if [[ $1 == -a ]]; then c=(${(P)2}); else [[ $1 == -- ]] && shift; c=(\"$@\"); fi; "
            "print -rl -- ${(M)c:#${words[CURRENT]}*}; }; _message() { :; }; source \"$0\"",
            testing::sourcePath("tools/completion/_borvale")};
  }
  argv.insert(argv.end(), words.begin(), words.end());
  const ProcessResult r = runProcess(argv);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> candidates;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) candidates.push_back(line);
  return candidates;
}

class Completion : public ToolDocsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ToolDocsTest::SetUp();
    const ProcessResult shell = runProcess({"/bin/sh", "-c", std::string("command -v ") + GetParam()});
    if (shell.exitCode != 0) GTEST_SKIP() << "no " << GetParam() << " here";
  }
};

TEST_P(Completion, OffersOptionsCategoriesAndUnitsOfTheTool) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> offered;
    std::vector<std::string> notOffered;
  } cases[] = {
      {{"borvale", "le"}, {"length"}, {}},
      {{"borvale", "da"}, {"data-size", "data"}, {}},
      {{"borvale", ""}, {"list", "dimension", "currency", "mass", "weight"}, {"information", "length/time^2"}},
      {{"borvale", "dimension", ""}, {}, {"mile"}},
      {{"borvale", "--di"}, {"--digits"}, {"--plain"}},
      {{"borvale", "-d", "3", "length", "1", "mile", "k"}, {"kilometre", "km"}, {"kg"}},
      {{"borvale", "-l", "b"}, {"byte"}, {}},
      {{"borvale", "--list", "--m"}, {"--markdown"}, {"--digits"}},
      {{"borvale", "-u", "1", "kilom"}, {"kilometre"}, {}},
      {{"borvale", "list", "b"}, {"byte"}, {}},
      {{"borvale", "list", "fr"}, {"frequency"}, {}},
      {{"borvale", "list", "--m"}, {"--markdown"}, {"--digits"}},
      {{"borvale", "length", "1", "mi"}, {"mile", "mi", "miles", "millimetre"}, {"mg"}},
      {{"borvale", "--digits", "3", "length", "1", "mile", "k"}, {"kilometre", "km"}, {"kg"}},
      {{"borvale", "1", "kilom"}, {"kilometre", "kilometre-per-hour", "kilometre-per-second-squared"}, {}},
      {{"borvale", "--", "-40", "cel"}, {"celsius"}, {}},
      {{"borvale", "length", "1", "mile", "km", ""}, {}, {"mile"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    const std::vector<std::string> candidates = complete(GetParam(), c.words);
    for (const std::string& name : c.offered)
      EXPECT_NE(std::find(candidates.begin(), candidates.end(), name), candidates.end()) << name;
    for (const std::string& name : c.notOffered)
      EXPECT_EQ(std::find(candidates.begin(), candidates.end(), name), candidates.end()) << name;
    if (c.offered.empty()) {
      EXPECT_TRUE(candidates.empty()) << candidates.front();
    }
  }
}

// Every option of the options section of --help, long and short, and no
// other (list and currency have their own).
TEST_P(Completion, OffersEveryOptionOfHelp) {
  const std::size_t from = help.find("\noptions"), to = help.find("\ncommands:");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string section = help.substr(from, to - from);
  std::set<std::string> documented = longOptions(section), offered;
  documented.merge(shortOptions(section));
  documented.insert("--");
  for (const std::string& option : complete(GetParam(), {"borvale", "-"})) offered.insert(option);
  EXPECT_EQ(offered, documented);
}

INSTANTIATE_TEST_SUITE_P(Shells, Completion, ::testing::Values("bash", "zsh"));

}  // namespace
}  // namespace borvale
