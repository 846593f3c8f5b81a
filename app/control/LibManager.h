#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/view/GetSingleClassSprite.h"
#include "platform/assets/QueuedLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Scope.h"

namespace platform {
class EventDispatcher;
class Loop;
}  // namespace platform

namespace app {

// Loads the module's asset packages one after another and reports the overall progress and the completion on
// the controller hub. The packages' symbols are what LibData finds, for the module's life. A package that
// fails stops the queue and is reported with LOAD_ERROR.
class LibManager : public GetSingleClassSprite {
 public:
  static constexpr const char* LBX_TITLE = "lbx";

  // Without a loop nothing loads.
  LibManager(platform::EventDispatcher& control, platform::Scope& scope, platform::Loop* loop);
  ~LibManager() override;

  // The addresses of the queue, in loading order.
  std::vector<std::string> queue() const;
  const platform::SymbolSpace& symbols() const { return space_; }
  // Runs the queue; once only.
  void loadData();
  // Test mode: appends the hall package, then runs the queue.
  void singleGame();
  void dispose() override;

 private:
  void notifyControl(const char* type, std::any data = {});

  platform::EventDispatcher* _control;
  platform::Scope scope_;
  platform::SymbolSpace space_{platform::SymbolSpace::Missing::None};
  std::unique_ptr<platform::QueuedLoader> _oLoader;
  bool started_ = false;
};

}  // namespace app
