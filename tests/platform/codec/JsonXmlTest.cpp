/*
 * Exercises the JSON and XML wrappers on sample replies and on damaged, deeply nested or
 * entity-laden input. A test parses a text into an optional document, asserts that it is there,
 * then reads values through chained lookups that end in a fallback when something is missing or of
 * the wrong kind. Input that cannot be parsed must give an empty optional instead of an exception.
 */
#include "platform/codec/JsonDocument.h"
#include "platform/codec/XmlDocument.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(JsonDocument, ReadsTheShapesTheGameUses) {
  const auto doc = platform::JsonDocument::parse(
      R"({"littleGame":{"game":[{"name":"斗地主","id":7,"w":"640","useTimes":12.5}]},"ret":"1"})", "test");
  // ASSERT, unlike EXPECT, leaves the test here; going on would dereference an empty optional.
  ASSERT_TRUE(doc.has_value());
  const platform::JsonValue game = doc->root()["littleGame"]["game"][0];
  EXPECT_EQ(game["name"].asString(), "斗地主");
  EXPECT_EQ(game["id"].asInt(), 7);
  EXPECT_EQ(game["w"].asInt(), 640);  // numeric text counts as a number
  // The integer reading drops the fraction, while asNumber keeps 12.5.
  EXPECT_EQ(game["useTimes"].asInt(), 12);
  EXPECT_DOUBLE_EQ(*game["useTimes"].asNumber(), 12.5);
  // The fallback of -1 differs from the expected 1, which proves that the text "1" was converted.
  EXPECT_EQ(doc->root()["ret"].asInt(-1), 1);
  EXPECT_EQ(doc->root()["littleGame"]["game"].size(), 1u);
}

// The fallbacks differ from any value the document could give at that place, so a pass means that
// the fallback was really taken.
TEST(JsonDocument, WrongKindsAndMissingValuesGiveFallbacks) {
  const auto doc =
      platform::JsonDocument::parse(R"({"a":[1,2],"s":"abc","n":null,"big":1e300,"t":true,"o":{}})", "test");
  ASSERT_TRUE(doc.has_value());
  const platform::JsonValue root = doc->root();
  EXPECT_FALSE(root["missing"].exists());
  // A lookup on a missing value gives another missing value, so callers can chain keys and indexes
  // without testing each step.
  EXPECT_FALSE(root["missing"]["deeper"][3].exists());
  // Index 2 is one past the end of the two-element array.
  EXPECT_FALSE(root["a"][2].exists());
  EXPECT_FALSE(root["a"]["key"].exists());
  EXPECT_FALSE(root["s"][0].exists());
  EXPECT_EQ(root["s"].asInt(-1), -1);
  EXPECT_FALSE(root["s"].asNumber().has_value());
  // A null counts as having no text, so the fallback is used, although isNull still recognises it.
  EXPECT_EQ(root["n"].asString("x"), "x");
  EXPECT_TRUE(root["n"].isNull());
  // 1e300 lies far outside int, and converting such a double is undefined behaviour in C++, so the
  // range has to be checked before the cast.
  EXPECT_EQ(root["big"].asInt(-2), -2);
  EXPECT_EQ(root["o"].asInt(-3), -3);
  EXPECT_EQ(root["a"].asString("fallback"), "fallback");
  // A number can be read as text, just as numeric text can be read as a number; the array one line
  // up has no text form.
  EXPECT_EQ(root["a"][1].asString(), "2");
  EXPECT_TRUE(root["t"].asBool());
  // The size counts elements, so the string "abc" gives 0 and not 3.
  EXPECT_EQ(root["s"].size(), 0u);
  // A default-constructed value belongs to no document, yet lookups on it must work like those on
  // a missing value.
  EXPECT_EQ(platform::JsonValue()["x"].asString(), "");
}

