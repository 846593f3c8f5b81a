#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace platform {
class Loop;
class NetService;
}  // namespace platform

namespace app {

class LibManager;
class SocketLink;
class SoundManager;

// The module's controller hub: the game and camera links, the asset loader and the sound player. The links
// and the loader raise LOAD_PROGRESS, LOAD_COMPLETE, CONNECT_STATES and GET_DATA_FROM_SERVER on it.
class Control : public platform::EventDispatcher {
 public:
  // Everything the hub starts belongs to a child of `owner`.
  // The links and the loader run on `loop` and `net` (none: nothing connects).
  static std::shared_ptr<Control> create(platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
  explicit Control(platform::Scope& owner);
  ~Control() override;

  SocketLink& socketLink() { return *_socketLink; }
  LibManager& libManager() { return *_libManager; }
  SoundManager& soundManager() { return *_soundManager; }

  // Loads the module's two asset packages.
  void startup();
  // Test mode: adds the hall package, then loads all three.
  void singleGame();
  // The loader stops, both sockets close, all sounds stop.
  void dispose();

 private:
  platform::Scope scope_;
  std::shared_ptr<SocketLink> _socketLink;
  std::shared_ptr<LibManager> _libManager;
  std::shared_ptr<SoundManager> _soundManager;
};

}  // namespace app
