// The lobby's root view: the reply dispatch of every login-server message (records, windows, the hall's
// records), the busy window closed by every packet, and the window control's requests.
#include "application/view/View.h"

#include <gtest/gtest.h>

#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/wire/SocketData.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "application/view/loading/LoadingView.h"
#include "application/view/windows/AlertView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/codec/Md5.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/LobbyArt.h"
#include "tests/application/LoginPayloads.h"
#include "tests/support/Diagnostics.h"

namespace application {
namespace {

using testsupport::Bytes;

// Builds a packet in the form the link hands over. dataLen counts 16 more than the payload, so 32
// bytes give 48 and an empty payload gives 16. The size has to be read before the payload is moved
// into ByteArr.
app::SocketData packet(int main, int sub, Bytes payload = {}) {
  app::SocketData data;
  data.MainCommand = main;
  data.subCommand = sub;
  data.dataLen = static_cast<int>(payload.size() + 16);
  data.ByteArr = app::ByteBuffer(std::move(payload));
  return data;
}

// Every login-server message has main command 1, so the tests name only the sub command.
app::SocketData reply(int sub, Bytes payload = {}) { return packet(1, sub, std::move(payload)); }

// The fixture drives the View with no link or server: built packets go straight into
// handleSocketData, so their effects can be checked on the next line without pumping a loop. What
// the view raises towards the stage is recorded, requests in sent and web operations in operWeb.
// The results are read from ConfigData, the open windows and the hall.
class RootViewTest : public ::testing::Test, protected testsupport::LobbyArtStage {
 protected:
  std::shared_ptr<View> view;
  // Copies of the requests, in the order they were raised; nothing is sent anywhere.
  std::vector<LobbySendRequest> sent;
  std::vector<std::string> operWeb;
  ConfigData& config = *ConfigData::instance();

  void SetUp() override {
    if (!useLobbyArt()) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    view = View::create(scope, loop, [] {});
    stage->addChild(view);
    stage->addEventListener(Events::SEND_DATA_HTO_SERVER, [this](platform::Event& e) {
      sent.push_back(*static_cast<app::HasDataEvent&>(e).dataAs<LobbySendRequest>());
    });
    stage->addEventListener(Events::OPER_WEB, [this](platform::Event& e) {
      operWeb.push_back(static_cast<app::HasDataEvent&>(e).dataAs<OperWebData>()->type);
    });
  }
  void TearDown() override {
    scope.dispose();
    // The source must be gone from the singleton before the fixture that serves it is destroyed.
    LibData::instance()->setSymbolSource(nullptr);
    config._gameConnectArr.clear();
    config._myUserInfo.reset();
    config._registNikeName.clear();
    config._registPassword.clear();
    config._loginNikeName.clear();
    config._loginPassword.clear();
    testsupport::dropSingletons();
  }

