// The borvale command-line tool, run as a separate program: what it prints,
// where, and with which exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "borvale/BVCategories.h"
#include "support/paths.h"
#include "support/subprocess.h"

namespace borvale {
namespace {

using testing::ProcessResult;
using testing::runProcess;
using testing::toolPath;

ProcessResult runTool(std::vector<std::string> args, const std::string& input = {}) {
  args.insert(args.begin(), toolPath());
  return runProcess(args, input);
}

std::size_t countLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (toolPath().empty()) GTEST_SKIP() << "the borvale tool is not built";
  }
};

struct CommandCase {
  std::vector<std::string> args;
  int exitCode;
  std::string out;      // exactly
  std::string errHas;   // stderr holds this; empty: stderr is empty
  friend void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << "borvale";
    for (const std::string& arg : c.args) *os << ' ' << arg;
  }
};

class ToolCommand : public ToolTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ToolCommand, PrintsResultOrOneLineMessageWithExitCode) {
  const CommandCase& c = GetParam();
  const ProcessResult r = runTool(c.args);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(r.out, c.out);
  if (c.errHas.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("borvale: ", 0), 0u) << r.err;
    EXPECT_EQ(countLines(r.err), 1u) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolCommand,
    ::testing::Values(
        // Conversions: the exact decimal result, nothing else on stdout.
        CommandCase{{"length", "1", "mile", "kilometre"}, 0, "1.609344\n", ""},
        CommandCase{{"length", "2", "-1", "9"}, 0, "2\n", ""},  // index -1 converts as the metre
        CommandCase{{"area", "1", "acre", "square-foot"}, 0, "43560\n", ""},
        CommandCase{{"LENGTH", "36", "Inch", "FT"}, 0, "3\n", ""},
        CommandCase{{"length", "0.1", "foot", "inch"}, 0, "1.2\n", ""},
        CommandCase{{"length", "1", "3", "9"}, 0, "0.0254\n", ""},
        CommandCase{{"length", "-1.5e3", "m", "km"}, 0, "-1.5\n", ""},
        CommandCase{{"length", "1", "99999999999999999999999", "-5"}, 0, "1\n", ""},  // both past the end
        CommandCase{{"length", "123456789012345678901234567890123456789", "m", "m"}, 0,
                    "123456789012345678901234567890123456790\n", ""},  // 38 digits, rounded on reading
        CommandCase{{"length", "1", "m", "mile"}, 0, "0.00062137119223733396961743418436331822159\n", ""},
        // Only the result has to fit the decimal range, not the steps to it.
        CommandCase{{"magnitude", "1e150", "yotta", "zetta"}, 0, "1" + std::string(153, '0') + "\n", ""},
        CommandCase{{"temperature", "3e-165", "celsius", "fahrenheit"}, 0, "32\n", ""},
        // Units exactly as their standards define them.
        CommandCase{{"mass", "1", "short-ton", "kilogram"}, 0, "907.18474\n", ""},
        CommandCase{{"force", "1", "pound-force", "newton"}, 0, "4.4482216152605\n", ""},
        CommandCase{{"energy", "1", "electronvolt", "joule"}, 0, "0.0000000000000000001602176634\n", ""},
        CommandCase{{"temperature", "212", "fahrenheit", "celsius"}, 0, "100\n", ""},
        CommandCase{{"volume", "1", "gallon-us", "fluid-ounce-us"}, 0, "128\n", ""},
        // Bad input: exit 2, one line saying what was wrong and what is right.
        CommandCase{{"lenght", "1", "mile", "km"}, 2, "",
                    "borvale: unknown category \"lenght\"; did you mean length? (borvale list shows all)\n"},
        CommandCase{{"length", "1", "mlie", "km"}, 2, "", "unknown length unit \"mlie\"; did you mean mile (mi, miles)?"},
        CommandCase{{"length", "1", "nmi", "m"}, 2, "",
                    "ambiguous length unit \"nmi\": nautical-mile (nmi) or nautical-mile-uk (nmi)"},
        CommandCase{{"length", "abc", "mile", "km"}, 2, "", "amount \"abc\" is not a number"},
        CommandCase{{"length", "1,5", "mile", "km"}, 2, "", "amount \"1,5\" is not a number"},
        CommandCase{{"length", "1e999", "mile", "km"}, 2, "", "amount \"1e999\" is too large"},
        CommandCase{{"length", "1", "mile"}, 2, "", "missing arguments"},
        CommandCase{{"length", "1", "mile", "km", "extra"}, 2, "", "too many arguments"},
        CommandCase{{}, 2, "", "usage: borvale <category> <amount> <from> <to>"},
        CommandCase{{"--frobnicate"}, 2, "", "unknown option \"--frobnicate\""},
        CommandCase{{"list", "nosuch"}, 2, "", "unknown category \"nosuch\""},
        CommandCase{{"list", "length", "area"}, 2, "", "list takes one category"},
        CommandCase{{"--batch", "file"}, 2, "", "--batch takes no arguments"},
        // A result outside the decimal range: the conversion failed, exit 1.
        CommandCase{{"length", "1e160", "km", "angstrom"}, 1, "", "too large"},
        CommandCase{{"length", "1e-160", "angstrom", "km"}, 1, "", "too small"},
        // Version and help.
        CommandCase{{"--version"}, 0, "borvale 1.0.0\n", ""}));

