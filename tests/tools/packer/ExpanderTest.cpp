/*
 * Checks how a JSON template is expanded: ${...} expressions are replaced by their values, "each"
 * items repeat inside arrays, and malformed templates throw. A helper builds a new expander over
 * the given globals for each call, so no case sees another's variables. The drawing test calls
 * substitute itself, because its input is text and not JSON.
 */
#include "tools/packer/Expander.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using nlohmann::json;

json expand(const json& value, json globals = json::object()) {
  packer::Expander expander(std::move(globals));
  return expander.expand(value);
}

TEST(Expander, WholeStringExpressionsTakeTheValuesTypeAndMixedOnesBecomeText) {
  json got = expand(json{{"x", "${i * 68}"}, {"name", "yh${i}"}, {"label", "${glyph}"}, {"plain", "a}b"}},
                    json{{"i", 2}, {"glyph", "贰"}});
  EXPECT_EQ(got, (json{{"x", 136}, {"name", "yh2"}, {"label", "贰"}, {"plain", "a}b"}}));
}

TEST(Expander, EachOverARangeBindsTheStepAndSplicesArrayItems) {
  // Both ends of a range count: [1, 3] gives the three frames 2, 3 and 4, while the backward range
  // [5, 4] gives nothing and is no error.
  json got = expand(json::parse(R"([
    "first",
    {"each": [1, 3], "as": "i", "item": {"frame": "${i + 1}"}},
    {"each": [1, 2], "as": "k", "item": [{"a": "${k}"}, {"b": "${k}"}]},
    {"each": [5, 4], "as": "none", "item": 1}
  ])"));
  EXPECT_EQ(got, json::parse(R"(["first", {"frame": 2}, {"frame": 3}, {"frame": 4},
                                {"a": 1}, {"b": 1}, {"a": 2}, {"b": 2}])"));
}

TEST(Expander, EachOverATableBindsItsMembersAndNestsWithInnerScopesHidingOuterOnes) {
  json tables = json::parse(R"({"k": 100, "faces": [{"k": 1, "glyph": "壹"}, {"k": 2, "glyph": "贰"}]})");
  // The row's k hides the global 100, so row 2 gives 2 * 10 + 1 = 21, and the item after the loop
  // sees 100 again. "${row}" is the row's number, counted from 1.
  json got = expand(json::parse(R"([
    {"each": "faces", "as": "row", "item": {"id": "d${k}", "row": "${row}",
      "keys": [{"each": [1, 2], "as": "s", "item": "${k * 10 + s}"}]}},
    "${k}"
  ])"),
                    tables);
  EXPECT_EQ(got, json::parse(R"([{"id": "d1", "row": 1, "keys": [11, 12]},
                                {"id": "d2", "row": 2, "keys": [21, 22]}, 100])"));
}

TEST(Expander, SubstitutesIntoDrawingsWithXmlEscaping) {
  packer::Expander expander(json{{"label", "<a&b>"}, {"w", 58}});
  EXPECT_EQ(expander.substitute("<svg width=\"${w + 8}\">${label}</svg>", true),
            "<svg width=\"66\">&lt;a&amp;b&gt;</svg>");
}

TEST(Expander, BadTemplatesAreErrors) {
  // With k = 1 the last template expands "d${k}" to d1, which collides with the literal key d1.
  const char* bad[] = {
      R"([{"each": "missing", "item": 1}])",
      R"([{"each": [1, 2, 3], "item": 1}])",
      R"([{"each": [1, 2.5], "item": 1}])",
      R"([{"each": [1, 2]}])",
      R"({"a${x}": 1})",
      R"(["${unclosed"])",
      R"({"d${k}": 1, "d1": 2})",
  };
  for (const char* text : bad) {
    EXPECT_THROW(expand(json::parse(text), json{{"k", 1}}), std::exception) << text;
  }
}

}  // namespace
