#pragma once

#include <string>
#include <vector>

#include "app/view/GetSingleClassSprite.h"

namespace platform {
class EventDispatcher;
class Scope;
}

namespace app {

// Loads the module's asset packages one after another and reports the progress and the completion on the
// controller hub.
class LibManager : public GetSingleClassSprite {
 public:
  static constexpr const char* LOAD_PROGRESS = "LOAD_PROGRESS";
  static constexpr const char* LOAD_COMPLETE = "LOAD_COMPLETE";

  LibManager(platform::EventDispatcher& control, platform::Scope& scope);

  const std::vector<std::string>& queue() const { return queue_; }
  // Runs the queue; once only.
  void loadData();
  // Test mode: appends the hall package, then runs the queue.
  void singleGame();
  void dispose() override;

 private:
  void runQueue();
  void raiseProgress(int percent);
  void raiseComplete();

  platform::EventDispatcher* _control;
  platform::Scope* scope_;
  std::vector<std::string> queue_;
  bool started_ = false;
};

}  // namespace app
