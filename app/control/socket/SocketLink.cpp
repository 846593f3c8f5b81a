/*
 * Runs the module's game and camera connections from first attempt to disposal. Connect raises
 * "start", then tries the camera if it applies; the camera's first outcome, good or bad, starts
 * the game connection. Only game outcomes become "success" or "error" events, while camera
 * outcomes are just logged. Incoming data goes through each socket's manager and codec to the
 * controller hub, and send requests go the other way. Raised events may dispose the link, so the
 * code checks for disposal again after them.
 */
#include "app/control/socket/SocketLink.h"

#include "app/control/DebugLog.h"
#include "app/control/socket/SocketManager.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/SendRequest.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/wire/Protocol.h"
#include "app/model/wire/SocketData.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"

namespace app {
namespace {

std::string outcomeLine(const std::string& server, platform::SocketOutcome outcome) {
  switch (outcome) {
    case platform::SocketOutcome::Connected:
      return "connect " + server + " server success";
    case platform::SocketOutcome::Closed:
      return server + " server closed";
    case platform::SocketOutcome::AddressError:
      return server + " server address error";
    case platform::SocketOutcome::SecurityError:
      break;
  }
  return server + " server security error";
}

// Out-of-range ports become 0 instead of being cut to 16 bits, where 65616 would silently turn
// into 80.
std::uint16_t portOf(int port) { return port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0; }

// Room requests the camera server also takes: room login, leave, sit down and stand up.
bool copiedToCamera(const SendRequest& request) {
  if (request.command != Protocol::IDM_ROOM || !request.sendData) {
    return false;
  }
  if (request.subCommand == Protocol::IDA_ENTER_ROOM || request.subCommand == Protocol::IDA_LEAVE_ROOM) {
    return true;
  }
  // The action is the second item of the request, so a list with fewer than two items is never
  // copied.
  if (request.subCommand == Protocol::IDA_USER_ACTION && request.sendData->size() > 1) {
    const auto action = (*request.sendData)[1].number();
    return action == PublicStaticData::ACTION_SIT_DOWN || action == PublicStaticData::ACTION_STAND_UP;
  }
  return false;
}

}  // namespace

SocketLink::SocketLink(platform::EventDispatcher& control, platform::Scope& owner, platform::Loop* loop,
                       platform::NetService* net)
    : ScopedView(owner), control_(&control), loop_(loop) {
  if (net != nullptr) {
    gameSocket_ = std::make_unique<platform::TcpSocket>(*net, scope());
    cameraSocket_ = std::make_unique<platform::TcpSocket>(*net, scope());
    // Each notice keeps the link alive: its handlers may dispose the whole module.
    gameSocket_->onOutcome([this](platform::SocketOutcome outcome) {
      const auto keep = self();
      onGameOutcome(outcome);
    });
    cameraSocket_->onOutcome([this](platform::SocketOutcome outcome) {
      const auto keep = self();
      onCameraOutcome(outcome);
    });
  } else {
    DebugLog::debug("no network service: the module cannot connect");
  }
  // Both managers are built even without a network; they then hold a null socket, report
  // themselves as not connected and drop what they are asked to send.
  gameManager_ = std::make_shared<SocketManager>(gameSocket_.get(), control, scope());
  cameraManager_ = std::make_shared<SocketManager>(cameraSocket_.get(), control, scope());
  // The camera server is a peer nobody checks: of what it sends only webcam frames go on.
  cameraManager_->setPacketFilter([](const SocketData& packet) {
    if (isCameraFrame(packet)) {
      return true;
    }
    DebugLog::debug("camera server packet dropped: main command " + std::to_string(packet.MainCommand) +
                    ", sub command " + std::to_string(packet.subCommand));
    return false;
  });
  // The handlers dereference the managers, so they are attached once both exist. Testing one
  // socket is enough, since the two are created together or not at all.
  if (gameSocket_) {
    gameSocket_->onData([this](std::size_t) { onData(*gameManager_, true); });
    cameraSocket_->onData([this](std::size_t) { onData(*cameraManager_, false); });
  }
}

SocketLink::~SocketLink() = default;

bool SocketLink::isCameraFrame(const SocketData& packet) {
  return packet.MainCommand == Protocol::IDM_DESK && packet.subCommand == Protocol::IDA_CAPTURE_DATA;
}

void SocketLink::Connect() {
  if (connectStarted_ || isDisposed()) {
    return;
  }
  // Set before the event is raised, so a handler that calls Connect again returns at once.
  connectStarted_ = true;
  raiseState("start");
  if (isDisposed()) {
    return;
  }
  const auto& room = _constData->_roomInfo;
  // The camera is tried only if there is a room, its camera port is nonzero and the player agreed.
  // Otherwise, or without a camera socket, the game connection starts straight away.
  const bool camera = room && room->_cameraPort != 0 && _fightData->_isUserAgreeCamera;
  if (!camera || !cameraSocket_) {
    connectGame();
    return;
  }
  cameraSocket_->connect(room->_cameraIp, portOf(room->_cameraPort), CAMERA_CONNECT_TIMEOUT);
}

void SocketLink::connectGame() {
  if (gameStarted_ || isDisposed()) {
    return;
  }
  gameStarted_ = true;
  const auto& room = _constData->_roomInfo;
  if (gameSocket_ && room) {
    gameSocket_->connect(room->_serverIp, portOf(room->_serverPort), GAME_CONNECT_TIMEOUT);
    return;
  }
  // No network or no room: the attempt fails, later than the call as any attempt does.
  if (loop_ != nullptr) {
    scope().post(*loop_, [this] { onGameOutcome(platform::SocketOutcome::AddressError); });
  }
}

void SocketLink::onGameOutcome(platform::SocketOutcome outcome) {
  // Covers failed attempts and a later loss alike: a Closed after "success" also raises "error".
  // The failure flag is set before raising, so later outcomes raise no second error, nor a
  // "success" after it.
  if (isDisposed() || gameFailed_) {
    return;
  }
  DebugLog::debug(outcomeLine("game", outcome));
  if (outcome == platform::SocketOutcome::Connected) {
    raiseState("success");
    return;
  }
  // One failure per visit: the link is never tried again.
  gameFailed_ = true;
  raiseState("error", NET_ERROR_TEXT);
}

void SocketLink::onCameraOutcome(platform::SocketOutcome outcome) {
  if (isDisposed()) {
    return;
  }
  DebugLog::debug(outcomeLine("camera", outcome));
  // Only the first outcome moves things on. If the camera gets no answer within 10000 ms, that
  // failure starts the game connection; a camera that connects and closes later only adds a log
  // line.
  if (!cameraSettled_) {
    cameraSettled_ = true;
    connectGame();
  }
}

void SocketLink::onData(SocketManager& manager, bool game) {
  if (isDisposed()) {
    return;
  }
  const auto keep = self();
  // HandleData must run before the disposal check, because its packet handlers may dispose the
  // link. `keep` holds the object alive until this method returns.
  if (manager.HandleData() == SocketDataAnalyze::StreamState::open || isDisposed()) {
    return;
  }
  // A stream that cannot be read on ends its connection like a broken one.
  if (game) {
    // Closing a socket ourselves raises no notice, so the outcome is passed on by hand. For the
    // game this raises "error"; for the camera it is logged, and starts the game connection if
    // nothing has yet.
    gameSocket_->close();
    onGameOutcome(platform::SocketOutcome::Closed);
  } else {
    cameraSocket_->close();
    onCameraOutcome(platform::SocketOutcome::Closed);
  }
}

void SocketLink::sendData(const SendRequest& request) {
  if (isDisposed() || !request.sendData) {
    return;
  }
  const auto& items = *request.sendData;
  // A "camera" request goes to the camera server alone and is dropped while that link is down. Any
  // other type goes to the game server, and the few room requests the camera server takes are sent
  // to both.
  if (request.typer == "camera") {
    if (cameraConnected()) {
      cameraManager_->sendDataToServer(items, request.command, request.subCommand);
    }
    return;
  }
  gameManager_->sendDataToServer(items, request.command, request.subCommand);
  // The copy goes also when the game link dropped the request.
  if (cameraConnected() && copiedToCamera(request)) {
    cameraManager_->sendDataToServer(items, request.command, request.subCommand);
  }
}

bool SocketLink::gameConnected() const { return gameManager_ && gameManager_->connected(); }

bool SocketLink::cameraConnected() const { return cameraManager_ && cameraManager_->connected(); }

void SocketLink::raiseState(const std::string& type, const std::string& reason) {
  if (control_ == nullptr) {
    return;
  }
  raise(*control_, Events::CONNECT_STATES, ConnectStatesData{type, reason}, false);
}

void SocketLink::dispose() {
  if (!beginDispose()) {
    return;
  }
  // The managers go first, so their codecs stop delivering before the sockets close. The sockets
  // are closed but not destroyed here, since this may be running inside one of their own notices.
  gameManager_->dispose();
  cameraManager_->dispose();
  // Our own close: the sockets raise nothing, and nothing is reported.
  if (gameSocket_) {
    gameSocket_->close();
    cameraSocket_->close();
  }
  control_ = nullptr;
  ScopedView::dispose();
}

}  // namespace app
