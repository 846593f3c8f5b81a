/*
 * Carries the login connection through its life and reports it as CONNECT_STATES events. Connect
 * raises "start", the socket's outcomes then become "success" or "error", and received bytes go to
 * the SocketManager for decoding. control_ doubles as the alive flag: dispose sets it to null, and
 * Connect and onData test it again after handlers may have run. started_ and failed_ are never
 * reset, which gives one attempt and at most one error.
 */
#include "application/control/socket/SocketLink.h"

#include "app/event/EventData.h"
#include "app/event/Raise.h"
#include "application/control/LobbyLog.h"
#include "application/control/socket/SocketManager.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "platform/core/Loop.h"
#include "platform/net/NetService.h"

namespace application {
namespace {

// An unusable port becomes 0, which Connect treats as no port; a bare cast would turn 70000 into
// 4464.
std::uint16_t portOf(int port) { return port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0; }

}  // namespace

SocketLink::SocketLink(platform::EventDispatcher& control, platform::Scope& owner, platform::Loop& loop,
                       platform::NetService* net)
    : control_(&control), loop_(&loop), scope_(owner) {
  if (net != nullptr) {
    loginSocket_ = std::make_unique<platform::TcpSocket>(*net, scope_);
    loginSocket_->onOutcome([this](platform::SocketOutcome outcome) { onOutcome(outcome); });
    loginSocket_->onData([this](std::size_t) { onData(); });
  } else {
    LobbyLog::line("no network service: the lobby cannot connect");
  }
  loginSocketManager_ = std::make_shared<SocketManager>(loginSocket_.get(), control, scope_, loop);
}

SocketLink::~SocketLink() { dispose(); }

void SocketLink::Connect() {
  if (started_ || control_ == nullptr) {
    return;
  }
  started_ = true;
  raiseState("start");
  // The "start" handlers have just run and may have disposed the link.
  if (control_ == nullptr) {
    return;
  }
  const auto config = ConfigData::instance();
  const std::uint16_t port = portOf(config->_loginServerPort);
  if (loginSocket_ && port != 0) {
    loginSocket_->connect(config->_loginServerIp, port, CONNECT_TIMEOUT);
    return;
  }
  // No network or no port: the attempt fails, later than the call as any attempt does.
  scope_.post(*loop_, [this] { onOutcome(platform::SocketOutcome::AddressError); });
}

bool SocketLink::connected() const { return loginSocketManager_ && loginSocketManager_->connected(); }

void SocketLink::onOutcome(platform::SocketOutcome outcome) {
  switch (outcome) {
    case platform::SocketOutcome::Connected:
      // A link that has already reported its error does not report success afterwards.
      if (!failed_) {
        raiseState("success");
      }
      return;
    case platform::SocketOutcome::Closed:
      fail(CLOSED_TEXT);
      return;
    case platform::SocketOutcome::AddressError:
      fail(NOT_FOUND_TEXT);
      return;
    case platform::SocketOutcome::SecurityError:
      fail(NO_RIGHT_TEXT);
      return;
  }
}

void SocketLink::onData() {
  if (control_ == nullptr) {
    return;
  }
  // A handler may dispose the link.
  const auto keep = weak_from_this().lock();
  // The second test covers a handler that disposed the link during HandleData: there is then
  // nothing left to close or report.
  if (loginSocketManager_->HandleData() == SocketDataAnalyze::StreamState::open || control_ == nullptr) {
    return;
  }
  // A stream that cannot be read on ends the link as a close by the server does.
  loginSocket_->close();
  // Closing from this side raises no outcome, so the error is raised here.
  fail(CLOSED_TEXT);
}

void SocketLink::fail(const char* reason) {
  // The link is never tried again: one error for its life.
  if (failed_ || control_ == nullptr) {
    return;
  }
  // Set before raising, so that a handler leading back here cannot cause a second error.
  failed_ = true;
  raiseState("error", reason);
}

void SocketLink::raiseState(const std::string& type, const std::string& reason) {
  if (control_ != nullptr) {
    app::raise(*control_, Events::CONNECT_STATES, app::ConnectStatesData{type, reason}, false);
  }
}

void SocketLink::dispose() {
  if (control_ == nullptr) {
    return;
  }
  // Cleared first, so that a repeated call returns at once and the teardown itself reports
  // nothing.
  control_ = nullptr;
  // The manager drops its plain pointer to the socket before the socket is closed.
  loginSocketManager_->dispose();
  if (loginSocket_) {
    loginSocket_->close();
  }
  scope_.dispose();
}

}  // namespace application
