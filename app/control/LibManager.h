#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/control/PackageFileLoad.h"
#include "app/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace platform {
class EventDispatcher;
}

namespace app {

// Loads the module's asset packages one after another and reports the overall progress and the completion on
// the controller hub. A package that fails stops the queue and is reported with LOAD_ERROR.
class LibManager : public GetSingleClassSprite {
 public:
  static constexpr const char* LOAD_PROGRESS = "LOAD_PROGRESS";
  static constexpr const char* LOAD_COMPLETE = "LOAD_COMPLETE";
  static constexpr const char* LOAD_ERROR = "LOAD_ERROR";
  static constexpr const char* LBX_TITLE = "lbx";

  // How one package is loaded; the package file reader unless a test gives its own.
  using PackageLoad = std::function<void(const std::string& address, platform::Scope& owner, PackageLoadCallbacks)>;

  struct QueueItem {
    std::string url;
    std::string title;
  };

  LibManager(platform::EventDispatcher& control, platform::Scope& scope);

  // The addresses of the queue, in loading order.
  std::vector<std::string> queue() const;
  const std::vector<QueueItem>& items() const { return _oLoader; }
  void setPackageLoad(PackageLoad load) { load_ = std::move(load); }
  // Runs the queue; once only.
  void loadData();
  // Test mode: appends the hall package, then runs the queue.
  void singleGame();
  void dispose() override;

 private:
  void loadNext();
  void onProgress(std::size_t loaded, std::size_t total);
  void onLoaded();
  void onFailed(const std::string& reason);

  platform::EventDispatcher* _control;
  platform::Scope scope_;
  std::vector<QueueItem> _oLoader;
  PackageLoad load_ = &PackageFileLoad::start;
  std::size_t current_ = 0;
  bool started_ = false;
};

}  // namespace app
