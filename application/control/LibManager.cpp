/*
 * Runs start-up in two stages and reports both on the control. loadData() starts a queue of four
 * items; itemLoaded() handles them by title, and the queue's end raises CHECK_UPDATE unless stop()
 * came first. loadLittleGame() is a separate call that fetches the small-game list from a file or
 * the web, and success and failure both end in BASE_RESOURCE. Each stage has a flag that keeps it
 * to one run, and stopped_ also bars the second. dispose() cuts the tie to the control before it
 * cancels the loads.
 */
#include "application/control/LibManager.h"

#include "app/event/Raise.h"
#include "application/VantorGameSettings.h"
#include "application/control/LobbyLog.h"
#include "application/control/http/Http.h"
#include "application/control/startup/KeyWordFile.h"
#include "application/control/startup/LittleGameFile.h"
#include "application/control/startup/ServerConfigFile.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"

namespace application {

// queue_ is handed scope_ and the address of space_, so both must stay declared before it in the
// class.
LibManager::LibManager(platform::EventDispatcher& control, platform::Scope& owner, platform::Loop& loop)
    : control_(&control), scope_(owner), queue_(loop, scope_, &space_), littleGameFile_(loop, scope_) {
  queue_.addPackage("resource/lbx/load.lbx", LOAD_LBX);
  queue_.addPackage("resource/lbx/hall.lbx", LBX);
  queue_.addFile("resource/config/serverConfig.xml", SERVER_CONFIG);
  queue_.addFile("resource/config/keyWord.txt", KEY_WORD);
  queue_.onProgress = [this](int percent, const platform::QueuedLoader::Item&) {
    // Silent until load.lbx is in: the earliest progress reported is that of the hall package.
    if (progressOn_) {
      notifyControl(Events::LOAD_GLOBAL_PROGRESS, LoadGlobalData{PROGRESS, percent});
    }
  };
  queue_.onItemComplete = [this](const platform::QueuedLoader::Item& item,
                                 const platform::QueuedLoader::Result& result) { itemLoaded(item, result); };
  queue_.onItemFailure = [this](const platform::QueuedLoader::Item& item, const std::string& error) {
    stop(std::string(LOAD_FAILED_TEXT) + ": " + item.address + " (" + error + ")");
  };
  queue_.onComplete = [this] {
    // After a stop() from an item's handler, a completion must not pass for a finished start-up.
    if (!stopped_) {
      notifyControl(Events::LOAD_GLOBAL_COMPLETE, LoadGlobalData{CHECK_UPDATE});
    }
  };
}

LibManager::~LibManager() = default;

void LibManager::loadData() {
  if (started_) {
    return;
  }
  started_ = true;
  // Set before the queue starts, so that the source is in place when the first package arrives.
  // The lambda holds this, which is why dispose() must take it away again.
  _lib->setSymbolSource([this](const std::string& name) { return space_.make(name); });
  queue_.start();
}

void LibManager::itemLoaded(const platform::QueuedLoader::Item& item, const platform::QueuedLoader::Result& result) {
  // The hall package has no branch, as nothing more is done here when it arrives.
  if (item.title == LOAD_LBX) {
    progressOn_ = true;
  } else if (item.title == SERVER_CONFIG) {
    readServerConfig(result.text());
  } else if (item.title == KEY_WORD) {
    _lib->setBanWord(KeyWordFile::pattern(result.text()));
  }
}

void LibManager::readServerConfig(const std::string& text) {
  auto file = ServerConfigFile::read(text);
  if (!file) {
    stop("serverConfig.xml: start-up stops");
    return;
  }
  // Entries from the settings are laid over the file's before anything uses them: a name found in
  // both takes the settings' value, and applyTo() sees the merged result.
  for (const auto& [name, value] : VantorGameSettings::current().serverConfig) {
    file->set(name, value);
  }
  file->applyTo(*_configData);
  Http::getInstance().init(file->webBaseUrl);
}

void LibManager::stop(const std::string& why) {
  // Set before the cancel, so that onComplete is already held back if the cancel sets it off. The
  // flag is never reset.
  stopped_ = true;
  progressOn_ = false;
  queue_.cancel();
  LobbyLog::line(why);
}

void LibManager::loadLittleGame() {
  if (littleGameStarted_ || stopped_) {
    return;
  }
  littleGameStarted_ = true;
  if (_configData->_isDebug) {
    littleGameFile_.load(
        LITTLE_GAME_FILE,
        [this](std::uint64_t loaded, std::uint64_t total) {
          // Nothing shows until the total is known.
          if (total > 0) {
            // loaded is capped at total and the division drops the fraction: 300 of 400 gives 75,
            // 1 of 3 gives 33, and 500 of 400 gives 100.
            notifyControl(
                Events::LOAD_GLOBAL_PROGRESS,
                LoadGlobalData{PROGRESS, static_cast<int>(std::min<std::uint64_t>(loaded, total) * 100 / total)});
          }
        },
        [this](std::vector<std::uint8_t> bytes) { littleGameRead(std::string(bytes.begin(), bytes.end())); },
        [this](const std::string& error) {
          LobbyLog::line(std::string(LITTLE_GAME_FILE) + ": " + error);
          littleGameFailed();
        });
  } else {
    // The web client tells no byte count, so the bar shows nothing while the list comes.
    Http::getInstance().sendEvent(LITTLE_GAME_NAME,
                                  scope_.guard([this](const std::string& text) { littleGameRead(text); }),
                                  scope_.guard([this](const platform::HttpFailure&) { littleGameFailed(); }));
  }
  notifyControl(Events::LOAD_GLOBAL_COMPLETE, LoadGlobalData{START_LOAD_LITTLE_GAME});
}

void LibManager::littleGameRead(const std::string& text) {
  auto list = LittleGameFile::read(text);
  // A list that cannot be read counts as an empty one, and BASE_RESOURCE still goes out, so
  // whoever waits for it is not left hanging.
  _configData->_littleGameList = list ? std::move(*list) : std::vector<std::shared_ptr<LittleGameData>>{};
  notifyControl(Events::LOAD_GLOBAL_COMPLETE, LoadGlobalData{BASE_RESOURCE});
}

void LibManager::littleGameFailed() {
  _configData->_littleGameList.clear();
  notifyControl(Events::LOAD_GLOBAL_COMPLETE, LoadGlobalData{BASE_RESOURCE});
}

void LibManager::notifyControl(const char* type, std::any data) {
  // Null after dispose(); a notice that comes later is dropped.
  if (control_ != nullptr) {
    app::raise(*control_, type, std::move(data), false);
  }
}

void LibManager::dispose() {
  // Done first, so that nothing the cancels below may set off reaches the control.
  control_ = nullptr;
  _lib->setSymbolSource(nullptr);
  queue_.cancel();
  littleGameFile_.cancel();
  scope_.dispose();
  GetSingleClassSprite::dispose();
}

}  // namespace application
