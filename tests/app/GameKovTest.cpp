/*
 * Takes the GameKov module from creation to disposal with a recording host, a manual clock and
 * package files on disk. The tests raise the events that the module's parts react to, then check
 * the host's calls, the shared data objects and the views. There are two ways to start:
 * startWithHost() hands over a room and a user, while pressTest() starts test mode with no host
 * attached. That choice decides how an error ends: with a host the module reports to it and is
 * disposed, without one it stays and shows its own alert. Connection results are raised by hand,
 * so no server is needed.
 */
#include "app/GameKov.h"
#include "app/event/Events.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameKovSettings.h"
#include "app/control/Control.h"
#include "app/control/LibManager.h"
#include "app/control/SoundManager.h"
#include "app/control/socket/SocketLink.h"
#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/view/View.h"
#include "app/view/fight/FightView.h"
#include "app/view/loading/LoadingView.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/assets/Package.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/LabelButton.h"
#include "platform/display/PointerEvent.h"
#include "platform/net/NetService.h"
#include "platform/net/WebNotices.h"
#include "platform/system/AppFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/app/FakeHost.h"

namespace app {
namespace {

using testsupport::FakeHost;

// Given as the reason of an error state and expected unchanged in the alert, the host's or the
// module's own.
const char* const NET_ERROR = "网络错误，请检查连接情况后重新登陆!";

// The texts of the open alerts, bottom to top.
std::vector<std::string> alertTexts(const WindowsCommonListView& windows) {
  std::vector<std::string> texts;
  for (const auto& name : windows.windowNames()) {
    // Windows of another type give null here and are passed over.
    if (const auto alert = std::dynamic_pointer_cast<AlertView>(windows.GetWindow(name))) {
      texts.push_back(alert->alertText());
    }
  }
  return texts;
}

// A loop on a manual clock with the network service, a module and, when asked, a host.
class GameKovTest : public ::testing::Test {
 protected:
  // The order of these members matters: the loop refers to the clock, the service to the loop, and
  // the module to all that stands above it. They are destroyed in reverse, so the fixture's
  // reference to the module goes before the things the module uses.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
  platform::Scope moduleScope;
  // Created with the fixture, hence before SetUp() names the application folder; failPackages()
  // can still change the folder afterwards.
  std::shared_ptr<GameKov> game = GameKov::create(moduleScope, &loop, &net);
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<RoomInfo> room = std::make_shared<RoomInfo>();

  // The module loads its real art from the application folder the build wrote.
  void SetUp() override { platform::AppFolder::set(testsupport::distDir()); }

  // An application folder without the module's packages.
  void failPackages() { platform::AppFolder::set(std::filesystem::temp_directory_path() / "kov-without-art"); }

  // The reference is null when a test gave the module away. A test may also have disposed the
  // module itself, and then this is a second dispose().
  void TearDown() override {
    platform::AppFolder::reset();
    if (game) {
      game->dispose();
    }
  }

  // The host gets its own reference to the module, so a test can reset `game` and leave the host
  // as the owner, until quitChild() drops that one too.
  void startWithHost() {
    host->game = game;
    game->getParent(host);
    room->_roomId = 7;
    room->_roomType = 2;
    room->_serverIp = "127.0.0.1";
    room->_serverPort = 1;  // nothing listens there
    HostUserInfo user;
    user._chrId = 4242;
    user._nikeName = "甲";
    // The fraction shows how gold is reported: the host is later told 300, not 301, so it is cut
    // off rather than rounded.
    user._gold = 300.7;
    // The ban words given here are read back from ConstData in
    // TestAfterSelfLoadCompleteDoesNothing.
    game->selfLoadComplete(room, user, "坏|词", false, "http://127.0.0.1:1");
  }

  // The event is handled inside dispatchEvent(), so a test can check the effects at once without
  // running the loop. It goes through `game` and cannot be used after a test has reset that
  // pointer.
  void raiseState(const std::string& type, const std::string& reason = {}) {
    HasDataEvent event(Events::CONNECT_STATES, ConnectStatesData{type, reason});
    game->control().dispatchEvent(event);
  }

