#pragma once

// For tests against the test peer's login server: the peer's dealer with a loop and a network service, and
// one login link as the lobby makes it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/model/wire/SocketData.h"
#include "application/control/GetDataControl.h"
#include "application/control/socket/SocketLink.h"
#include "application/control/socket/SocketManager.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/view/common/PublicFunction.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace testsupport {

// The peer's dealer serves the lists, the logins of tester/tester1 (results 0 to 3) and registrations.
inline LocalPeer::Options dealerPeer() {
  LocalPeer::Options options;
  options.dealer = true;
  return options;
}

// The dealer and the loop that talks to it (a manual clock: the peer's answers are waited for as events).
struct DealerLoop {
  LocalPeer peer{dealerPeer()};
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
};

// One login link as the lobby makes it, with what it raises on its hub, and the road of the lobby's send
// requests from a view to the link.
struct LoginClient {
  platform::Loop& loop;
  platform::Scope scope;
  std::shared_ptr<platform::EventDispatcher> control = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<platform::Sprite> view = std::make_shared<platform::Sprite>();
  std::shared_ptr<application::SocketLink> link;
  std::vector<app::ConnectStatesData> states;
  std::vector<std::shared_ptr<app::SocketData>> received;
  std::function<void(app::SocketData&)> onPacket;

  LoginClient(platform::Loop& l, platform::NetService& net) : loop(l) {
    control->addEventListener(application::Events::CONNECT_STATES, [this](platform::Event& e) {
      states.push_back(*static_cast<app::HasDataEvent&>(e).dataAs<app::ConnectStatesData>());
    });
    control->addEventListener(application::Events::GET_DATA_FROM_SERVER, [this](platform::Event& e) {
      received.push_back(static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>()->socketData);
      if (onPacket) onPacket(*received.back());
    });
    link = std::make_shared<application::SocketLink>(*control, scope, loop, &net);
    view->addEventListener(application::Events::SEND_DATA_HTO_SERVER, [this](platform::Event& e) {
      const auto* request = static_cast<app::HasDataEvent&>(e).dataAs<application::LobbySendRequest>();
      link->loginSocketManager()->sendDataToServer(request->sendData, request->command, request->subCommand);
    });
  }
  ~LoginClient() { link->dispose(); }

  bool waitForState(const std::string& type) {
    return pumpUntil(loop, [&] { return !states.empty() && states.back().type == type; });
  }
  // The first received packet of that sub command from `from` on.
  std::shared_ptr<app::SocketData> waitFor(int sub, std::size_t from = 0) {
    std::shared_ptr<app::SocketData> found;
    pumpUntil(loop, [&] {
      for (std::size_t i = from; i < received.size() && !found; ++i) {
        if (received[i]->subCommand == sub) found = received[i];
      }
      return found != nullptr;
    });
    return found;
  }
  application::LoginReply login(const std::string& name, const std::string& password) {
    const std::size_t from = received.size();
    application::PublicFunction::sendLogin(*view, name, password);
    const auto reply = waitFor(3, from);
    if (!reply) throw std::runtime_error("no login reply");
    return application::GetDataControl::login(reply->ByteArr);
  }
};

}  // namespace testsupport
