/*
 * Evaluates expression strings against a small fixed set of variables and compares the JSON
 * results, first for value and number type, then for a lone variable, then for faults. The eval
 * helper supplies the variables through a lookup callback, which is how the evaluator reaches
 * names it does not know itself.
 */
#include "tools/packer/Expression.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

nlohmann::json eval(const std::string& text) {
  // Static, so the pointers handed out by the lookup stay valid after the call returns.
  static const std::map<std::string, nlohmann::json> vars = {
      {"i", 3}, {"n", 80}, {"half", 0.5}, {"glyph", "壹"}, {"pi", 3.14159265358979}};
  return packer::Expression::evaluate(text, [](std::string_view name) -> const nlohmann::json* {
    auto it = vars.find(std::string(name));
    // Null reports an unknown name, which "j + 1" relies on to fail.
    return it == vars.end() ? nullptr : &it->second;
  });
}

TEST(Expression, ArithmeticFollowsPrecedenceAndGivesWholeNumbersAsIntegers) {
  struct Case {
    const char* text;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"81 - i", 78},
      {"-i + 10", 7},
      {"i / 2", 1.5},
      {"n / 100", 0.8},
      {"7 % 4", 3},
      {"floor((i - 1) / 4)", 0},
      {"floor(79 / 4)", 19},
      {"min(1, i * 0.25)", 0.75},
      {"max(0, 2 - i)", 0},
      {"ceil(half)", 1},
      {"round(2 * half + 0.4)", 1},
      {"cos(0) * 16 - 14", 2},
      {"sin(pi / 2)", 1},
      {"0.1 + 0.2", 0.3},
  };
  for (const auto& c : cases) {
    nlohmann::json got = eval(c.text);
    // The comparison is exact, and 0.1 + 0.2 in plain doubles is 0.30000000000000004, so that case
    // passes only if the evaluator rounds its result.
    EXPECT_EQ(got, c.value) << c.text;
    // JSON numbers 1 and 1.0 compare equal, so the integer type needs its own check.
    EXPECT_EQ(got.is_number_integer(), c.value.is_number_integer()) << c.text;
  }
}

TEST(Expression, ALoneVariableKeepsItsType) {
  EXPECT_EQ(eval("glyph"), "壹");
  EXPECT_EQ(eval(" i "), 3);
}

TEST(Expression, FaultsAreReportedNotGuessed) {
  for (const char* bad : {"j + 1", "glyph + 1", "1 +", "(1", "1 / 0", "5 % 0", "foo(1)", "min(1)", "1 2", "#"}) {
    EXPECT_THROW(eval(bad), std::runtime_error) << bad;
  }
}

}  // namespace