  // Dispatched on the module itself, where raiseState() uses its control object. The request is
  // taken by value, so a test's named request is left as it was.
  void send(SendRequest request) {
    HasDataEvent event(Events::SEND_DATA_TO_SERVER, std::move(request), true);
    game->dispatchEvent(event);
  }

  // Leaves type and typer at their defaults; a test that needs them sets them on the result.
  static SendRequest request(int command, int subCommand, std::vector<SendItem> items) {
    SendRequest r;
    r.command = command;
    r.subCommand = subCommand;
    r.sendData = std::move(items);
    return r;
  }

  // The click goes to the button object directly, not by way of a screen position, so a test can
  // also press after the button has been hidden.
  void pressTest() {
    platform::PointerEvent click(platform::PointerEvent::kClick, {0, 0}, true, false);
    game->testButton()->dispatchEvent(click);
  }
};

TEST_F(GameKovTest, ConstructionShowsTheLoadingViewAndTheTestButtonOnly) {
  EXPECT_EQ(game->testButton()->label(), "Test");
  EXPECT_TRUE(game->testButton()->visible());
  EXPECT_FALSE(game->view().isListShown());
  // Two packages are queued at creation, and test mode brings the queue to three. Other tests use
  // this count to tell whether test mode started.
  EXPECT_EQ(game->control().libManager().queue().size(), 2u);
  EXPECT_TRUE(ConstData::exists());
  EXPECT_TRUE(HallData::exists());
}

TEST_F(GameKovTest, TestButtonStartsTestModeOnce) {
  // The setting is shared by the whole process, so it is cleared at the end to keep the name out
  // of later tests.
  GameKovSettings::current().testNickname = "测试";
  pressTest();
  pressTest();
  const auto& own = MineData::instance()->_userInfo;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->_chrId, 80358);
  EXPECT_EQ(own->_nikeName, "测试");
  EXPECT_TRUE(own->_isFamale);
  EXPECT_EQ(own->curGold(), 9720);
  const auto& testRoom = ConstData::instance()->_roomInfo;
  ASSERT_NE(testRoom, nullptr);
  EXPECT_EQ(testRoom->_serverIp, "127.0.0.1");
  EXPECT_EQ(testRoom->_serverPort, 10001);
  EXPECT_EQ(testRoom->_roomName, "Tolvane金币房间");
  EXPECT_EQ(testRoom->_roomType, 2);
  EXPECT_EQ(testRoom->_deskCount, 120);
  EXPECT_TRUE(FightData::instance()->_isUserAgreeCamera);
  // The exact list also covers the second press, which must not add an entry.
  EXPECT_EQ(game->control().libManager().queue(),
            (std::vector<std::string>{"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx",
                                      "gameResource/kov/hall.lbx"}));
  GameKovSettings::current().testNickname.clear();
}

// Pressed, the button has done its work: it leaves the screen (it stood over the top-left seat's head) and
// takes no more presses, so neither the table nor a failed load's alert shows a button that does nothing.
TEST_F(GameKovTest, TheTestButtonLeavesTheScreenOncePressed) {
  pressTest();
  EXPECT_FALSE(game->testButton()->visible());
  EXPECT_FALSE(game->testButton()->mouseEnabled());
  EXPECT_EQ(game->control().libManager().queue().size(), 3u) << "test mode started";
}

TEST_F(GameKovTest, TestAfterSelfLoadCompleteDoesNothing) {
  startWithHost();
  EXPECT_FALSE(game->testButton()->visible());
  pressTest();
  // Had the press started test mode, this would be 80358, the room below another object and the
  // queue three long.
  EXPECT_EQ(MineData::instance()->_userInfo->_chrId, 4242);
  // Compares pointers: the module works on the caller's room object, not on a copy. That is why
  // disposal can change the caller's desks.
  EXPECT_EQ(ConstData::instance()->_roomInfo, room);
  EXPECT_EQ(ConstData::instance()->_banWord, "坏|词");
  EXPECT_EQ(game->control().libManager().queue().size(), 2u);
}

TEST_F(GameKovTest, LoadingProgressReachesTheViewAndCompletionConnects) {
  startWithHost();
  // Capturing starts before the loop runs, as the completion line is written during settle().
  testsupport::captureDiagnostics();
  loop.settle();
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_NE(log.find("资源加载完毕..."), std::string::npos) << log;
  EXPECT_FALSE(game->view().loadingView().visible()) << "hidden at 100";
  EXPECT_TRUE(host->calls.empty()) << "connecting: no host call yet";
}

// The last package's last bytes, the loading view's 100 % (it hides) and the completion come in one step of the
// loop: the table's pictures are decoded within it, so the screen still shows the loading view meanwhile, and
// the table made at the connection has nothing left to decode.
TEST_F(GameKovTest, TheTablesPicturesAreDecodedAsTheLoadingCompletes) {
  startWithHost();
  // Both start at the value that fails the checks below, so a completion event that never comes
  // cannot pass.
  std::size_t decodedAtCompletion = 0;
  bool loadingShownAtCompletion = true;
  // The state is sampled inside the event: after settle() the numbers would no longer tell whether
  // the decoding came before or after the completion.
  game->control().addEventListener(Events::LOAD_COMPLETE, [&](platform::Event&) {
    for (const auto& package : game->control().libManager().symbols().packages()) {
      decodedAtCompletion += package->decodedBytes();
    }
    loadingShownAtCompletion = game->view().loadingView().visible();
  });
  loop.settle();
  // The packages together must hold more than 4 MiB of decoded data, as 4 << 20 is 4,194,304
  // bytes.
  EXPECT_GT(decodedAtCompletion, std::size_t{4} << 20);
  EXPECT_FALSE(loadingShownAtCompletion) << "hidden at 100, in the same step";
  EXPECT_FALSE(game->view().isListShown()) << "no table yet: still connecting";
}

TEST_F(GameKovTest, SuccessSendsTheRoomLoginFirstThenBuildsTheViewsThenHidesTheRoomList) {
  startWithHost();
  std::vector<std::string> order;
  host->onCall = [&](const std::string& call) {
    order.push_back(call);
    // Each host call is followed by the state of the views at that moment, so one list proves both
    // the call and that the views were built before it.
    order.push_back(game->view().isListShown() ? "views built" : "no views");
  };
  // The start of a connection is not reported to the host; only its outcome is.
  raiseState("start");
  EXPECT_TRUE(host->calls.empty());
  raiseState("success");
  const auto& history = HallData::instance()->_debugRoomArr;
  // Exactly one record: the room login, holding the user's id from startWithHost(), is all that
  // success sends.
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].typer, "send");
  EXPECT_EQ(history[0].command, 1);
  ASSERT_EQ(history[0].sendData.size(), 2u);
  EXPECT_EQ(history[0].sendData[0].number(), 4242);
  EXPECT_EQ(history[0].sendData[1].number(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"showRoomList(false)", "views built"}));
}