TEST(JsonDocument, BadInputGivesNothingAndNeverThrows) {
  // A parser that called itself for each bracket could run out of stack here before it noticed
  // that nothing is closed.
  const std::string deep(100'000, '[');
  // The explicit length 3 keeps the leading zero byte; without it the string would be empty and
  // repeat the first case.
  for (const std::string& bad :
       {std::string(""), std::string("{"), std::string("{\"a\":}"), std::string("<html>502</html>"),
        std::string("{\"a\":\"\xFF\"}"), std::string("[1,2,]"), std::string("\0{}", 3), deep}) {
    EXPECT_FALSE(platform::JsonDocument::parse(bad, "bad input").has_value()) << bad.substr(0, 20);
  }
}

// The same depth problem with well-formed input: 50,000 nested arrays must parse, and the
// document's destruction at the end of the test must cope with them too.
TEST(JsonDocument, DeeplyNestedValidInputIsHandled) {
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  const auto doc = platform::JsonDocument::parse(deep, "deep");
  ASSERT_TRUE(doc.has_value());
  EXPECT_TRUE(doc->root()[0][0][0].isArray());
}

TEST(JsonDocument, ByteOrderMarkIsSkipped) {
  const auto doc = platform::JsonDocument::parse("\xEF\xBB\xBF{\"ret\":0}", "bom");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->root()["ret"].asInt(-1), 0);
}

// A byte order mark before the declaration and stray text after the closing tag are both
// tolerated, and root() gives the server element, not the declaration.
TEST(XmlDocument, ReadsAttributesAndNumbers) {
  const auto doc = platform::XmlDocument::parse(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<server><params><isDebug>1</isDebug><port>abc</port><name>中文</name></params>"
      "<update version=\"1.2.10\" forceVer=\"3\" url=\"http://127.0.0.1/a\"/></server>\r\n  trailing junk",
      "serverConfig.xml");
  ASSERT_TRUE(doc.has_value());
  const pugi::xml_node root = doc->root();
  EXPECT_STREQ(root.name(), "server");
  EXPECT_EQ(platform::xmlInt(root.child("params").child("isDebug")), 1);
  EXPECT_EQ(platform::xmlInt(root.child("params").child("port")), 0);
  EXPECT_EQ(platform::xmlInt(root.child("params").child("missing"), 5), 5);
  EXPECT_STREQ(root.child("params").child("name").text().get(), "中文");
  EXPECT_EQ(platform::xmlInt(root.child("update").attribute("forceVer")), 3);
  // "1.2.10" gives 0 and not 1: the leading digits of a longer text are not taken as its number.
  EXPECT_EQ(platform::xmlInt(root.child("update").attribute("version")), 0);
  EXPECT_EQ(platform::xmlInt(root.child("update").attribute("absent")), 0);
  EXPECT_STREQ(root.child("update").attribute("url").value(), "http://127.0.0.1/a");
}

// Besides broken markup, the list holds texts without any element, plain words and a bare
// declaration, since a document without a root is no use to callers.
TEST(XmlDocument, BadInputGivesNothing) {
  const std::string deep = std::string(100'000, '<');
  for (const std::string& bad : {std::string(""), std::string("just text"), std::string("<a><b></a>"),
                                 std::string("<a attr=\"x></a>"), std::string("<?xml version=\"1.0\"?>"), deep}) {
    EXPECT_FALSE(platform::XmlDocument::parse(bad, "bad input").has_value()) << bad.substr(0, 20);
  }
}

TEST(XmlDocument, DeeplyNestedInputIsHandled) {
  std::string deep;
  for (int i = 0; i < 20'000; ++i) deep += "<a>";
  for (int i = 0; i < 20'000; ++i) deep += "</a>";
  EXPECT_TRUE(platform::XmlDocument::parse(deep, "deep").has_value());
}

// Replies and configuration come from outside: a DTD's entities are neither expanded nor fetched.
TEST(XmlDocument, EntitiesOfADocumentTypeAreNotExpandedNorFetched) {
  // The process id in the name keeps test processes running side by side from sharing the file.
  const auto secret =
      std::filesystem::temp_directory_path() / ("xml-external-entity-" + std::to_string(::getpid()) + ".txt");
  {
    // The enclosing block closes the stream, so the content is on disk before the parser could
    // look for it.
    std::ofstream out(secret);
    out << "SECRET-CONTENT";
  }
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  // Each entity holds ten references to the one before: lol1 stands for 10 copies of "lol", lol9
  // for 10^9, about 3 GB if it were expanded.
  for (int i = 1; i <= 9; ++i) {
    const std::string previous = i == 1 ? "&lol;" : "&lol" + std::to_string(i - 1) + ";";
    std::string repeated;
    for (int j = 0; j < 10; ++j) repeated += previous;
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"" + repeated + "\">\n";
  }
  laughs += "]>\n<update version=\"&lol9;\"><lolz>&lol9;</lolz></update>";
  const std::string external = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file://" + secret.string() +
                               "\">]>\n<r><update version=\"&xxe;\" url=\"x\"/>&xxe;</r>";
  const auto bomb = platform::XmlDocument::parse(laughs, "entity expansion");
  ASSERT_TRUE(bomb.has_value());
  // The reference stays as written, in the attribute here and in the element text below.
  EXPECT_STREQ(bomb->root().attribute("version").value(), "&lol9;");
  EXPECT_STREQ(bomb->root().child("lolz").child_value(), "&lol9;");

  const auto fetched = platform::XmlDocument::parse(external, "external entity");
  ASSERT_TRUE(fetched.has_value());
  EXPECT_STREQ(fetched->root().child("update").attribute("version").value(), "&xxe;");
  // child_value takes the first text among the children, so it passes over the update element and
  // reaches the reference behind it.
  EXPECT_STREQ(fetched->root().child_value(), "&xxe;");
  // Saving the whole tree searches places that the two checks above do not read.
  std::ostringstream saved;
  fetched->document().save(saved);
  EXPECT_EQ(saved.str().find("SECRET"), std::string::npos);
  std::filesystem::remove(secret);
}

}  // namespace
