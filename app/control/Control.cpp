/*
 * Builds the socket link, the asset loader and the sound player inside one scope and takes them
 * down together. The link and the loader get a reference to the hub to raise events on. Both start
 * calls set only the loader going; the connection is opened by the hub's owner.
 */
#include "app/control/Control.h"

#include "app/control/LibManager.h"
#include "app/control/SoundManager.h"
#include "app/control/socket/SocketLink.h"

namespace app {

std::shared_ptr<Control> Control::create(platform::Scope& owner, platform::Loop* loop, platform::NetService* net) {
  auto control = std::make_shared<Control>(owner);
  // The parts are made after the hub because they hold a plain reference to it, so the hub must
  // outlive them.
  control->_socketLink = std::make_shared<SocketLink>(*control, control->scope_, loop, net);
  control->_libManager = std::make_shared<LibManager>(*control, control->scope_, loop);
  control->_soundManager = std::make_shared<SoundManager>(control->scope_);
  return control;
}

Control::Control(platform::Scope& owner) : scope_(owner) {}

Control::~Control() = default;

void Control::startup() {
  if (_libManager) {
    _libManager->loadData();
  }
}

void Control::singleGame() {
  if (_libManager) {
    _libManager->singleGame();
  }
}

void Control::dispose() {
  // The loader goes first and forgets the hub, so it raises nothing while the rest closes.
  if (_libManager) {
    _libManager->dispose();
  }
  if (_socketLink) {
    _socketLink->dispose();
  }
  if (_soundManager) {
    _soundManager->dispose();
  }
  scope_.dispose();
  removeAllEventListeners();
}

}  // namespace app