TEST_F(GameKovTest, ErrorBeforeSuccessAlertsShowsTheRoomListLeavesAndIsDisposed) {
  startWithHost();
  // A weak reference lets the test see the module's end without delaying it.
  std::weak_ptr<GameKov> weak = game;
  game.reset();  // the host holds the module, as a lobby does
  testsupport::captureDiagnostics();
  // Built by hand, because raiseState() goes through `game`, which is null by now.
  HasDataEvent event(Events::CONNECT_STATES, ConnectStatesData{"error", NET_ERROR});
  // The temporary from lock() keeps the module alive to the end of this statement. It is needed,
  // as the host drops its own reference in quitChild() while the event is still being handled.
  weak.lock()->control().dispatchEvent(event);
  const std::string log = testsupport::capturedDiagnostics();
  // The order is part of the check: quitChild() has to come last, because the host disposes and
  // releases the module in it.
  EXPECT_EQ(host->calls, (std::vector<std::string>{std::string("showAlert(") + NET_ERROR + ")", "showRoomList(true)",
                                                   "updateUser(300)", "setMusic(true)", "quitChild()"}));
  EXPECT_EQ(net.notices().outstanding(), 1u) << "the visit log outlives the module";
  EXPECT_EQ(moduleScope.liveCount(), 0u) << "and nothing of the module waits for it";
  EXPECT_NE(log.find("释放游戏内存"), std::string::npos);
  EXPECT_TRUE(weak.expired()) << "nothing keeps the module after the host dropped it";
  // The data objects exist from the module's creation or start and must go with it, or the next
  // module in this process would find old state.
  EXPECT_FALSE(ConstData::exists());
  EXPECT_FALSE(MineData::exists());
  EXPECT_FALSE(HallData::exists());
  EXPECT_FALSE(FightData::exists());
  // No list and an empty list both count as no desks here, as this test adds none.
  ASSERT_TRUE(room->userDesks.has_value() == false || room->userDesks->empty());
}

