/*
 * Creates and owns the lobby's library loader, sound manager and socket link, and begins loading
 * on startup.
 */
#include "application/control/Control.h"

#include "application/control/LibManager.h"
#include "application/control/SoundManager.h"
#include "application/control/socket/SocketLink.h"

namespace application {

std::shared_ptr<Control> Control::create(platform::Scope& owner, platform::Loop& loop, platform::NetService* net) {
  return std::make_shared<Control>(owner, loop, net);
}

// LibManager and SocketLink receive this object while it is still being built, so their
// constructors must not use its unfinished members.
Control::Control(platform::Scope& owner, platform::Loop& loop, platform::NetService* net)
    : scope_(owner),
      lib_(std::make_shared<LibManager>(*this, scope_, loop)),
      soundManager_(std::make_shared<SoundManager>(scope_)),
      socketLink_(std::make_shared<SocketLink>(*this, scope_, loop, net)) {}

Control::~Control() = default;

void Control::startup() { lib_->loadData(); }

}  // namespace application
