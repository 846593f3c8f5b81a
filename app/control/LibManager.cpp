#include "app/control/LibManager.h"

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"

namespace app {

LibManager::LibManager(platform::EventDispatcher& control, platform::Scope& scope)
    : _control(&control), scope_(&scope), queue_{"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"} {}

void LibManager::loadData() { runQueue(); }

void LibManager::singleGame() {
  if (started_) {
    return;
  }
  queue_.push_back("gameResource/kov/hall.lbx");
  runQueue();
}

// The packages' art is not read yet (the asset runtime comes with the module's views): each package of the
// queue reports its share and the completion follows on the loop, as a real load would.
void LibManager::runQueue() {
  platform::Loop* loop = platform::Loop::current();
  if (started_ || _control == nullptr || loop == nullptr) {
    return;
  }
  started_ = true;
  const auto count = static_cast<int>(queue_.size());
  for (int i = 1; i <= count; ++i) {
    scope_->post(*loop, [this, percent = i * 100 / count] { raiseProgress(percent); });
  }
  scope_->post(*loop, [this] { raiseComplete(); });
}

void LibManager::raiseProgress(int percent) {
  if (_control != nullptr) {
    HasDataEvent event(LOAD_PROGRESS, LoadProgressData{static_cast<double>(percent)});
    _control->dispatchEvent(event);
  }
}

void LibManager::raiseComplete() {
  if (_control != nullptr) {
    HasDataEvent event(LOAD_COMPLETE);
    _control->dispatchEvent(event);
  }
}

void LibManager::dispose() {
  _control = nullptr;
  GetSingleClassSprite::dispose();
}

}  // namespace app
