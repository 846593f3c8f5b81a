#pragma once

#include "app/model/SoundInfo.h"
#include "app/view/GetSingleClassSprite.h"

namespace platform {
class Scope;
}

namespace app {

// Plays the module's sound requests under the switches and volumes of GameSetData.
class SoundManager : public GetSingleClassSprite {
 public:
  static constexpr const char* PLAY_VOICE = "PLAY_VOICE";
  static constexpr const char* CHANGE_VOICE = "CHANGE_VOICE";

  explicit SoundManager(platform::Scope& scope);

  // Sound playback comes with the module's sound files; until then a request plays nothing.
  void playSound(const SoundInfo& request);
  void stopAll();
  void dispose() override;
};

}  // namespace app