  // Takes the packet by value, so a temporary from reply() becomes a named object and the const
  // table of cases is copied, not touched.
  void handle(app::SocketData data) { view->handleSocketData(data); }
  bool open(const std::string& name) const { return view->windows().GetWindow(name) != nullptr; }
  // The texts of the open alerts, bottom to top.
  std::vector<std::string> alerts() const {
    std::vector<std::string> texts;
    for (const auto& name : view->windows().windowNames()) {
      // Windows of other kinds share the list, so only those that cast to an alert give a text.
      if (const auto alert = std::dynamic_pointer_cast<app::AlertView>(view->windows().GetWindow(name))) {
        texts.push_back(alert->alertText());
      }
    }
    return texts;
  }
  // An index past the end throws from at() and fails the test instead of reading outside the list.
  std::shared_ptr<GameData> game(std::size_t index) const { return config._gameConnectArr.at(index); }
};

// The busy window must close whether or not the packet can be used, so the table also holds an
// unknown sub command, a login reply cut short and a room record with no bytes at all.
TEST_F(RootViewTest, EveryLoginServerPacketClosesTheBusyWindowAndOtherMainCommandsAreIgnored) {
  struct Case {
    const char* name;
    app::SocketData data;
  };
  const Case cases[] = {
      {"1/1", reply(1)},
      {"1/2 refused", reply(2, testsupport::registReply(0))},
      {"1/3 other result", reply(3, testsupport::loginReply(1, "x", 9))},
      {"1/4", reply(4, testsupport::gameRecord(1))},
      {"1/5", reply(5, testsupport::roomRecord(7, 1))},
      {"1/6", reply(6)},
      {"1/7", reply(7, testsupport::onlineCount(7, 1, 2))},
      {"1/8", reply(8)},
      {"1/9", reply(9)},
      {"1/10", reply(10, Bytes(32, 'a'))},
      {"1/11", reply(11, testsupport::deskConfig(7))},
      {"1/99", reply(99, Bytes(5, 0))},
      {"1/3 short", reply(3, Bytes(211, 0))},
      {"1/5 empty", reply(5)},
  };
  for (const Case& c : cases) {
    // Opened again for each case, since the case before has closed it.
    view->windows().ShowBusy("登陆中");
    ASSERT_TRUE(open("busy")) << c.name;
    // The unusable packets may write diagnostics; they are caught and thrown away because only the
    // window matters here.
    testsupport::captureDiagnostics();
    handle(c.data);
    testsupport::capturedDiagnostics();
    EXPECT_FALSE(open("busy")) << c.name;
  }
  // One busy window has to survive both packets, the second of them with a payload of 300 bytes.
  view->windows().ShowBusy("登陆中");
  handle(packet(2, 1));
  handle(packet(5, 6, Bytes(300, 0)));
  EXPECT_TRUE(open("busy")) << "only main command 1 is the login server's";
}

// Order decides the outcome. The three game records give the list [1 "Tolvane", 1 "second", 2
// "other"]. Of the six room records three are dropped, leaving rooms 7 and 10 under the first game
// 1 and room 7 "twin" under game 2, while "second" stays empty.
TEST_F(RootViewTest, TheListsFileRoomsUnderTheirGameAndConfigurationsUnderTheFirstRoom) {
  view->setInputEnabled(false);
  handle(reply(5, testsupport::roomRecord(5, 1)));  // before its game: dropped
  handle(reply(4, testsupport::gameRecord(1, "Tolvane")));
  handle(reply(4, testsupport::gameRecord(1, "second")));
  handle(reply(4, testsupport::gameRecord(2, "other")));
  handle(reply(5, testsupport::roomRecord(7, 1, 0, "金币房间")));
  handle(reply(5, testsupport::roomRecord(8, 1, -1)));  // type -1: dropped
  handle(reply(5, testsupport::roomRecord(9, 3)));      // no such game: dropped
  // The same room id under another game: it shows below which messages look a room up by id alone
  // and which by id and game.
  handle(reply(5, testsupport::roomRecord(7, 2, 2, "twin")));
  handle(reply(5, testsupport::roomRecord(10, 1, 2, "自建房间")));
  // A desk configuration names only a room, so the search runs through the games in list order and
  // stops at the first room 7, the one under "Tolvane".
  handle(reply(11, testsupport::deskConfig(7)));
  handle(reply(11, testsupport::deskConfig(99)));  // no such room: dropped
  // An online count names room 7 and game 1, so the twin under game 2 keeps its own count.
  handle(reply(7, testsupport::onlineCount(7, 1, 99)));
  EXPECT_FALSE(view->mouseChildren()) << "input stays off until the end of the lists";
  EXPECT_TRUE(view->sceneView().gameListHall().shownRooms().empty());
  // Only this message hands the rooms to the hall and turns input back on; the records before it
  // just fill ConfigData.
  handle(reply(6));

  ASSERT_EQ(config._gameConnectArr.size(), 3u) << "a game id twice is kept twice";
  EXPECT_EQ(game(0)->_gameName, "Tolvane");
  EXPECT_EQ(game(0)->_gameIconButton, "ButtonKovra");
  EXPECT_EQ(game(1)->_gameName, "second");
  ASSERT_EQ(game(0)->_roomInfoArr.size(), 2u);
  EXPECT_TRUE(game(1)->_roomInfoArr.empty()) << "rooms go to the first game of their id";
  ASSERT_EQ(game(2)->_roomInfoArr.size(), 1u);
  const auto gold = game(0)->_roomInfoArr[0];
  EXPECT_EQ(gold->_roomName, "金币房间");
  ASSERT_TRUE(gold->roomExtInfo);
  EXPECT_EQ(gold->roomExtInfo->iCreateGold, 500);
  EXPECT_FALSE(game(2)->_roomInfoArr[0]->roomExtInfo) << "the first game in list order takes the record";
  EXPECT_EQ(gold->_onLineCount, 99);
  // No count was sent for this room, so 37 is what its room record brought.
  EXPECT_EQ(game(2)->_roomInfoArr[0]->_onLineCount, 37) << "a count is for its game only";
  EXPECT_TRUE(view->mouseChildren());
  // The hall opens on the rooms of the first game in the list.
  EXPECT_EQ(view->sceneView().gameListHall().shownRooms(), game(0)->_roomInfoArr);
}

// Both loops run up to and including the limit, so each sends one record too many. That last one
// has to be dropped with a line in the diagnostics, and the list must stay at its limit.
TEST_F(RootViewTest, TheListsTheLobbyKeepsAreBounded) {
  testsupport::captureDiagnostics();
  for (std::size_t i = 0; i <= View::MAX_GAMES; ++i) {
    // Game ids start at 1, so the rooms sent next find game 1 at index 0.
    handle(reply(4, testsupport::gameRecord(static_cast<int>(i + 1))));
  }
  for (std::size_t i = 0; i <= View::MAX_ROOMS_PER_GAME; ++i) {
    handle(reply(5, testsupport::roomRecord(static_cast<int>(i), 1)));
  }
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(config._gameConnectArr.size(), View::MAX_GAMES);
  EXPECT_EQ(game(0)->_roomInfoArr.size(), View::MAX_ROOMS_PER_GAME);
  EXPECT_NE(log.find("游戏列表已满"), std::string::npos);
  EXPECT_NE(log.find("房间列表已满"), std::string::npos);
}

// Results 1 to 3 are refusals with a text of their own, 4 stands for a result the view does not
// know, and 0 is a login. The login window must stay through all the others and close only on 0.
TEST_F(RootViewTest, EachLoginResult) {
  view->showLogin();
  ASSERT_TRUE(open("login"));
  const struct {
    int result;
    const char* text;
  } refusals[] = {{1, "账号错误！"}, {2, "密码错误！"}, {3, "该账号正在使用！"}};
  for (const auto& r : refusals) {
    handle(reply(3, testsupport::loginReply(0, "tester", r.result)));
    ASSERT_FALSE(alerts().empty()) << r.result;
    // alerts() runs from bottom to top, so the last text belongs to the newest refusal.
    EXPECT_EQ(alerts().back(), r.text);
    EXPECT_TRUE(open("login")) << "the login window stays on a refusal";
  }
  // The refusals' alerts are still open, so an unknown result is checked by the count not growing,
  // not by an empty list.
  const std::size_t shown = alerts().size();
  handle(reply(3, testsupport::loginReply(0, "tester", 4)));
  EXPECT_EQ(alerts().size(), shown) << "another result does nothing";
  EXPECT_FALSE(config._myUserInfo);

  // The 0 before the gold ends up as _isFamale true; the second login below leaves that argument
  // out and gets false.
  handle(reply(3, testsupport::loginReply(80358, "张三", 0, 0, 9720, "head/2.png")));
  EXPECT_FALSE(open("login"));
  ASSERT_TRUE(config._myUserInfo);
  const UserInfo& user = *config._myUserInfo;
  EXPECT_EQ(user._chrId, 80358);
  EXPECT_EQ(user._nikeName, "张三");
  EXPECT_DOUBLE_EQ(user._gold, 9720);
  EXPECT_TRUE(user._isFamale);
  // Level, chips and picture type are not passed above: they are values that loginReply puts into
  // the record itself.
  EXPECT_EQ(user._level, 3);
  EXPECT_DOUBLE_EQ(user._nelbChip, 50);
  EXPECT_EQ(user._picType, 1);
  EXPECT_EQ(user._picUrl, "head/2.png");
  EXPECT_EQ(view->sceneView().gameListHall().shownUser(), config._myUserInfo);
  // Exactly one entry, so the refusals before it raised no web operation.
  EXPECT_EQ(operWeb, std::vector<std::string>{"loginRemeber"});

  // Logged in again: the record is replaced and shown.
  const auto first = config._myUserInfo;
  // first still holds the old record, so the new one cannot take over its address and comparing
  // the pointers is sound.
  handle(reply(3, testsupport::loginReply(80359, "other", 0)));
  ASSERT_NE(config._myUserInfo, first);
  EXPECT_EQ(config._myUserInfo->_chrId, 80359);
  EXPECT_FALSE(config._myUserInfo->_isFamale);
  EXPECT_EQ(view->sceneView().gameListHall().shownUser(), config._myUserInfo);
  EXPECT_EQ(operWeb.size(), 2u);
}

// The reply carries no name or password, so the login that follows is built from the two values
// kept in ConfigData. An id of 0 means the name is taken, and any login sent then would be wrong.
TEST_F(RootViewTest, ARegistrationResultLogsTheNewAccountInOrTellsTheNameIsUsed) {
  config._registNikeName = "newbie";
  config._registPassword = "secret1";
  view->windows().showRegist();
  ASSERT_TRUE(open("regist"));
  handle(reply(2, testsupport::registReply(0)));
  EXPECT_EQ(alerts(), std::vector<std::string>{"用户名已经被使用！"});
  EXPECT_TRUE(open("regist"));
  EXPECT_TRUE(sent.empty());

  handle(reply(2, testsupport::registReply(81000)));
  EXPECT_FALSE(open("regist"));
  // The new account is logged in by a request with command 1 and sub command 3, the same pair that
  // the login reply uses.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 1);
  EXPECT_EQ(sent[0].subCommand, 3);
  // Fatal, because the next lines index the fields up to 3.
  ASSERT_GE(sent[0].sendData.size(), 4u);
  EXPECT_EQ(std::get<std::string>(sent[0].sendData[1].data), "newbie");
  // The password leaves as its MD5 hex text, never as typed.
  EXPECT_EQ(std::get<std::string>(sent[0].sendData[3].data), platform::md5Hex("secret1"));
  EXPECT_TRUE(open("busy")) << "the login's busy window, through the window control";
}

// A failed read must leave no trace in windows or records, and its diagnostic may name the sub
// command but not what the payload held.
TEST_F(RootViewTest, AReplyThatFailsToReadChangesNothingAndItsLineHoldsNoLoginItem) {
  view->showLogin();
  testsupport::captureDiagnostics();
  Bytes shortLogin = testsupport::loginReply(80358, "tester", 0);
  // Only the last byte is missing, so all the fields before it could still be read. A reader that
  // stored them as it went would leave a half-filled user behind.
  shortLogin.pop_back();
  handle(reply(3, shortLogin));
  handle(reply(4, Bytes(147, 0)));
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_TRUE(open("login"));
  EXPECT_FALSE(config._myUserInfo);
  EXPECT_TRUE(config._gameConnectArr.empty());
  EXPECT_NE(log.find("子命令码=3"), std::string::npos) << log;
  // The account name is in the cut payload, so finding it here would mean that login data had
  // reached the log.
  EXPECT_EQ(log.find("tester"), std::string::npos) << log;
}

// The events are raised on a sprite inside the scene, not on the view, so they must bubble up
// through the scene before the window control hears them.
TEST_F(RootViewTest, TheWindowControlOpensWhatViewsBelowAsk) {
  const auto below = std::make_shared<platform::Sprite>();
  view->sceneView().addChild(below);
  app::raise(*below, Events::SHOW_GLOBAL_ALERT, app::AlertData{"房间已满"});
  EXPECT_EQ(alerts(), std::vector<std::string>{"房间已满"});
  app::raise(*below, Events::SHOW_GLOBAL_BUSY, app::AlertData{"注册中"});
  EXPECT_TRUE(open("busy"));
  // A window typer that is not known must not open the registration window.
  app::raise(*below, Events::SHOW_GLOBAL_WINDOW, WindowTyperData{"other"});
  EXPECT_FALSE(open("regist"));
  app::raise(*below, Events::SHOW_GLOBAL_WINDOW, WindowTyperData{"regist"});
  EXPECT_TRUE(open("regist"));
  view->windows().ClearWindow("regist");
  app::raise(*below, Events::SHOW_LOGIN);
  EXPECT_TRUE(open("login")) << "the hall's request";
}

// showList may run more than once: each call looks afresh at whether somebody is logged in, but
// the tip made by the first call is kept.
TEST_F(RootViewTest, ShowListOpensTheLoginWindowForNobodyAndMakesTheTipOnce) {
  EXPECT_EQ(view->tipControl(), nullptr);
  view->showList();
  EXPECT_TRUE(open("login"));
  const auto* tip = view->tipControl();
  ASSERT_NE(tip, nullptr);
  view->windows().ClearWindow("login");
  // An empty record is enough, since only its presence counts as being logged in.
  config._myUserInfo = std::make_shared<UserInfo>();
  view->showList();
  EXPECT_FALSE(open("login"));
  EXPECT_EQ(view->tipControl(), tip);
  // The layers from bottom to top.
  ASSERT_EQ(view->numChildren(), 4u);
  // Later children are drawn over earlier ones, so this order keeps the loading view above the
  // scene and the windows above everything.
  EXPECT_EQ(view->getChildAt(0).get(), &view->sceneView());
  EXPECT_EQ(view->getChildAt(1).get(), &view->loadingView());
  EXPECT_EQ(view->getChildAt(3).get(), &view->windows());
}

// 100 ends the loading, so the bar must be gone at exactly that value and not only beyond it.
TEST_F(RootViewTest, TheLoadingBarShowsBelowAHundred) {
  EXPECT_FALSE(view->loadingView().visible());
  view->handleLoad(30);
  EXPECT_TRUE(view->loadingView().visible());
  view->handleLoad(100);
  EXPECT_FALSE(view->loadingView().visible());
}

}  // namespace
}  // namespace application
