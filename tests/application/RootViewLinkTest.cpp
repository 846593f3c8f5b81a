// The root view on the login link against the test peer's login server, as the lobby joins them: the lists
// fill the games and the hall's strip, a login fills the player and posts the visit log, a refusal shows its
// text, and every reply closes the busy window.
#include "application/view/View.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/model/RoomInfo.h"
#include "app/model/wire/SocketData.h"
#include "application/control/SendDataControl.h"
#include "application/control/http/Http.h"
#include "application/control/socket/SocketLink.h"
#include "application/control/socket/SocketManager.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/common/PublicFunction.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "application/view/windows/AlertView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "platform/net/NetService.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/LobbyArt.h"
#include "tests/application/LoginClient.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace application {
namespace {

using namespace std::chrono_literals;
using testsupport::pumpUntil;

// The fixture joins a real View, SocketLink and Http client to the peer on one loop. Requests
// raised by the view reach the stage and go out through the link's login socket; packets come back
// on the control dispatcher and go straight to handleSocketData. SetUp returns only after the link
// reports success, so a test can send at once. Everything moves only while the loop is pumped,
// which is why the tests wait with pumpUntil.
class RootViewLinkTest : public ::testing::Test, protected testsupport::DealerLoop {
 protected:
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  // The link reports on this dispatcher, not on the stage, so packets and connection states coming
  // in never mix with the view's requests going out.
  std::shared_ptr<platform::EventDispatcher> control = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<View> view;
  std::shared_ptr<SocketLink> link;
  ConfigData& config = *ConfigData::instance();
  int packets = 0;
  // The type of the latest connection state; SetUp waits for "success" here.
  std::string state;

  void SetUp() override {
    if (!testsupport::addLobbyArt(space)) {
      // A skip leaves SetUp with view and link still null, and TearDown runs all the same.
      GTEST_SKIP() << "the lobby's art is not built";
    }
    LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    Http::getInstance().start(scope, &loop, &net);
    Http::getInstance().init(peer.webBaseUrl());
    // The address must stand in ConfigData before Connect(), which takes no arguments.
    config._loginServerIp = "127.0.0.1";
    config._loginServerPort = peer.ports().login;
    view = View::create(scope, loop, [] {});
    stage->addChild(view);
    link = std::make_shared<SocketLink>(*control, scope, loop, &net);
    // The lobby's main object: requests to the link, packets to the root view.
    stage->addEventListener(Events::SEND_DATA_HTO_SERVER, [this](platform::Event& e) {
      const auto* request = static_cast<app::HasDataEvent&>(e).dataAs<LobbySendRequest>();
      link->loginSocketManager()->sendDataToServer(request->sendData, request->command, request->subCommand);
    });
    control->addEventListener(Events::GET_DATA_FROM_SERVER, [this](platform::Event& e) {
      ++packets;
      view->handleSocketData(*static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>()->socketData);
    });
    control->addEventListener(Events::CONNECT_STATES, [this](platform::Event& e) {
      state = static_cast<app::HasDataEvent&>(e).dataAs<app::ConnectStatesData>()->type;
    });
    view->showList();
    // Input is switched off as it would be while the lists load, so that a test can tell their end
    // by its coming back.
    view->setInputEnabled(false);
    link->Connect();
    // A fatal failure here keeps the test body from running on a link that never connected.
    ASSERT_TRUE(pumpUntil(loop, [&] { return state == "success"; }));
  }
  void TearDown() override {
    if (link) link->dispose();
    Http::getInstance().unbind();
    scope.dispose();
    // The symbol source captures this fixture, so it must not outlive it in the LibData singleton.
    LibData::instance()->setSymbolSource(nullptr);
    config._gameConnectArr.clear();
    config._myUserInfo.reset();
    config._loginServerIp.clear();
    config._loginServerPort = 0;
    config._loginNikeName.clear();
    config._loginPassword.clear();
    // Comes after the last use of config, which is a reference to one of these singletons.
    testsupport::dropSingletons();
  }

  bool open(const std::string& name) const { return view->windows().GetWindow(name) != nullptr; }
  // Walks the window names from the end, so the topmost alert wins. The cast passes over windows
  // that are no alerts, and with no alert open the text is empty.
  std::string topAlert() const {
    const auto names = view->windows().windowNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      if (const auto alert = std::dynamic_pointer_cast<app::AlertView>(view->windows().GetWindow(*it))) {
        return alert->alertText();
      }
    }
    return {};
  }
};

TEST_F(RootViewLinkTest, TheListsThenALoginAsTheServerAnswersThem) {
  EXPECT_TRUE(open("login")) << "nobody is logged in";
  SendDataControl::requestGameAndRoom(*view);
  ASSERT_TRUE(pumpUntil(loop, [&] { return view->mouseChildren(); })) << "the end of the lists gives input back";
  ASSERT_EQ(config._gameConnectArr.size(), 1u);
  const auto& rooms = config._gameConnectArr[0]->_roomInfoArr;
  ASSERT_EQ(rooms.size(), 4u);
  // Compares the record pointers in order: the hall must show the very rooms that ConfigData
  // holds.
  EXPECT_EQ(view->sceneView().gameListHall().shownRooms(), rooms);
  for (const auto& room : rooms) {
    EXPECT_TRUE(room->roomExtInfo) << room->_roomName;
    EXPECT_EQ(room->_onLineCount, 0) << "nobody in the rooms yet";
  }

  PublicFunction::sendLogin(*view, "tester", "wrong");
  EXPECT_TRUE(open("busy")) << "登陆中";
  // The busy window closes on the server's answer, so the refusal's alert can be read right after
  // this wait.
  ASSERT_TRUE(pumpUntil(loop, [&] { return !open("busy"); }));
  EXPECT_EQ(topAlert(), "密码错误！");
  EXPECT_TRUE(open("login"));

  PublicFunction::sendLogin(*view, "tester", "tester1");
  // Waits for the record itself, since the window checks below only mean something once the login
  // was accepted.
  ASSERT_TRUE(pumpUntil(loop, [&] { return config._myUserInfo != nullptr; }));
  EXPECT_FALSE(open("busy"));
  EXPECT_FALSE(open("login"));
  EXPECT_EQ(config._myUserInfo->_chrId, 80358);
  EXPECT_EQ(config._myUserInfo->_nikeName, "tester");
  EXPECT_DOUBLE_EQ(config._myUserInfo->_gold, 9720);
  EXPECT_EQ(view->sceneView().gameListHall().shownUser(), config._myUserInfo);
  // The web client runs on the lobby's loop.
  std::optional<peer::WebCall> visit;
  // The visit log travels over HTTP, apart from the login reply on the socket, so it needs a wait
  // of its own. The peer keeps its calls in a list, which is searched again on every turn.
  ASSERT_TRUE(pumpUntil(loop, [&] {
    for (const auto& call : peer.webCalls()) {
      if (call.path == "/add_logon") visit = call;
    }
    return visit.has_value();
  }));
  // The id that the login reply gave, 80358, sent as form text.
  EXPECT_EQ(visit->form.at("userid"), "80358");
  EXPECT_EQ(visit->form.at("style"), "2");
  EXPECT_EQ(visit->form.at("roomid"), "0");
}

}  // namespace
}  // namespace application
