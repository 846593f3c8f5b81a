#include "app/control/LibManager.h"

#include <algorithm>

#include "app/control/DebugLog.h"
#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"

namespace app {

LibManager::LibManager(platform::EventDispatcher& control, platform::Scope& scope)
    : _control(&control),
      scope_(scope),
      _oLoader{{"gameResource/kov/gameCommon.lbx", LBX_TITLE}, {"gameResource/kov/kovFight.lbx", LBX_TITLE}} {}

std::vector<std::string> LibManager::queue() const {
  std::vector<std::string> urls;
  for (const QueueItem& item : _oLoader) {
    urls.push_back(item.url);
  }
  return urls;
}

void LibManager::loadData() {
  if (started_ || _control == nullptr) {
    return;
  }
  started_ = true;
  loadNext();
}

void LibManager::singleGame() {
  if (started_ || _control == nullptr) {
    return;
  }
  _oLoader.push_back({"gameResource/kov/hall.lbx", LBX_TITLE});
  loadData();
}

void LibManager::loadNext() {
  const std::string& url = _oLoader[current_].url;
  load_(url, scope_,
        PackageLoadCallbacks{
            [this](std::size_t loaded, std::size_t total) { onProgress(loaded, total); },
            [this] { onLoaded(); },
            [this](const std::string& reason) { onFailed(reason); },
        });
}

// Every package has an equal share; the one loading counts by its bytes.
void LibManager::onProgress(std::size_t loaded, std::size_t total) {
  if (_control == nullptr) {
    return;
  }
  const double share = total == 0 ? 1.0 : static_cast<double>(std::min(loaded, total)) / static_cast<double>(total);
  const double fraction = (static_cast<double>(current_) + share) / static_cast<double>(_oLoader.size());
  HasDataEvent event(LOAD_PROGRESS, LoadProgressData{static_cast<double>(static_cast<int>(fraction * 100 + 1e-9))});
  _control->dispatchEvent(event);
}

void LibManager::onLoaded() {
  if (_control == nullptr) {
    return;
  }
  if (++current_ < _oLoader.size()) {
    loadNext();
    return;
  }
  HasDataEvent event(LOAD_COMPLETE);
  _control->dispatchEvent(event);
}

void LibManager::onFailed(const std::string& reason) {
  if (_control == nullptr) {
    return;
  }
  const std::string& url = _oLoader[current_].url;
  DebugLog::debug("资源加载失败: " + url + " (" + reason + ")");
  HasDataEvent event(LOAD_ERROR, LoadErrorData{url});
  _control->dispatchEvent(event);
}

void LibManager::dispose() {
  _control = nullptr;
  scope_.dispose();
  GetSingleClassSprite::dispose();
}

}  // namespace app
