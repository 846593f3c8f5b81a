// The lobby's start-up chain against the test peer's web service: the queue, the version check with its
// questions, the small-game list, and the start of the game.
#include "application/control/startup/StartupChain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "application/VantorGameSettings.h"
#include "application/control/Control.h"
#include "application/control/LibManager.h"
#include "application/control/http/Http.h"
#include "application/control/startup/UpdateFile.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/windows/AskView.h"
#include "application/view/windows/BusyView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/model/single/DropSingletons.h"

namespace application {
namespace {

using testsupport::pumpUntil;

// Each test sets the peer's replies for update.xml and littleGame.json, calls startUp() to run the
// queue as far as the version check, then pumps the loop until a question or the start of the game
// shows. The chain acts on the outside through the Lobby callbacks, which here only record, so
// outcomes are read from started, quits, opened and waitedFrames. Timeouts are brought about by
// advancing the manual clock. Settings and singletons are shared by the whole process, so TearDown
// has to reset them.
constexpr double kInstalled = 103;  // 1.0.3

class StartupChainTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  testsupport::LocalPeer peer;
  platform::NetService net{loop};
  platform::Scope scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<WindowsCommonListView> windows;
  std::shared_ptr<Control> control;
  std::unique_ptr<StartupChain> chain;
  std::vector<int> loads;
  std::vector<std::string> opened;
  std::vector<int> waitedFrames;
  // The function handed to afterFrames is held here and not run; a test calls it to let the wait
  // end.
  std::function<void()> afterWait;
  int started = 0;
  int quits = 0;
  // Set when the queue announces the version check, and the condition startUp() waits for.
  bool checking = false;

  void SetUp() override {
    platform::AppFolder::set(testsupport::distDir());
    // Replaces the shipped web address by name so that the web calls reach the peer. It has to be
    // in place before startUp() runs the queue.
    VantorGameSettings::current().serverConfig = {{"serverConfig.webBaseUrl", peer.webBaseUrl()}};
    Http::getInstance().start(scope, &loop, &net);
    windows = WindowsCommonListView::create(scope, &loop, [] {});
    stage->addChild(windows);
    control = Control::create(scope, loop, &net);
    StartupChain::Lobby lobby;
    lobby.handleLoad = [this](int percent) { loads.push_back(percent); };
    lobby.startGame = [this] { ++started; };
    lobby.openAddress = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    lobby.afterFrames = [this](int frames, std::function<void()> fn) {
      waitedFrames.push_back(frames);
      afterWait = std::move(fn);
    };
    lobby.quit = [this] { ++quits; };
    // The last argument lists the portal's addresses: a download page on the peer opens, one on
    // evil.example does not.
    chain = std::make_unique<StartupChain>(scope, control, *windows, std::move(lobby), kInstalled,
                                           std::vector<std::string>{"www.vantor.example", peer.webBaseUrl()});
  }
  void TearDown() override {
    checking = false;
    // The chain was given the control, the windows and callbacks that capture this fixture, so it
    // goes before those are disposed.
    chain.reset();
    control->lib().dispose();
    windows->dispose();
    scope.dispose();
    Http::getInstance().unbind();
    for (const char* call : {"update.xml", "littleGame.json"}) peer.peer().webReplies().clear(call);
    VantorGameSettings::current().serverConfig.clear();
    ConfigData::instance()->_littleGameList.clear();
    LibData::instance()->_banWord.reset();
    platform::AppFolder::reset();
    testsupport::dropSingletons();
  }

