#pragma once

#include <any>
#include <memory>
#include <string>

#include "application/view/GetSingleClassSprite.h"
#include "platform/assets/FileLoader.h"
#include "platform/assets/QueuedLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Scope.h"

namespace platform {
class EventDispatcher;
class Loop;
}  // namespace platform

namespace application {

// The start-up queue (the loading package, the hall package, serverConfig.xml, keyWord.txt, one after
// another) and the small-game list, reported on the controller hub as LOAD_GLOBAL_PROGRESS and
// LOAD_GLOBAL_COMPLETE. The packages' symbols are what LibData finds for the lobby's life. A queue item that
// fails, or a serverConfig.xml that is not XML, stops start-up there.
class LibManager : public GetSingleClassSprite {
 public:
  static constexpr const char* LOAD_LBX = "loadLbx";
  static constexpr const char* LBX = "lbx";
  static constexpr const char* SERVER_CONFIG = "serverConfig";
  static constexpr const char* KEY_WORD = "keyWord";
  // The typers of LOAD_GLOBAL_PROGRESS and LOAD_GLOBAL_COMPLETE.
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* CHECK_UPDATE = "checkUpdate";
  static constexpr const char* START_LOAD_LITTLE_GAME = "startLoadLittleGame";
  static constexpr const char* BASE_RESOURCE = "baseResource";
  // The small-game list: this file in debug mode, else this name under the web base address.
  static constexpr const char* LITTLE_GAME_FILE = "resource/config/littleGame.json";
  static constexpr const char* LITTLE_GAME_NAME = "littleGame.json";
  static constexpr const char* LOAD_FAILED_TEXT = "加载地址有误，加载失败";

  LibManager(platform::EventDispatcher& control, platform::Scope& owner, platform::Loop& loop);
  ~LibManager() override;

  // Runs the queue; once only.
  void loadData();
  // Loads the small-game list and at once raises "startLoadLittleGame"; "baseResource" follows when the
  // list has been read or could not be (the list then stays empty). Once only.
  void loadLittleGame();
  // True once a queue item failed or serverConfig.xml was unreadable: nothing further of start-up runs.
  bool stopped() const { return stopped_; }
  const platform::SymbolSpace& symbols() const { return space_; }
  void dispose() override;

 private:
  void itemLoaded(const platform::QueuedLoader::Item& item, const platform::QueuedLoader::Result& result);
  void readServerConfig(const std::string& text);
  void littleGameRead(const std::string& text);
  void littleGameFailed();
  void stop(const std::string& why);
  void notifyControl(const char* type, std::any data);

  platform::EventDispatcher* control_;
  platform::Scope scope_;
  platform::SymbolSpace space_{platform::SymbolSpace::Missing::None};
  platform::QueuedLoader queue_;
  platform::FileLoader littleGameFile_;
  bool started_ = false;
  bool progressOn_ = false;
  bool stopped_ = false;
  bool littleGameStarted_ = false;
};

}  // namespace application