TEST_F(GameKovTest, DisposeLeavesNothingThatRunsTheModulesCode) {
  startWithHost();
  loop.settle();  // loads, then a connection attempt is under way
  // Something must be live first, otherwise the zeros after dispose() would prove nothing.
  EXPECT_GT(moduleScope.liveCount(), 0u);
  game->dispose();
  EXPECT_EQ(game->liveCount(), 0u);
  EXPECT_EQ(moduleScope.liveCount(), 0u);
  EXPECT_TRUE(game->isDisposed());
  // From here on the disposed module is poked from outside: a direct call, a late connection
  // error, then a long stretch of time for any timer left behind. None may reach the host.
  game->rightClick();
  raiseState("error", NET_ERROR);
  loop.advance(20000);
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(GameKovTest, DisposeEmptiesTheSharedRoomsCreatedDesks) {
  startWithHost();
  // The desk is added through the test's own pointer to the room, which the module shares.
  room->addUserDesk(std::make_shared<CreateRoomData>());
  game->dispose();
  // The list is emptied but stays present, so the owner of the room still finds one.
  ASSERT_TRUE(room->userDesks.has_value());
  EXPECT_TRUE(room->userDesks->empty());
}

TEST_F(GameKovTest, LeaveRequestWithAHostLeavesAndIsNotRecorded) {
  startWithHost();
  raiseState("success");
  // Drops the showRoomList(false) that success caused, so that the list below holds the leaving
  // alone.
  host->calls.clear();
  // Taken before the request, because leaving disposes the module and the shared HallData goes
  // with it. The history must be read through this handle, not through a new instance().
  const auto hall = HallData::instance();
  const auto before = hall->_debugRoomArr.size();
  // Command 2 with subcommand 5 and the user's id is the request to leave. With a host attached it
  // ends the module at once.
  send(request(2, 5, {SendItem::longValue(4242)}));
  EXPECT_EQ(host->calls, (std::vector<std::string>{"updateUser(300)", "setMusic(true)", "quitChild()"}));
  EXPECT_TRUE(game->isDisposed());
  EXPECT_EQ(hall->_debugRoomArr.size(), before);
}

TEST_F(GameKovTest, LeaveRequestInTestModeIsSentNotRecordedAndTheModuleStays) {
  pressTest();
  raiseState("success");
  const auto before = HallData::instance()->_debugRoomArr.size();
  // The same leave request with the test user's id. No host is attached to go back to, so the
  // module must survive it.
  send(request(2, 5, {SendItem::longValue(80358)}));
  EXPECT_EQ(HallData::instance()->_debugRoomArr.size(), before);
  EXPECT_FALSE(game->isDisposed());
  // An error after a success lands in the module's own alert window, and the views already built
  // stay.
  raiseState("error", NET_ERROR);
  EXPECT_TRUE(game->view().isListShown());
  EXPECT_EQ(alertTexts(*game->view().windows()), std::vector<std::string>{NET_ERROR});
}

TEST_F(GameKovTest, ErrorAloneBuildsTheViewsAndShowsTheAlert) {
  pressTest();
  // No success came before, so the error itself has to build the views that the alert is shown in.
  raiseState("error", NET_ERROR);
  EXPECT_TRUE(game->view().isListShown());
  EXPECT_EQ(alertTexts(*game->view().windows()), std::vector<std::string>{NET_ERROR});
  EXPECT_FALSE(game->isDisposed());
}

TEST_F(GameKovTest, OutboundRecordingRules) {
  startWithHost();
  raiseState("success");
  auto& history = HallData::instance()->_debugRoomArr;
  auto& fightLog = FightData::instance()->_fightSendListArr;
  // Removes the login record, so the counts below start from zero.
  history.clear();

  // sendData is never set here, so neither log takes the request. The request 119 below passes an
  // empty list instead, and that one is recorded.
  SendRequest noList;
  noList.type = "closeSocket";
  send(noList);
  EXPECT_TRUE(history.empty());
  EXPECT_TRUE(fightLog.empty());

  // Requests of command 4 go to the fight log and leave the room history alone.
  SendRequest play = request(4, 110, {SendItem::longValue(0), SendItem::longValue(3)});
  play.type = "outCard";
  send(play);
  ASSERT_EQ(fightLog.size(), 1u);
  EXPECT_EQ(fightLog[0].type, "outCard");
  send(request(4, 119, {}));
  EXPECT_EQ(fightLog.size(), 2u) << "an empty list is a list";
  EXPECT_TRUE(history.empty());

  // A request marked "camera" is kept out of both logs, though it does carry a list.
  SendRequest frame = request(3, 255, {SendItem::rawBytes({0xFF, 0xD8}, 1)});
  frame.typer = "camera";
  send(frame);
  EXPECT_TRUE(history.empty());
  EXPECT_EQ(fightLog.size(), 2u);

  // The four items are user id, action, desk and seat. Action 4 is "ready" and action 2, sent
  // next, is "stand up"; both are recorded, but only the second blocks the table's input.
  send(request(2, 3,
               {SendItem::longValue(4242), SendItem::longValue(4), SendItem::longValue(0), SendItem::longValue(1)}));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(game->view().fightView()->mouseChildren(), true) << "ready keeps the table's input";
  send(request(2, 3,
               {SendItem::longValue(4242), SendItem::longValue(2), SendItem::longValue(0), SendItem::longValue(1)}));
  EXPECT_EQ(history.size(), 2u);
  EXPECT_FALSE(game->view().fightView()->mouseChildren()) << "a stand-up request takes the table's input away";
  // Each record becomes one part: "send" is its typer, 3 its subcommand, and the four items follow
  // by name. The closing len=2 is the number of records.
  EXPECT_EQ(HallData::instance()->anlyzeDebugRoom(),
            "[send:3],id=4242,act=4,desk=0,seat=1.[send:3],id=4242,act=2,desk=0,seat=1;len=2.");
  EXPECT_TRUE(host->calls.size() == 1u) << "only showRoomList(false)";
}

TEST_F(GameKovTest, RoomErrorTextGoesThroughTheHostAndQuitGameLeaves) {
  startWithHost();
  raiseState("success");
  host->calls.clear();
  // Raised on the view, as the module's windows would do it; with a host attached the text goes to
  // the host's alert and no own alert is needed.
  HasDataEvent alert(Events::REQUEST_GLOBAL_WINDOW, GlobalWindowData{"金币不足"}, true);
  game->view().dispatchEvent(alert);
  EXPECT_EQ(host->calls, std::vector<std::string>{"showAlert(金币不足)"});
  HasDataEvent quit(Events::QUIT_GAME, {}, true);
  game->view().dispatchEvent(quit);
  // Only the last call is compared here; the full leaving sequence is checked in the leave request
  // test.
  EXPECT_EQ(host->calls.back(), "quitChild()");
  EXPECT_TRUE(game->isDisposed());
}

TEST_F(GameKovTest, APackageThatFailsToLoadAlertsAndTakesAHostedPlayerBackToTheRoomList) {
  // The folder is changed before the loop runs, since the packages are read during settle().
  failPackages();
  startWithHost();
  std::weak_ptr<GameKov> weak = game;
  game.reset();
  loop.settle();
  // The same way out as after a connection error, with another alert text.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"showAlert(游戏加载失败！)", "showRoomList(true)", "updateUser(300)",
                                                   "setMusic(true)", "quitChild()"}));
  EXPECT_TRUE(weak.expired());
}

