#pragma once

#include <cstdint>
#include <memory>

#include "application/view/game/LittleGameLoader.h"
#include "platform/core/Scope.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Loop;
}  // namespace platform

namespace application {

class LibData;
struct LittleGameData;

// The small-game frame on the scene's loader container: the loader centred, a grey backdrop behind it, the
// loader clipped to the game's size and the close button at the screen's top right, whose click raises
// CLOSE_LITTLE_GAME (bubbling) on the container. Lives no longer than the container.
class GameLoaderControl {
 public:
  static constexpr const char* CLOSE_BUTTON = "globalCloseBtn";
  static constexpr const char* BACKDROP = "littleGameBg";
  static constexpr const char* CLIP = "littleGameClip";
  static constexpr std::uint32_t BACKDROP_COLOUR = 0xCCCCCC;
  static constexpr double BACKDROP_ALPHA = 0.9;
  static constexpr double CLOSE_MARGIN = 10;

  GameLoaderControl(platform::Scope& owner, platform::DisplayObjectContainer& container);
  ~GameLoaderControl();
  GameLoaderControl(const GameLoaderControl&) = delete;
  GameLoaderControl& operator=(const GameLoaderControl&) = delete;

  // The loader back at (0, 0), unclipped; every other child of the container taken away (the close button
  // with its listener).
  void initialize();
  // The loader centred on the screen for the entry's size.
  void setPos(const LittleGameData& entry);
  // The frame around the loaded small game (nothing without a loader).
  void showLittleGame(const LittleGameData& entry);

  // A new loader at the top of the container, loading the entry's package (LittleGameLoader::load).
  std::shared_ptr<LittleGameLoader> loadLittleGame(platform::Loop& loop, const LittleGameData& entry,
                                                   LittleGameLoader::Callbacks callbacks);
  // The first loader among the container's children, or none.
  std::shared_ptr<LittleGameLoader> loader() const;

 private:
  void closeClicked();

  platform::Scope scope_;
  platform::DisplayObjectContainer* container_;
  std::shared_ptr<LibData> lib_;
};

}  // namespace application
