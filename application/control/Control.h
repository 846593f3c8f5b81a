#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace platform {
class Loop;
class NetService;
}  // namespace platform

namespace application {

class LibManager;
class SocketLink;
class SoundManager;

// The lobby's controller hub: the start-up queue, the sound player and the login link, built in that order.
// The queue raises LOAD_GLOBAL_PROGRESS and LOAD_GLOBAL_COMPLETE on it, the link CONNECT_STATES and
// GET_DATA_FROM_SERVER. Lives as long as the lobby.
class Control : public platform::EventDispatcher {
 public:
  // Without a network service (`net` null) the link's attempt fails later.
  static std::shared_ptr<Control> create(platform::Scope& owner, platform::Loop& loop, platform::NetService* net);
  Control(platform::Scope& owner, platform::Loop& loop, platform::NetService* net);
  ~Control() override;

  LibManager& lib() const { return *lib_; }
  SoundManager& soundManager() const { return *soundManager_; }
  SocketLink& socketLink() const { return *socketLink_; }

  // Runs the start-up queue.
  void startup();

 private:
  platform::Scope scope_;
  std::shared_ptr<LibManager> lib_;
  std::shared_ptr<SoundManager> soundManager_;
  std::shared_ptr<SocketLink> socketLink_;
};

}  // namespace application