  // The values are pasted into the XML unescaped, so a url holding an ampersand or a quote would
  // make the reply malformed.
  void setVersion(const std::string& version, const std::string& forceVer, const std::string& url) {
    peer.peer().webReplies().set(
        "update.xml", {.contentType = "text/xml",
                       .body = "<?xml version=\"1.0\"?><root><update version=\"" + version + "\" forceVer=\"" +
                               forceVer + "\" url=\"" + url + "\"/></root>"});
  }
  // Finds the question by its type, not by a window name, and returns null while none is open,
  // which the tests also use to show that nothing was asked.
  std::shared_ptr<AskView> question() const {
    for (const auto& name : windows->windowNames()) {
      if (auto ask = std::dynamic_pointer_cast<AskView>(windows->GetWindow(name))) return ask;
    }
    return nullptr;
  }
  // False when no busy window is open and also when it shows another text, so a check for false
  // still holds if the next step has already put up its own busy text.
  bool busyShows(const std::string& text) const {
    const auto busy = std::dynamic_pointer_cast<BusyView>(windows->GetWindow(BusyView::BUSY_NAME));
    return busy && busy->busyText() == text;
  }
  // Dispatches a click straight to the button, at its point (1,1) turned into stage coordinates. A
  // failed ASSERT leaves only this helper, not the calling test, which then goes on and fails at
  // its own checks.
  void answer(bool ok) {
    const auto ask = question();
    ASSERT_NE(ask, nullptr);
    const auto art = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ask->art());
    ASSERT_NE(art, nullptr);
    const auto button = art->getChildByName(ok ? "btnOk" : "btnCancel");
    ASSERT_NE(button, nullptr);
    platform::PointerEvent click(platform::PointerEvent::kClick, button->localToGlobal({1, 1}), true, false);
    button->dispatchEvent(click);
  }
  // The web call of that path once the service has it (the loop sends it).
  std::optional<peer::WebCall> webCall(const std::string& path) {
    std::optional<peer::WebCall> found;
    pumpUntil(loop, [&] {
      // The loop does not stop at the first match, so the latest call of that path is the one
      // returned.
      for (const auto& call : peer.webCalls()) {
        if (call.path == path) found = call;
      }
      return found.has_value();
    });
    return found;
  }
  // Runs the queue up to the version check's request.
  void startUp() {
    // The same event announces other loads too, so the flag is or-ed: once the version check has
    // been seen, a later event of another type cannot clear it. An event without data leaves it as
    // it was.
    scope.listen(control, Events::LOAD_GLOBAL_COMPLETE, [this](platform::Event& event) {
      const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<LoadGlobalData>();
      checking = checking || (data != nullptr && data->typer == LibManager::CHECK_UPDATE);
    });
    control->startup();
    // A stopped queue ends the wait as well, so a queue that fails shows up at once in the next
    // assertion instead of using up the waiting time.
    ASSERT_TRUE(pumpUntil(loop, [this] { return checking || control->lib().stopped(); }));
    ASSERT_FALSE(control->lib().stopped());
  }
};

// The offered 1.0.3 equals the installed 103, and only a higher version asks. The chain therefore
// goes from the check to the small-game list and on to the game with no window left open.
TEST_F(StartupChainTest, NoNewerVersionGoesOnToTheSmallGamesAndThenTheGame) {
  setVersion("1.0.3", "1.0.1", "http://127.0.0.1/d.html");
  startUp();
  EXPECT_FALSE(loads.empty());
  EXPECT_EQ(loads.back(), 100) << "the bar is hidden as the queue completes";
  EXPECT_TRUE(ConfigData::instance()->_loginServerPort == 5000);
  ASSERT_TRUE(LibData::instance()->_banWord.has_value());
  const auto call = webCall("/update.xml");
  ASSERT_TRUE(call);
  ASSERT_EQ(call->query.count("rdn"), 1u);
  const double rdn = std::stod(call->query.at("rdn"));
  EXPECT_TRUE(rdn >= 0 && rdn < 1) << rdn;
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(windows->GetWindow(BusyView::BUSY_NAME), nullptr);
  EXPECT_TRUE(webCall("/littleGame.json"));
  EXPECT_EQ(quits, 0);
}

// 1.0.4 is above the installed 1.0.3 while forceVer 1.0.1 is below it, so the question is only a
// suggestion and cancelling it leads on to the game.
TEST_F(StartupChainTest, ANewerVersionAsksAndCancelGoesOn) {
  setVersion("1.0.4", "1.0.1", "http://127.0.0.1/d.html");
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return question() != nullptr; }));
  EXPECT_EQ(windows->GetWindow(BusyView::BUSY_NAME), nullptr) << "the busy window closes first";
  EXPECT_EQ(question()->alertText(), UpdateFile::SUGGESTED_TEXT);
  answer(false);
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(quits, 0);
}

// OK does two things in order: it opens the page at once, then asks for a wait, and only the end
// of that wait quits. The game must not start in between.
TEST_F(StartupChainTest, OkOpensThePortalsPageAndEndsTwentyFourFramesLater) {
  setVersion("1.0.4", "1.0.1", peer.webBaseUrl() + "/download.html");
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return question() != nullptr; }));
  answer(true);
  EXPECT_EQ(opened, std::vector<std::string>{peer.webBaseUrl() + "/download.html"});
  EXPECT_EQ(waitedFrames, std::vector<int>{StartupChain::EXIT_FRAMES});
  EXPECT_EQ(quits, 0);
  // Until this call the wait has not ended, which is why quits was still 0 above.
  afterWait();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(started, 0);
}

// forceVer equal to the installed version is enough to force: 1.0.3 against 103. Cancel then quits
// directly, without the wait that follows an opened page.
TEST_F(StartupChainTest, TheForcedQuestionEndsTheLobbyOnCancel) {
  setVersion("1.0.4", "1.0.3", "http://127.0.0.1/d.html");
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return question() != nullptr; }));
  EXPECT_EQ(question()->alertText(), UpdateFile::FORCED_TEXT);
  answer(false);
  EXPECT_EQ(quits, 1);
  // The loop gets another turn before the count is read, so a start that the answer had merely
  // queued would show.
  loop.settle();
  EXPECT_EQ(started, 0);
}