// Alone, a package that fails shows the module's own alert, drawn in code when its art is what failed; the
// loading view goes and nothing of the room is built, so no tap can send anything.
TEST_F(GameKovTest, APackageThatFailsToLoadAloneShowsTheModulesOwnAlertOverNothingOfTheRoom) {
  // Packages load in the order common, table, hall, and the first one missing is the one reported.
  // With only gameCommon.lbx present, kovFight.lbx and hall.lbx are both absent, but the log has
  // to name kovFight.lbx.
  struct Case {
    const char* about;
    std::vector<std::string> present;  // the packages of gameResource/kov that load
    std::string failing;
  };
  const Case cases[] = {
      {"the common art fails: no art for the alert", {}, "gameCommon.lbx"},
      {"the table art fails", {"gameCommon.lbx"}, "kovFight.lbx"},
      {"the hall art fails, after two thirds", {"gameCommon.lbx", "kovFight.lbx"}, "hall.lbx"},
  };
  const auto dist = std::filesystem::path(testsupport::distDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kov-failing-art-" + std::to_string(getpid()));
    // Clears what an aborted run with the same id may have left, as a package from it would change
    // the case.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "gameResource/kov");
    for (const auto& name : c.present) {
      std::filesystem::copy_file(dist / "gameResource/kov" / name, folder / "gameResource/kov" / name);
    }
    platform::AppFolder::set(folder);
    // The first case uses the fixture's module. Each case ends by dropping its module, so the
    // later ones create a new one on the same loop and scope.
    if (!game) {
      game = GameKov::create(moduleScope, &loop, &net);
    }
    testsupport::captureDiagnostics();
    pressTest();
    loop.settle();
    const std::string log = testsupport::capturedDiagnostics();
    EXPECT_NE(log.find("资源加载失败: gameResource/kov/" + c.failing), std::string::npos) << log;
    const auto& windows = game->view().windows();
    ASSERT_TRUE(windows);
    EXPECT_EQ(alertTexts(*windows), std::vector<std::string>{"游戏加载失败！"});
    // Window names run from bottom to top, so back() is the alert on top.
    const auto alert = std::dynamic_pointer_cast<AlertView>(windows->GetWindow(windows->windowNames().back()));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->art()) << "the alert has art to show, its own or drawn in code";
    EXPECT_FALSE(game->view().loadingView().visible());
    EXPECT_FALSE(game->view().isListShown());
    EXPECT_EQ(game->view().hallView(), nullptr);
    EXPECT_EQ(game->view().fightView(), nullptr);
    EXPECT_FALSE(game->isDisposed());
    EXPECT_TRUE(HallData::instance()->_debugRoomArr.empty()) << "nothing was sent";
    // Disposed before the next case, so that its module starts with fresh data objects and not
    // with this one's.
    game->dispose();
    game.reset();
    std::filesystem::remove_all(folder);
  }
}