TEST_F(ToolTest, HelpShowsUsageAndExamples) {
  const ProcessResult r = runTool({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("usage: borvale <category> <amount> <from> <to>\n", 0), 0u);
  EXPECT_NE(r.out.find("borvale length 1 mile kilometre"), std::string::npos);
  EXPECT_NE(r.out.find("blank line"), std::string::npos);  // the batch rule is documented
}

TEST_F(ToolTest, ListNamesEveryCategoryWithItsAliases) {
  const ProcessResult r = runTool({"list"});
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream lines(r.out);
  std::string line;
  for (const BVCategory& category : BVCategories()) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.rfind(std::string(category.catalog().name()), 0), 0u) << line;
    std::string_view aliases = category.catalog().aliases();
    if (!aliases.empty()) {
      EXPECT_NE(line.find(std::string(aliases.substr(0, aliases.find(' ')))), std::string::npos) << line;
    }
  }
  EXPECT_FALSE(std::getline(lines, line)) << "extra line: " << line;
}

TEST_F(ToolTest, ListOfCategoryShowsIndexIdentifierAndSymbols) {
  const ProcessResult r = runTool({"list", "length"});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n) *11  mile +mi miles\n"))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n) *0  astronomical-unit +au AU\n"))) << r.out;
  EXPECT_EQ(countLines(r.out), BVFindCategory("length")->catalog().size());
  EXPECT_EQ(runTool({"list", "LENGTH"}).out, r.out);
}

TEST_F(ToolTest, MarkdownCatalogHasATablePerCategoryAndIsStable) {
  const ProcessResult r = runTool({"list", "--markdown"});
  ASSERT_EQ(r.exitCode, 0);
  for (const BVCategory& category : BVCategories())
    EXPECT_NE(r.out.find("\n### " + std::string(category.catalog().name()) + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("| index | unit | symbols | names | definition |"), std::string::npos);
  EXPECT_NE(r.out.find("\n| 11 | `mile` | `mi` | `miles` | 5280 ft |\n"), std::string::npos);
  EXPECT_EQ(runTool({"list", "--markdown"}).out, r.out);
}

TEST_F(ToolTest, BatchAnswersEveryLineInOrderAndGoesOnAfterBadOnes) {
  const ProcessResult r = runTool({"--batch"},
                                  "length 1 mile kilometre\n"
                                  "length 2 -1 9\n"
                                  "\n"
                                  "length x m m\n"
                                  "lenght 1 m m\n"
                                  "length 1 m\n"
                                  "\t area  1\tacre square-foot \r\n"
                                  "length 1 nmi m\n"
                                  "length 1e160 km angstrom\n"
                                  "length 36 inch foot");  // no final line feed
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1.609344\n"
            "2\n"
            "\n"
            "error: amount \"x\" is not a number; write it like 12.5, -3 or 1.5e6\n"
            "error: unknown category \"lenght\"; did you mean length? (borvale list shows all)\n"
            "error: expected 4 fields \"<category> <amount> <from> <to>\", got 3 (e.g. \"length 1 mile kilometre\")\n"
            "43560\n"
            "error: ambiguous length unit \"nmi\": nautical-mile (nmi) or nautical-mile-uk (nmi); name it by "
            "identifier or index (borvale list length shows all)\n"
            "error: the result is too large for 38-digit decimals (about 1e165 at most)\n"
            "3\n");
}

TEST_F(ToolTest, BatchOfGoodLinesExitsZero) {
  std::string input, expected;
  for (int i = 0; i < 50000; ++i) {
    input += "length 1 mile kilometre\nlength 2 -1 9\narea 1 acre square-foot\n";
    expected += "1.609344\n2\n43560\n";
  }
  const ProcessResult r = runTool({"--batch"}, input);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out == expected) << "output differs; " << countLines(r.out) << " lines";
  EXPECT_EQ(runTool({"--batch"}, "").out, "");
}

TEST_F(ToolTest, BatchReportsOverlongLineAndResumesAfterIt) {
  const std::string input = "length 1 mile km\n" + std::string(200000, 'x') + "\nlength 36 inch foot\n";
  const ProcessResult r = runTool({"--batch"}, input);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "1.609344\nerror: line longer than 65536 bytes\n3\n");
}

TEST_F(ToolTest, BatchAnswersEachLineBeforeInputEnds) {
  testing::InteractiveProcess tool({toolPath(), "--batch"});
  ASSERT_TRUE(tool.write("length 1 mile kilometre\n"));
  EXPECT_EQ(tool.readLine(10000), "1.609344\n");
  ASSERT_TRUE(tool.write("length 2 -1 9\nlength"));  // and half a line
  EXPECT_EQ(tool.readLine(10000), "2\n");
  ASSERT_TRUE(tool.write(" 36 inch foot\n"));
  EXPECT_EQ(tool.readLine(10000), "3\n");
  EXPECT_EQ(tool.wait(), 0);
}

}  // namespace
}  // namespace borvale
