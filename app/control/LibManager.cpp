/*
 * Queues the module's asset packages, loads them into a symbol space and reports to the controller
 * hub through events. loadData() also makes that space the source of LibData's lookups, so art can
 * be found by name once its package is in. Test mode adds one package and then takes the same
 * path. After dispose() the hub pointer is null, which blocks both loading and reporting.
 */
#include "app/control/LibManager.h"

#include "app/control/DebugLog.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/single/LibData.h"
#include "app/view/fight/FireworkColours.h"
#include "platform/core/Loop.h"

namespace app {

LibManager::LibManager(platform::EventDispatcher& control, platform::Scope& scope, platform::Loop* loop)
    : _control(&control), scope_(scope) {
  // Installed ahead of the loop check, so the space has these symbols even when no package can
  // load.
  FireworkColours::install(space_, scope_);
  if (loop == nullptr) {
    DebugLog::debug("no loop: the module's packages cannot load");
    return;
  }
  _oLoader = std::make_unique<platform::QueuedLoader>(*loop, scope_, &space_);
  _oLoader->addPackage("gameResource/kov/gameCommon.lbx", LBX_TITLE);
  _oLoader->addPackage("gameResource/kov/kovFight.lbx", LBX_TITLE);
  // The callbacks hold a bare this, so dispose() has to cancel the loader before this object goes
  // away.
  _oLoader->onProgress = [this](int percent, const platform::QueuedLoader::Item&) {
    notifyControl(Events::LOAD_PROGRESS, LoadProgressData{static_cast<double>(percent)});
  };
  _oLoader->onComplete = [this] { notifyControl(Events::LOAD_COMPLETE); };
  _oLoader->onItemFailure = [this](const platform::QueuedLoader::Item& item, const std::string& error) {
    DebugLog::debug("资源加载失败: " + item.address + " (" + error + ")");
    notifyControl(Events::LOAD_ERROR, LoadErrorData{item.address});
  };
}

LibManager::~LibManager() = default;

std::vector<std::string> LibManager::queue() const {
  std::vector<std::string> addresses;
  if (_oLoader) {
    for (const auto& item : _oLoader->items()) {
      addresses.push_back(item.address);
    }
  }
  return addresses;
}

void LibManager::loadData() {
  // A null _control means disposed, and a missing loader means there was no loop.
  if (started_ || _control == nullptr || !_oLoader) {
    return;
  }
  started_ = true;
  // The module's art is what its lookup finds from now on.
  const std::weak_ptr<platform::DisplayObject> weak = self();
  // The lookup is stored in LibData and can outlive this object. The weak pointer makes it return
  // null then, instead of reaching into a destroyed space_.
  _lib->setSymbolSource([this, weak](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
    return weak.expired() ? nullptr : space_.make(name);
  });
  _oLoader->start();
}

void LibManager::singleGame() {
  // The same test as in loadData(), needed here too: without it a second call would add the hall
  // package to a queue that is already running.
  if (started_ || _control == nullptr || !_oLoader) {
    return;
  }
  _oLoader->addPackage("gameResource/kov/hall.lbx", LBX_TITLE);
  loadData();
}

void LibManager::notifyControl(const char* type, std::any data) {
  if (_control != nullptr) {
    raise(*_control, type, std::move(data), false);
  }
}

void LibManager::dispose() {
  // Cleared first, so a callback fired while the loader is being cancelled raises nothing on the
  // hub.
  _control = nullptr;
  if (_oLoader) {
    _oLoader->cancel();
  }
  scope_.dispose();
  space_.dispose();
  GetSingleClassSprite::dispose();
}

}  // namespace app
