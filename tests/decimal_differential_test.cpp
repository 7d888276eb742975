// The decimal type against Python's decimal module: a fixed-seed stream of
// random operations of every hard shape (carries into a 39th digit, exact
// ties, cancellation, repeating and exact quotients, exponents at both ends
// of the range, zeros, long texts, orderings, linear conversions rounded
// once) is written to a file,
// evaluated once by tests/support/decimal_oracle.py, and every result
// compared as text.
//
// BORVALE_DIFF_SEED=<n> replays another stream.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "core/internal/BVExactConversion.h"
#include "support/paths.h"

namespace borvale {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261222;
constexpr int kOperationsPerShape = 6000;

struct Operation {
  std::string op;  // add sub mul div pow parse cmp conv
  std::string a;
  std::string b;   // second operand, power of ten, or empty for parse
  std::string c{};  // conv's third operand, else empty
};

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return uniform(0, 99) < percent; }

  // n random digits, the first not zero.
  std::string digits(int n) {
    std::string s(static_cast<std::size_t>(n), '0');
    for (auto& c : s) c = static_cast<char>('0' + uniform(0, 9));
    s[0] = static_cast<char>('1' + uniform(0, 8));
    return s;
  }

  // A coefficient of a favoured shape: random, all nines, a one or five
  // followed by zeros, or digits ending in a run of zeros or nines.
  std::string coefficient(int n) {
    switch (uniform(0, 9)) {
      case 0: return std::string(static_cast<std::size_t>(n), '9');
      case 1: return "1" + std::string(static_cast<std::size_t>(n - 1), '0');
      case 2: return "5" + std::string(static_cast<std::size_t>(n - 1), '0');
      case 3: {
        const int tail = uniform(0, n - 1);
        return digits(n - tail) + std::string(static_cast<std::size_t>(tail), chance(50) ? '0' : '9');
      }
      default: return digits(n);
    }
  }

  int exponent() {
    const int r = uniform(0, 99);
    if (r < 45) return uniform(-20, 20);
    if (r < 65) return uniform(BVDecimalNumber::kMinExponent, BVDecimalNumber::kMaxExponent);
    if (r < 82) return uniform(BVDecimalNumber::kMaxExponent - 40, BVDecimalNumber::kMaxExponent);
    return uniform(BVDecimalNumber::kMinExponent, BVDecimalNumber::kMinExponent + 40);
  }

  std::string sign() { return chance(50) ? "-" : ""; }

  static std::string number(const std::string& sign, const std::string& coefficient, int exponent) {
    return sign + coefficient + "e" + std::to_string(exponent);
  }

  std::string operand() {
    if (chance(4)) return "0e" + std::to_string(exponent());
    return number(sign(), coefficient(uniform(1, 38)), exponent());
  }

  // Exponent clamped to what the type holds, so an operand is always exact.
  static int held(int e) { return std::clamp(e, BVDecimalNumber::kMinExponent, BVDecimalNumber::kMaxExponent); }

  Operation randomBinary(const std::string& op) { return {op, operand(), operand()}; }

  // 38-digit sums whose 39th digit is a carry or an exact five.
  Operation carryOrTie() {
    const int e = held(exponent());
    std::string a, b;
    if (chance(50)) {
      const int zeros = uniform(0, 3);
      a = number(sign(), digits(38), e);
      b = number(sign(), "5" + std::string(static_cast<std::size_t>(zeros), '0'), held(e - 1 - zeros));
    } else {
      a = number(sign(), std::string(38, '9'), e);
      b = number(sign(), coefficient(uniform(1, 5)), held(e - uniform(0, 3)));
    }
    return {chance(50) ? "add" : "sub", a, b};
  }

  // Nearly equal operands: the difference loses most digits, or the
  // smaller one lies many digits below the larger one.
  Operation cancellation() {
    const int n = uniform(2, 38);
    const std::string a = digits(n);
    std::string b = a;
    const int changed = uniform(1, std::min(n - 1, 6));
    for (int i = n - changed; i < n; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>('0' + uniform(0, 9));
    const int e = held(exponent());
    const std::string s = sign();
    if (chance(20)) {  // far below: only a sticky remainder
      return {chance(50) ? "sub" : "add", number(s, a, e), number(sign(), digits(uniform(1, 38)), held(e - uniform(36, 60)))};
    }
    const int shift = uniform(-1, 1);
    return {"sub", number(s, a, e), number(s, b, held(e + shift))};
  }

  Operation product() {
    if (chance(15)) {  // a long value times a 20-digit 64-bit coefficient: up to 58 digits
      const std::uint64_t big = 10000000000000000000ULL + rng_() % 8446744073709551616ULL;
      return {"mul", number(sign(), coefficient(uniform(20, 38)), exponent()), number(sign(), std::to_string(big), exponent())};
    }
    if (chance(30)) {  // 64-bit coefficients, as unit multipliers are
      return {"mul", number(sign(), coefficient(uniform(1, 19)), exponent()),
              number(sign(), coefficient(uniform(1, 19)), exponent())};
    }
    return randomBinary("mul");
  }

  Operation quotient() {
    const int r = uniform(0, 9);
    if (r < 3) {  // repeating decimals
      static const char* const kDivisors[] = {"3", "7", "9", "11", "13", "17", "19", "23", "29", "31",
                                              "37", "41", "81", "97", "99", "101", "999", "9999999", "6", "12"};
      return {"div", number(sign(), digits(uniform(1, 7)), uniform(-30, 30)),
              number(sign(), kDivisors[uniform(0, 19)], uniform(-30, 30))};
    }
    if (r < 5) {  // exact quotients
      const std::uint64_t x = static_cast<std::uint64_t>(uniform(1, 999999999));
      const std::uint64_t y = static_cast<std::uint64_t>(uniform(1, 999999999));
      return {"div", number(sign(), std::to_string(x * y), uniform(-30, 30)), number(sign(), std::to_string(y), uniform(-30, 30))};
    }
    if (r < 6) return {"div", operand(), "0e" + std::to_string(uniform(-5, 5))};
    return randomBinary("div");
  }

  // Two values to order: unrelated, or one value written with more or fewer
  // trailing zeros, possibly changed in its last digit.
  Operation comparison() {
    if (chance(40)) return {"cmp", operand(), operand()};
    const std::string s = sign();
    const int n = uniform(1, 30);
    const std::string c = coefficient(n);
    const int e = uniform(BVDecimalNumber::kMinExponent + 10, BVDecimalNumber::kMaxExponent);
    const int zeros = uniform(0, std::min(38 - n, e - BVDecimalNumber::kMinExponent));
    std::string other = c + std::string(static_cast<std::size_t>(zeros), '0');
    if (chance(30)) other.back() = static_cast<char>('0' + uniform(0, 9));
    return {"cmp", number(s, c, e), number(chance(90) ? s : sign(), other, e - zeros)};
  }

  // a × b ÷ c in one rounding, as a conversion through two multipliers
  // does: positive multipliers of 1 to 38 digits, long amounts.
  Operation conversion() {
    const auto multiplier = [&] { return number("", coefficient(uniform(1, 38)), uniform(-40, 40)); };
    return {"conv", operand(), multiplier(), multiplier()};
  }

  Operation scaling() {
    const int r = uniform(0, 9);
    int n;
    if (r < 4)
      n = uniform(-50, 50);
    else if (r < 8)
      n = uniform(-350, 350);
    else
      n = uniform(-32768, 32767);
    return {"pow", operand(), std::to_string(n)};
  }

  // Texts of the parser's grammar: signs, leading zeros, long digit runs,
  // points anywhere, exponents small and huge.
  Operation text() {
    std::string t;
    const int s = uniform(0, 2);
    if (s == 1) t += '+';
    if (s == 2) t += '-';
    if (chance(30)) t += std::string(static_cast<std::size_t>(chance(80) ? uniform(1, 5) : uniform(20, 80)), '0');
    const int length = chance(70) ? uniform(1, 45) : uniform(46, 400);
    std::string body = chance(40) ? digits(38) + "5" + (chance(50) ? std::string(static_cast<std::size_t>(uniform(0, 20)), '0') : "")
                                  : digits(length);
    if (chance(20)) body[0] = '0';
    if (chance(70)) {
      const int point = uniform(0, static_cast<int>(body.size()));
      body.insert(static_cast<std::size_t>(point), ".");
    }
    t += body;
    if (chance(60)) {
      t += chance(50) ? 'e' : 'E';
      const int es = uniform(0, 2);
      if (es == 1) t += '+';
      if (es == 2) t += '-';
      if (chance(10)) t += "000";
      const int r = uniform(0, 9);
      if (r < 5)
        t += std::to_string(uniform(0, 60));
      else if (r < 9)
        t += std::to_string(uniform(100, 600));
      else
        t += digits(uniform(4, 15));
    }
    return {"parse", t, ""};
  }

 private:
  std::mt19937_64 rng_;
};

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const BVDecimalOverflowError&) {
    return "overflow";
  } catch (const BVDecimalUnderflowError&) {
    return "underflow";
  } catch (const BVDecimalDivideByZeroError&) {
    return "divzero";
  } catch (const BVDecimalArgumentError& e) {
    return std::string("argument error: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("other error: ") + e.what();
  }
}