TEST_F(GameKovTest, SoundRequestsAndVoiceChangesFromTheViewsReachTheSoundManager) {
  SoundInfo effect;
  effect._linkName = "gameResource/kov/sound/card.mp3";
  effect._isTemp = true;
  HasDataEvent play(Events::PLAY_VOICE, PlayVoiceData{effect}, true);
  game->view().dispatchEvent(play);
  // A reference to the manager's live list, so the checks after each event see its current
  // content.
  const auto& effects = game->control().soundManager().soundList();
  ASSERT_EQ(effects.size(), 1u);
  // The setting is a percentage: 50 has to become a volume of 0.5 on the effect that is already in
  // the list.
  GameSetData::instance()->_soundVolume = 50;
  HasDataEvent volume(Events::CHANGE_VOICE, ChangeVoiceData{"volume", 1}, true);
  game->view().dispatchEvent(volume);
  EXPECT_DOUBLE_EQ(effects[0].volume, 0.5);
  // Switching sound off has to remove the effects from the list, not just silence them.
  GameSetData::instance()->_isOpenSound = false;
  HasDataEvent change(Events::CHANGE_VOICE, ChangeVoiceData{"switch", 0}, true);
  game->view().dispatchEvent(change);
  EXPECT_TRUE(effects.empty());
}

TEST_F(GameKovTest, UpdateUserInfoReachesTheHostOnlyWhenThereIsOne) {
  UserInfo user;
  user.gold(55);
  // The recording host exists but has not been given to the module yet, so this call must pass
  // without reaching it.
  game->updateUserInfo(user);
  EXPECT_TRUE(host->calls.empty());
  startWithHost();
  game->updateUserInfo(user);
  // The 55 comes from the user passed in, not from the 300.7 handed over at the start. The exact
  // list also shows that starting makes no host call of its own.
  EXPECT_EQ(host->calls, std::vector<std::string>{"updateUser(55)"});
}

}  // namespace
}  // namespace app