// The address is checked before openAddress is called, so nothing is recorded in opened. As the
// update is only suggested, the player goes on to the game although the answer was OK.
TEST_F(StartupChainTest, ADownloadAddressOffThePortalOpensNothingAndGoesOnAsOnCancel) {
  setVersion("1.0.4", "1.0.1", "http://evil.example/d.html");
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return question() != nullptr; }));
  answer(true);
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_EQ(quits, 0);
}

// No page opened, so there is nothing to wait for: the lobby quits inside the click and
// afterFrames is not called.
TEST_F(StartupChainTest, AForcedDownloadAddressOffThePortalOpensNothingAndEndsTheLobby) {
  setVersion("1.0.4", "1.0.3", "javascript:alert(1)");
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return question() != nullptr; }));
  answer(true);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(waitedFrames.empty());
  EXPECT_EQ(quits, 1);
}

// A status of 500 counts as no answer about versions, so the start goes on without a question.
TEST_F(StartupChainTest, AFailedVersionCheckGoesOn) {
  peer.peer().webReplies().set("update.xml", {.status = 500, .body = "down"});
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_EQ(question(), nullptr);
}

// The body breaks off inside a tag. A reply that cannot be parsed takes the same way as a failed
// request.
TEST_F(StartupChainTest, AnUnreadableVersionReplyGoesOn) {
  peer.peer().webReplies().set("update.xml", {.body = "<root><upd"});
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_EQ(question(), nullptr);
}

TEST_F(StartupChainTest, AVersionCheckThatTimesOutGoesOn) {
  // The reply is held back for 1500 ms so that the request is still open when the manual clock
  // jumps ahead. The test first waits until the peer has the call, otherwise the jump could come
  // before the request went out.
  peer.peer().webReplies().set("update.xml", {.body = "<root/>", .delayMs = 1500});
  startUp();
  ASSERT_TRUE(webCall("/update.xml"));
  EXPECT_TRUE(busyShows(StartupChain::CHECK_UPDATE_BUSY));
  loop.advance(Http::TIME_OUT_MS);
  // By now the small-game step may have opened its own busy window, so only the version check's
  // text is ruled out.
  EXPECT_FALSE(busyShows(StartupChain::CHECK_UPDATE_BUSY));
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_EQ(question(), nullptr);
}

// The two entries differ in what matters only by their text field: "good_1" is a plain name,
// "../evil" is a path. The bad entry is left out whole and the good one beside it stays, found by
// its id 201.
TEST_F(StartupChainTest, TheSmallGameListKeepsTheSoundEntriesAndAHostileOneIsDropped) {
  setVersion("1.0.3", "1.0.1", "");
  peer.peer().webReplies().set(
      "littleGame.json",
      {.contentType = "application/json",
       .body = R"({"littleGame":{"game":[{"name":"a","id":201,"text":"good_1","img":"http://x/p.png","w":640,"h":480},)"
               R"({"name":"b","id":202,"text":"../evil","img":"http://x/p.png","w":640,"h":480}]}})"});
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  const auto& list = ConfigData::instance()->_littleGameList;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front()->_lbxAddress, "good_1");
  EXPECT_NE(ConfigData::instance()->getLittleGameById(201), nullptr);
}

// The list is not needed for the start: a 404 leaves it empty and the game starts all the same.
TEST_F(StartupChainTest, AnUnreadableOrLostSmallGameListLeavesItEmptyAndGoesOn) {
  setVersion("1.0.3", "1.0.1", "");
  peer.peer().webReplies().set("littleGame.json", {.status = 404, .body = "no"});
  startUp();
  ASSERT_TRUE(pumpUntil(loop, [this] { return started > 0; }));
  EXPECT_TRUE(ConfigData::instance()->_littleGameList.empty());
}

TEST_F(StartupChainTest, ASmallGameListThatTimesOutLeavesItEmptyAndGoesOn) {
  setVersion("1.0.3", "1.0.1", "");
  // Held back like the version reply above, this time while the small-game list is awaited, so
  // started must still be 0 before the clock moves.
  peer.peer().webReplies().set("littleGame.json", {.body = "{}", .delayMs = 1500});
  startUp();
  ASSERT_TRUE(webCall("/littleGame.json"));
  EXPECT_TRUE(busyShows(StartupChain::LITTLE_GAME_BUSY));
  EXPECT_EQ(started, 0);
  loop.advance(Http::TIME_OUT_MS);
  // No pumping here: the timeout itself, run inside advance, finishes the chain and closes the
  // busy window.
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(ConfigData::instance()->_littleGameList.empty());
  EXPECT_EQ(windows->GetWindow(BusyView::BUSY_NAME), nullptr);
}

}  // namespace
}  // namespace application