// Our answer in the oracle's form. A value must also equal, and hash like,
// the oracle's text read back: results keep whatever exponent they were
// computed at, so this checks comparison and hashing across representations.
std::string evaluate(const Operation& o, const std::string& expected) {
  try {
    const auto D = [](const std::string& t) { return BVDecimalNumber::decimalNumberWithString(t); };
    if (o.op == "cmp") {
      const auto order = D(o.a) <=> D(o.b);
      return order < 0 ? "ok -1" : order > 0 ? "ok 1" : "ok 0";
    }
    BVDecimalNumber r;
    if (o.op == "parse")
      r = D(o.a);
    else if (o.op == "pow")
      r = D(o.a).decimalNumberByMultiplyingByPowerOf10(static_cast<std::int16_t>(std::stoi(o.b)));
    else if (o.op == "add")
      r = D(o.a) + D(o.b);
    else if (o.op == "sub")
      r = D(o.a) - D(o.b);
    else if (o.op == "mul")
      r = D(o.a) * D(o.b);
    else if (o.op == "conv")
      r = internal::convertExactly(D(o.a), internal::exactMultiplierOf(D(o.b)), internal::exactMultiplierOf(D(o.c)))
              .decimalValue();
    else
      r = D(o.a) / D(o.b);
    const std::string text = "ok " + r.stringValue();
    if (text == expected) {
      const BVDecimalNumber back = D(expected.substr(3));
      if (!(back == r)) return text + " (but not == to the oracle's value read back)";
      if (back.hash() != r.hash()) return text + " (but hashed unlike the oracle's value read back)";
    }
    return text;
  } catch (...) {
    return describe(std::current_exception());
  }
}

