/*
 * Checks how Settings merges a program's JSON or XML file with command line overrides into one set
 * of dotted names, and how typed reads treat values that do not fit. Each test writes its files
 * into a fresh folder that is set as the application folder, then calls load with the program
 * name, from which the file name is built. Damaged files and malformed overrides lead to defaults,
 * not errors, and secret values stay out of descriptions and diagnostics.
 */
#include "platform/system/Settings.h"

#include "tests/platform/system/FreshFolder.h"
#include "platform/system/AppFolder.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <fstream>

namespace {

using platform::Settings;

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::freshFolder("settings");
    // load looks in the application folder, so this must be set before a test calls it. TearDown
    // resets it because it is shared by the whole process.
    platform::AppFolder::set(folder);
  }
  void TearDown() override {
    platform::AppFolder::reset();
    std::filesystem::remove_all(folder);
  }
  void write(const std::string& name, const std::string& content) { std::ofstream(folder / name) << content; }

  std::filesystem::path folder;
};

TEST_F(SettingsTest, ReadsTheProgramsJsonFileWithDottedNames) {
  write("VantorGame.settings.json",
        R"({"webBase":"http://127.0.0.1:8080/","report":{"url":"http://r/","reportKey":"K-123"},"port":7000,
            "camera":false,"ratio":0.5})");
  const Settings s = Settings::load("VantorGame", std::vector<std::string>{});
  EXPECT_EQ(s.getString("webBase"), "http://127.0.0.1:8080/");
  EXPECT_EQ(s.getString("report.url"), "http://r/");
  EXPECT_EQ(s.getInt("port"), 7000);
  // The fallback is the opposite of the stored value, so a name that was not found would show up
  // as true.
  EXPECT_FALSE(s.getBool("camera", true));
  EXPECT_DOUBLE_EQ(s.getNumber("ratio"), 0.5);
  EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
}

TEST_F(SettingsTest, ReadsAnXmlFileWhenThereIsNoJson) {
  write("KovRunner.settings.xml",
        "<settings><webBase>http://127.0.0.1/</webBase><report><url>http://r/</url></report>"
        "<port>7001</port></settings>");
  const Settings s = Settings::load("KovRunner", std::vector<std::string>{});
  EXPECT_EQ(s.getString("webBase"), "http://127.0.0.1/");
  // Nested elements give the same dotted names as nested JSON objects, and the root element is not
  // part of the name.
  EXPECT_EQ(s.getString("report.url"), "http://r/");
  EXPECT_EQ(s.getInt("port"), 7001);
}

TEST_F(SettingsTest, CommandLineOverridesAndOtherArgumentsAreKept) {
  write("VantorGame.settings.json", R"({"port":7000,"host":"a"})");
  // Covers both spellings, "--set name=value" and "--set=name=value". Only the first equals sign
  // after the name splits, so host=b=c gives host the value b=c.
  const char* argv[] = {"VantorGame", "--headless", "--set", "port=7100", "--set=host=b=c",
                        "--script",   "x.txt",      "--set", "new=名字"};
  const Settings s = Settings::load("VantorGame", static_cast<int>(std::size(argv)), argv);
  EXPECT_EQ(s.getInt("port"), 7100);
  EXPECT_EQ(s.getString("host"), "b=c");
  EXPECT_EQ(s.getString("new"), "名字");
  // Overrides are consumed together with their values, and the program name in argv[0] is dropped.
  // The rest keeps its order.
  EXPECT_EQ(s.arguments(), (std::vector<std::string>{"--headless", "--script", "x.txt"}));
}

TEST_F(SettingsTest, MalformedOverridesAreIgnoredWithoutEchoingThem) {
  testsupport::captureDiagnostics();
  // Three faults in one list: no equals sign, an empty name, and a final --set with nothing after
  // it. None of them may end up among the plain arguments.
  const Settings s = Settings::load("VantorGame", std::vector<std::string>{"--set", "hunter2", "--set", "=x", "--set"});
  const std::string err = testsupport::capturedDiagnostics();
  // A mistyped override could contain a password, so the message must not repeat the text.
  EXPECT_EQ(err.find("hunter2"), std::string::npos);
  EXPECT_FALSE(s.has(""));
  EXPECT_TRUE(s.arguments().empty());
}

TEST_F(SettingsTest, TypedReadsFallBackOnText) {
  Settings s;
  struct Case {
    std::string value;
    long long asInt;
    bool asBool;
  };
  // An integer needs the whole text: 12abc falls back to -1, and so does the 20-digit number,
  // which exceeds the 64-bit range. For booleans, 0 and off give false, while text with no boolean
  // meaning such as abc returns the fallback, true here.
  const std::vector<Case> cases = {{"12", 12, true},   {"-3", -3, true},    {"0", 0, false},
                                   {"abc", -1, true},  {"12abc", -1, true}, {"", -1, true},
                                   {"TRUE", -1, true}, {"off", -1, false},  {"99999999999999999999", -1, true}};
  for (const Case& c : cases) {
    s.set("v", c.value);
    EXPECT_EQ(s.getInt("v", -1), c.asInt) << c.value;
    EXPECT_EQ(s.getBool("v", true), c.asBool) << c.value;
  }
}

TEST_F(SettingsTest, SecretsNeverAppearInTheDescription) {
  write("VantorGame.settings.json", R"({"report":{"reportKey":"K-123"},"feedbackSalt":"S-9","webBase":"w"})");
  Settings s = Settings::load("VantorGame", std::vector<std::string>{"--set", "loginPassword=P-7"});
  // The other two names count as secret without being marked, but feedbackSalt has to be declared.
  s.markSecret("feedbackSalt");
  EXPECT_TRUE(s.isSecret("report.reportKey"));
  EXPECT_TRUE(s.isSecret("loginPassword"));
  EXPECT_FALSE(s.isSecret("webBase"));
  const std::string text = s.describe();
  for (const char* secret : {"K-123", "S-9", "P-7"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  // The name is still listed with a placeholder, so a reader can see that the setting is present
  // without learning its value.
  EXPECT_NE(text.find("report.reportKey=(secret)"), std::string::npos);
  EXPECT_NE(text.find("webBase=w"), std::string::npos);
  // Hiding applies to the description only; the program itself still reads the real value.
  EXPECT_EQ(s.getString("report.reportKey"), "K-123");
}

TEST_F(SettingsTest, MissingOrBrokenFilesGiveDefaults) {
  EXPECT_FALSE(Settings::load("Nobody", std::vector<std::string>{}).has("x"));
  write("Broken.settings.json", "{\"x\": ");
  EXPECT_FALSE(Settings::load("Broken", std::vector<std::string>{}).has("x"));
  // This is valid JSON but not an object, so there are no names to take from it.
  write("List.settings.json", "[1,2]");
  EXPECT_FALSE(Settings::load("List", std::vector<std::string>{"--set", "y=1"}).has("x"));
  // The x element is closed by the wrong tag. The document is rejected as a whole, and the 1
  // already read is not kept.
  write("Bad.settings.xml", "<settings><x>1</settings>");
  EXPECT_FALSE(Settings::load("Bad", std::vector<std::string>{}).has("x"));
}

}  // namespace
