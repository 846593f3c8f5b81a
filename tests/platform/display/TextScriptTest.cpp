// The automation script reaches real text fields: `type` goes into the focused input field, `until`
// and `dump` read the fields' texts (a password only as its mask).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/ManualClock.h"
#include "platform/display/Application.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"

using namespace platform;
namespace fs = std::filesystem;

// Runs a whole login through the script: a click gives the name field the focus, Tab moves to the
// password, and Enter makes the listener below write the greeting that the script's "until" line
// waits for.
TEST(TextScript, TypesIntoInputFieldsAndReadsTheirTexts) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("text_script_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string dump = (dir / "tree.json").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the application is given its path.
  std::ofstream(dir / "s.txt") << "click txtUserName\n"
                                  "type player7\n"
                                  "key tab\n"
                                  "type secret-1\n"
                                  "key enter\n"
                                  "until 欢迎 player7 1000\n"
                                  "dump "
                               << dump
                               << "\n"
                                  "quit 0\n";
  ManualClock clock;
  ProgramOptions options;
  options.headless = true;
  options.scriptPath = (dir / "s.txt").string();
  Application app(options, clock, "test");
  ASSERT_TRUE(app.ok());
  auto field = [&](const std::string& name, double y, int tab) {
    auto f = TextField::create();
    f->setName(name);
    f->setInput(true);
    f->setSize(300, 30);
    f->setY(y);
    // The script's "key tab" relies on these indices to get from the name (1) to the password (2).
    f->setTabIndex(tab);
    f->setBackground(0xFFFFFF);
    app.stage().addChild(f);
    return f;
  };
  auto name = field("txtUserName", 100, 1);
  auto password = field("txtPassword", 150, 2);
  password->setRestrict("a-zA-Z_0-9");
  password->setDisplayAsPassword(true);
  auto status = TextField::create();
  status->setAutoSize(true);
  status->setY(300);
  app.stage().addChild(status);
  // Enter is pressed while the password has the focus, yet the event still reaches this listener
  // on the stage. The status text is empty until then.
  app.stage().addEventListener(KeyEvent::kKeyDown, [&](Event& e) {
    if (static_cast<KeyEvent&>(e).code() == 13) status->setText("欢迎 " + name->plainText());
  });

  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(name->plainText(), "player7");
  EXPECT_EQ(password->plainText(), "secret1");  // the hyphen was refused

  std::ifstream in(dump);
  const auto tree = nlohmann::json::parse(in);
  std::map<std::string, std::string> texts;
  for (const auto& child : tree["children"]) {
    // The status field was never named, so its text is stored under the empty key. Children
    // without a text are skipped.
    if (child.contains("text")) texts[child.value("name", "")] = child["text"];
  }
  EXPECT_EQ(texts["txtUserName"], "player7");
  // Seven asterisks stand for the seven characters of "secret1", the text left after the
  // restriction.
  EXPECT_EQ(texts["txtPassword"], "*******");
  EXPECT_EQ(texts[""], "欢迎 player7");
  fs::remove_all(dir);
}
