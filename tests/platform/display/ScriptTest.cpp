/*
 * Checks the scripts that drive a program without a user: parsing commands, reading program flags,
 * finding the node to click, and whole headless runs. A run test writes a script to a temporary
 * directory, creates an Application on a manual clock, puts nodes on its stage and calls run(),
 * which returns the exit code. The outcome is then read from the clock, the nodes, the dumped
 * tree, the picture or the captured diagnostics. Nodes and timers must be set up before run(), and
 * capturing must start before the code that reports.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/core/ManualClock.h"
#include "platform/core/Tweener.h"
#include "platform/display/Application.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/Focusable.h"
#include "platform/display/LabelButton.h"
#include "platform/display/NodeFinder.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/ProgramOptions.h"
#include "platform/display/Script.h"
#include "platform/display/Stage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Op = ScriptCommand::Op;

// A node that shows text, as a text field will.
class Label : public Sprite {
 public:
  // The text is what "until" searches and what the dump lists; the fill gives the node an area of
  // its own.
  explicit Label(std::string t) : text_(std::move(t)) { graphics().fillRect({0, 0, 100, 20}, 0x333333); }
  std::string kind() const override { return "text"; }
  std::optional<std::string> text() const override { return text_; }

 private:
  std::string text_;
};

// Stands in for an input field: a click on its filled area gives it the keyboard focus, after
// which "type" delivers its text through insertText. The text is appended, so repeated delivery
// would show in the comparison.
class Field : public Sprite, public Focusable {
 public:
  Field() { graphics().fillRect({0, 0, 200, 30}, 0xFFFFFF); }
  void insertText(const std::string& t) override { typed += t; }
  std::string typed;
};

// Owns one directory for as long as it lives and deletes it with all its content. The process
// number keeps parallel test programs apart, but two objects in one process share the same path,
// so only one may exist at a time.
class TempDir {
 public:
  TempDir() : path_(fs::temp_directory_path() / ("display_script_" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the caller gets the path and opens it.
    std::ofstream(file(name)) << text;
    return file(name);
  }

 private:
  fs::path path_;
};

// Headless runs need no window, and the script path makes the application read and run that file.
ProgramOptions headlessWith(const std::string& script) {
  ProgramOptions o;
  o.headless = true;
  o.scriptPath = script;
  return o;
}

}  // namespace

TEST(ScriptParse, ReadsEveryCommand) {
  std::string error;
  auto cmds = Script::parse(
      "# comment\n"
      "\n"
      "wait 250\r\n"
      "until 欢迎 光临 3000\n"
      "until \"x 12\"\n"
      "until Ready\n"
      "click btnOk\n"
      "click hall/room_link/btnJoin\n"
      "click 快速 加入\n"
      "click 960 540.5\n"
      "press 1 2\n"
      "move 3 4\n"
      "release 5 6\n"
      "type  hello world\n"
      "type \" padded \"\n"
      "key ENTER\n"
      "shot out/a.png\n"
      "dump tree.json\n"
      "quit\n"
      "quit 7\n"
      "until-clickable login/btnOk 5000\n"
      "until-clickable 快速 加入\n"
      "settle\n"
      "settle 250\n",
      &error);
  // Stops the test here on a parse error, since the lines below dereference the result.
  ASSERT_TRUE(cmds) << error;
  ASSERT_EQ(cmds->size(), 22u);
  const auto& c = *cmds;
  EXPECT_EQ(c[0].op, Op::Wait);
  EXPECT_EQ(c[0].ms, 250);
  // Comment and blank lines yield no command but still count, so messages point at the line as
  // seen in an editor.
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].op, Op::Until);
  // Without quotes, a number as the last word is the time-out and the words before it are the
  // text. With quotes the number belongs to the text, as in "x 12" below, and the default time-out
  // applies.
  EXPECT_EQ(c[1].text, "欢迎 光临");
  EXPECT_EQ(c[1].ms, 3000);
  EXPECT_EQ(c[2].text, "x 12");
  EXPECT_EQ(c[2].ms, Script::kDefaultUntilMs);
  EXPECT_EQ(c[3].text, "Ready");
  EXPECT_EQ(c[4].op, Op::Click);
  EXPECT_EQ(c[4].text, "btnOk");
  EXPECT_EQ(c[5].text, "hall/room_link/btnJoin");
  EXPECT_EQ(c[6].text, "快速 加入");
  // Exactly two numbers turn a click into a click at a position; any other words are a name, a
  // path or a label.
  EXPECT_EQ(c[7].op, Op::ClickAt);
  EXPECT_EQ(c[7].y, 540.5);
  EXPECT_EQ(c[8].op, Op::Press);
  EXPECT_EQ(c[9].op, Op::Move);
  EXPECT_EQ(c[10].op, Op::Release);
  EXPECT_EQ(c[10].x, 5);
  // Blanks between the command and its text are dropped. Quotes, as in the next case, are the way
  // to keep them.
  EXPECT_EQ(c[11].text, "hello world");
  EXPECT_EQ(c[12].text, " padded ");
  // Key names are accepted in any case and stored in lower case.
  EXPECT_EQ(c[13].text, "enter");
  EXPECT_EQ(c[14].text, "out/a.png");
  EXPECT_EQ(c[15].op, Op::Dump);
  EXPECT_EQ(c[16].code, 0);
  EXPECT_EQ(c[17].code, 7);
  EXPECT_EQ(c[18].op, Op::UntilClickable);
  EXPECT_EQ(c[18].text, "login/btnOk");
  EXPECT_EQ(c[18].ms, 5000);
  EXPECT_EQ(c[19].text, "快速 加入");
  EXPECT_EQ(c[19].ms, Script::kDefaultUntilMs);
  EXPECT_EQ(c[20].op, Op::Settle);
  EXPECT_EQ(c[20].ms, Script::kDefaultUntilMs);
  EXPECT_EQ(c[21].ms, 250);
}

// The whole message is compared, so wording and line number are both fixed. A number must fill its
// word ("10ms" fails) and a wait may not be negative. After a closing quote only a time-out may
// follow, whereas without quotes "soon" would be part of the text.
TEST(ScriptParse, RejectsMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 3", "line 1: unknown command \"jump\""},
      {"wait\n", "line 1: wait: expects a time in ms"},
      {"\nwait -5", "line 2: wait: expects a time in ms"},
      {"wait 10ms", "line 1: wait: expects a time in ms"},
      {"until", "line 1: until: expects the text to wait for"},
      {"until \"open", "line 1: until: unclosed quote"},
      {"until \"a\" soon", "line 1: until: expects a time-out in ms after the text"},
      {"click", "line 1: click: expects a name, a path or X Y"},
      {"press 1", "line 1: press: expects X Y"},
      {"move 1 2 3", "line 1: move: expects X Y"},
      {"release x y", "line 1: release: expects X Y"},
      {"key space", "line 1: key: expects enter, tab or back"},
      {"key enter tab", "line 1: key: expects one key"},
      {"shot", "line 1: shot: expects a file"},
      {"quit 300", "line 1: quit: expects an exit code 0 to 255"},
      {"quit now", "line 1: quit: expects an exit code 0 to 255"},
      {"until-clickable", "line 1: until-clickable: expects a name or a path"},
      {"until-clickable \"btnOk\" soon", "line 1: until-clickable: expects a time-out in ms after the text"},
      {"settle soon", "line 1: settle: expects a time-out in ms"},
      {"settle 10 20", "line 1: settle: expects a time-out in ms"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ProgramFlags, ReadTheCommonFlagsAndKeepTheRest) {
  std::string error;
  auto o = ProgramOptions::parse(
      {"--headless", "--script", "a.txt", "--set", "debug=1", "--set=url=http://x/?a=b", "--other", "file"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scriptPath, "a.txt");
  ASSERT_EQ(o->settings.size(), 2u);
  // The setting is split at its first equals sign only, so the value may contain more of them.
  EXPECT_EQ(o->settings[1], (std::pair<std::string, std::string>{"url", "http://x/?a=b"}));
  // Flags not known here are no error; they are kept in their order for the program itself.
  EXPECT_EQ(o->arguments, (std::vector<std::string>{"--other", "file"}));

  // The cases are a flag without its value, a setting without an equals sign, a setting with an
  // empty name, and an empty script path.
  for (std::vector<std::string> bad :
       {std::vector<std::string>{"--script"}, {"--set"}, {"--set", "novalue"}, {"--set", "=1"}, {"--script="}}) {
    EXPECT_FALSE(ProgramOptions::parse(bad, &error)) << bad[0];
  }
}

TEST(ScriptRun, DrivesTheProgramOnTheLoopClock) {
  TempDir dir;
  // No node is named "Test", so the click falls back to the button's label. The point 950 30 lies
  // inside the field placed at (900,20) with size 200x30, which gives it the focus that "type"
  // needs.
  auto script = dir.write("run.txt",
                          "wait 500\n"
                          "click Test\n"
                          "until Done 2000\n"
                          "click 950 30\n"
                          "type 你好\n"
                          "key tab\n"
                          "dump " +
                              dir.file("tree.json") +
                              "\n"
                              "shot " +
                              dir.file("shot.png") +
                              "\n"
                              "quit 3\n");
  ManualClock clock;
  Application app(headlessWith(script), clock, "test");
  ASSERT_TRUE(app.ok());
  auto button = LabelButton::create("Test");
  button->setName("testButton");
  button->setPosition(100, 100);
  app.stage().addChild(button);
  auto field = std::make_shared<Field>();
  field->setName("field");
  field->setPosition(900, 20);
  app.stage().addChild(field);

  // A start value no clock reading gives, so a click that never came cannot pass for one at time
  // 0.
  Millis clickedAt = -1;
  button->addEventListener(PointerEvent::kClick, [&](Event&) {
    clickedAt = clock.now();
    // The label appears 300 ms after the click at 500, so "until" is met at 800, well within its
    // 2000 ms. It looks for "Done" inside "All Done.", so part of a text is enough.
    app.loop().callLater(300, [&] {
      auto done = std::make_shared<Label>("All Done.");
      done->setName("status");
      app.stage().addChild(done);
    });
  });
  EXPECT_EQ(app.run(), 3);
  EXPECT_EQ(clickedAt, 500);
  // The commands after "until" take no loop time, so the clock still stands at 800 when the run
  // ends.
  EXPECT_EQ(clock.now(), 800);  // `until` sees the text at the drawing that first shows it
  EXPECT_EQ(field->typed, "你好");

  std::ifstream in(dir.file("tree.json"));
  auto tree = nlohmann::json::parse(in);
  EXPECT_EQ(tree["kind"], "stage");
  // Button, field and the label added during the run, in the order they were added.
  ASSERT_EQ(tree["children"].size(), 3u);
  const auto& b = tree["children"][0];
  EXPECT_EQ(b["name"], "testButton");
  EXPECT_EQ(b["kind"], "button");
  EXPECT_EQ(b["text"], "Test");
  EXPECT_EQ(b["x"], 100);
  EXPECT_EQ(b["width"], 160);
  EXPECT_EQ(b["visible"], true);
  EXPECT_EQ(tree["children"][2]["text"], "All Done.");
  // The key is left out for a node of this kind, not written as null or zero.
  EXPECT_FALSE(tree["children"][2].contains("frame"));

  SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1920);
  EXPECT_EQ(shot->h, 1080);
  SDL_FreeSurface(shot);
}

// Every case runs on the same small stage: a hidden button, a button under a cover, and a tween
// that outlasts the time-outs. Where "quit 0" follows the failing command, code 1 also proves that
// the script stopped there and did not go on.
TEST(ScriptRun, FailuresEndTheRunWithOneLineAndCodeOne) {
  struct Case {
    const char* script;
    const char* line;
  } cases[] = {
      {"click Nowhere\nquit 0\n",
       "script line 1 (click Nowhere): nothing visible and taking input is named \"Nowhere\""},
      {"wait 10\nuntil Never 200\nquit 0\n",
       "script line 2 (until Never 200): no visible text contained \"Never\" within 200 ms"},
      {"type abc\n", "script line 1 (type abc): no input field has the keyboard focus"},
      {"click hidden\n", "script line 1 (click hidden): nothing visible and taking input is named \"hidden\""},
      {"click under\n", "script line 1 (click under): \"under\" is covered at 50 50 by cover"},
      {"until-clickable hidden 300\n",
       "script line 1 (until-clickable hidden 300): nothing visible and taking input was named \"hidden\" within 300 "
       "ms"},
      {"settle 300\n", "script line 1 (settle 300): tweens still ran after 300 ms"},
  };
  for (const auto& c : cases) {
    // Declared before the application, so the directory is deleted only after the application is
    // gone.
    TempDir dir;
    ManualClock clock;
    Application app(headlessWith(dir.write("s.txt", c.script)), clock, "test");
    ASSERT_TRUE(app.ok());
    auto hidden = LabelButton::create("hidden");
    hidden->setName("hidden");
    hidden->setVisible(false);
    app.stage().addChild(hidden);
    // A button of 100x100 at the origin, so its click point is the middle, 50 50, as the message
    // says.
    auto under = LabelButton::create("under", 100, 100);
    under->setName("under");
    app.stage().addChild(under);
    auto cover = std::make_shared<Sprite>();
    cover->setName("cover");
    // Half transparent, yet it still covers the button for the pointer.
    cover->graphics().fillRect({0, 0, 100, 100}, 0, 0.5);
    app.stage().addChild(cover);
    Tweener slow(app.loop());
    // 500 units in 5 s: the cover has not moved off 50 50 when the first command runs, and the
    // tween is still going when "settle 300" gives up.
    slow.to(cover, {tweenX(cover, 500)}, {.duration = 5});
    testsupport::captureDiagnostics();
    int code = app.run();
    std::string err = testsupport::capturedDiagnostics();
    EXPECT_EQ(code, 1) << c.script;
    // Equality, not a search, so a second line of output would fail the case.
    EXPECT_EQ(err, std::string(c.line) + "\n") << c.script;
    // The clock stays far below the 5 s of the tween, so the run ended at the failure and did not
    // wait for the animation.
    EXPECT_LT(clock.now(), 1000) << c.script;
  }
}

// until-clickable waits for the node as click would find it (shown and taking input); settle waits for the
// last running tween of any tweener, and the shot after it shows the end position.
TEST(ScriptRun, UntilClickableAndSettleWaitForTheTreeNotForTime) {
  TempDir dir;
  auto script = dir.write("run.txt", "until-clickable panel/btnOk 5000\nclick btnOk\nsettle 5000\ndump " +
                                         dir.file("tree.json") + "\nquit 0\n");
  ManualClock clock;
  Application app(headlessWith(script), clock, "test");
  ASSERT_TRUE(app.ok());
  auto panel = std::make_shared<Sprite>();
  panel->setName("panel");
  panel->setVisible(false);
  auto ok = LabelButton::create("OK");
  ok->setName("btnOk");
  panel->addChild(ok);
  app.stage().addChild(panel);
  Tweener windows(app.loop());
  // The timers are set out of order and must fire by time: input goes off at 200, the panel is
  // shown at 300, input comes back at 400. At 300 the button can be seen but not clicked, so only
  // 400 meets both conditions.
  app.loop().callLater(300, [&] { panel->setVisible(true); });
  app.loop().callLater(200, [&] { panel->setMouseChildren(false); });
  app.loop().callLater(400, [&] { panel->setMouseChildren(true); });
  Millis clickedAt = -1;
  ok->addEventListener(PointerEvent::kClick, [&](Event&) {
    clickedAt = clock.now();
    // The click at 400 starts a move of 500 ms, so "settle" can end at 900 at the earliest. The
    // dump that follows must then hold the final x of 300.
    windows.to(panel, {tweenX(panel, 300)}, {.duration = 0.5});
  });
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(clickedAt, 400) << "shown at 300, taking input again at 400";
  EXPECT_GE(clock.now(), 900);
  EXPECT_LT(clock.now(), 1000) << "the frame after the tween's end";
  std::ifstream in(dir.file("tree.json"));
  EXPECT_EQ(nlohmann::json::parse(in)["children"][0]["x"], 300);
}

TEST(ScriptRun, ClickPicksTheTopMostThenLeftMostAndAcceptsPathsAndLabels) {
  auto stage = std::make_shared<Stage>();
  // Adds a row holding one button to the stage and returns the button, so that results can be
  // compared by node and not by name, which is the same in every row.
  auto makeRow = [&](const std::string& name, double x, double y) {
    auto row = std::make_shared<Sprite>();
    row->setName(name);
    row->setPosition(x, y);
    auto join = LabelButton::create("加入", 80, 40);
    join->setName("btnJoin");
    row->addChild(join);
    stage->addChild(row);
    return join;
  };
  // Height decides before the side: row3 is furthest left but lowest, and row1 beats row2 at the
  // same height because 200 is left of 500. The rows are added in another order, so tree order
  // cannot give this result by chance.
  auto lowLeft = makeRow("row3", 0, 300);
  auto topRight = makeRow("row2", 500, 100);
  auto topLeft = makeRow("row1", 200, 100);
  EXPECT_EQ(NodeFinder::clickable(*stage, "btnJoin").front(), topLeft);
  // A path narrows the search to buttons below the named row, which is how a lower one can still
  // be reached.
  EXPECT_EQ(NodeFinder::clickable(*stage, "row3/btnJoin").front(), lowLeft);
  EXPECT_TRUE(NodeFinder::clickable(*stage, "row9/btnJoin").empty());
  EXPECT_EQ(NodeFinder::clickable(*stage, "加入").size(), 3u);  // no node of that name: the labels
  topLeft->parent()->setMouseChildren(false);                   // no longer takes input itself
  EXPECT_EQ(NodeFinder::clickable(*stage, "btnJoin").front(), topRight);
}

TEST(ScriptRun, EndingWithoutQuitEndsAHeadlessRun) {
  TempDir dir;
  ManualClock clock;
  Application app(headlessWith(dir.write("s.txt", "wait 100\n")), clock, "test");
  testsupport::captureDiagnostics();
  // Running out of commands is not a failure: the code is 0, and only the message tells it from a
  // script that quit.
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(testsupport::capturedDiagnostics(), "script ended without quit\n");
}

TEST(ScriptRun, AnUnreadableOrBadScriptIsAStartFailure) {
  TempDir dir;
  ManualClock clock;
  // One capture spans both applications, so the text checked at the end holds the messages of
  // both.
  testsupport::captureDiagnostics();
  {
    // This file is never written, so the failure is in reading; the second application reads its
    // file but cannot parse it.
    Application app(headlessWith(dir.file("missing.txt")), clock, "test");
    EXPECT_EQ(app.run(), Application::kStartFailureCode);
  }
  {
    Application app(headlessWith(dir.write("bad.txt", "wait\n")), clock, "test");
    EXPECT_EQ(app.run(), Application::kStartFailureCode);
  }
  std::string err = testsupport::capturedDiagnostics();
  // Searched for and not compared whole, because the text comes from two runs and the directory
  // changes with the process number.
  EXPECT_NE(err.find("cannot read"), std::string::npos);
  EXPECT_NE(err.find("line 1: wait: expects a time in ms"), std::string::npos);
}

TEST(ProgramFlags, ABadCommandLineIsAStartFailureWithOneLine) {
  // The cast is needed because the constructor takes arguments in the form main receives them,
  // while these are string literals, which must not be written to.
  const char* argv[] = {"program", "--headless", "--set", "nameonly"};
  testsupport::captureDiagnostics();
  Application app(4, const_cast<char**>(argv), "test");
  EXPECT_FALSE(app.ok());
  // run() may still be called after a failed start: it returns the failure code, and the exact
  // comparison below shows that the message is not repeated.
  EXPECT_EQ(app.run(), Application::kStartFailureCode);
  EXPECT_EQ(testsupport::capturedDiagnostics(), "bad command line: --set needs name=value, got \"nameonly\"\n");
}