std::uint64_t seedFromEnvironment() {
  if (const char* text = std::getenv("BORVALE_DIFF_SEED"); text != nullptr && *text != '\0')
    return std::strtoull(text, nullptr, 10);
  return kDefaultSeed;
}

TEST(DecimalDifferential, AgreesWithPythonDecimalOnRandomOperations) {
  const std::uint64_t seed = seedFromEnvironment();
  std::cout << "decimal differential seed: " << seed << " (set BORVALE_DIFF_SEED to replay another)\n";

  Generator g(seed);
  std::vector<Operation> ops;
  ops.reserve(static_cast<std::size_t>(kOperationsPerShape) * 23);
  for (int i = 0; i < kOperationsPerShape; ++i) {
    for (const char* op : {"add", "sub", "add", "sub"}) ops.push_back(g.randomBinary(op));
    ops.push_back(g.carryOrTie());
    ops.push_back(g.carryOrTie());
    ops.push_back(g.cancellation());
    ops.push_back(g.cancellation());
    for (int k = 0; k < 3; ++k) ops.push_back(g.product());
    for (int k = 0; k < 4; ++k) ops.push_back(g.quotient());
    for (int k = 0; k < 2; ++k) ops.push_back(g.scaling());
    for (int k = 0; k < 2; ++k) ops.push_back(g.conversion());
    for (int k = 0; k < 3; ++k) ops.push_back(g.text());
    ops.push_back(g.comparison());
  }

  const auto dir = std::filesystem::temp_directory_path();
  const std::string stem = "borvale_decimal_diff_" + std::to_string(::getpid());
  const auto input = dir / (stem + ".in");
  const auto output = dir / (stem + ".out");
  {
    std::ofstream in(input);
    for (const auto& o : ops)
      in << o.op << ' ' << o.a << (o.b.empty() ? "" : " ") << o.b << (o.c.empty() ? "" : " ") << o.c << '\n';
    ASSERT_TRUE(in.good());
  }
  const std::string command = "\"" + testing::pythonPath() + "\" \"" +
                              testing::sourcePath("tests/support/decimal_oracle.py") + "\" \"" + input.string() +
                              "\" \"" + output.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::ifstream out(output);
  std::vector<std::string> expected;
  for (std::string line; std::getline(out, line);) expected.push_back(line);
  std::filesystem::remove(input);
  std::filesystem::remove(output);
  ASSERT_EQ(expected.size(), ops.size()) << "the oracle answered a different number of operations";

  std::size_t mismatches = 0;
  std::size_t exceptional = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const std::string got = evaluate(ops[i], expected[i]);
    if (got.compare(0, 3, "ok ") != 0) ++exceptional;
    if (got == expected[i]) continue;
    if (++mismatches <= 20) {
      std::cout << "MISMATCH " << ops[i].op << ' ' << ops[i].a << ' ' << ops[i].b << ' ' << ops[i].c
                << "\n  expected: " << expected[i]
                << "\n  got:      " << got << '\n';
    }
  }
  std::cout << ops.size() << " operations compared, " << exceptional << " of them ending in an error\n";
  EXPECT_EQ(mismatches, 0u) << mismatches << " of " << ops.size() << " operations disagree (seed " << seed << ")";
}

}  // namespace
}  // namespace borvale
