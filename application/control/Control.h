#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace platform {
class Loop;
}

namespace application {

class LibManager;
class SoundManager;

// The lobby's controller hub: the start-up queue and the sound player, built in that order. The queue raises
// LOAD_GLOBAL_PROGRESS and LOAD_GLOBAL_COMPLETE on it. Lives as long as the lobby.
class Control : public platform::EventDispatcher {
 public:
  static std::shared_ptr<Control> create(platform::Scope& owner, platform::Loop& loop);
  Control(platform::Scope& owner, platform::Loop& loop);
  ~Control() override;

  LibManager& lib() const { return *lib_; }
  SoundManager& soundManager() const { return *soundManager_; }

  // Runs the start-up queue.
  void startup();

 private:
  platform::Scope scope_;
  std::shared_ptr<LibManager> lib_;
  std::shared_ptr<SoundManager> soundManager_;
};

}  // namespace application
