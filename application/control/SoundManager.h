#pragma once

#include "app/control/SoundManager.h"

namespace application {

// The lobby's sound player: the module's rules (stop rules, same-name rule, stop-only requests) under one
// switch, ConfigData's _isOpenSound, for music and effects alike; every sound at full volume, no diagnostic
// line. The lobby uses only playSound and stopAll.
class SoundManager : public app::SoundManager {
 public:
  static constexpr const char* LIST_PLAY_VOICE = "LIST_PLAY_VOICE";
  static constexpr const char* LIST_CHANGE_VOICE = "LIST_CHANGE_VOICE";

  using app::SoundManager::SoundManager;

 protected:
  bool switchedOn(const app::SoundInfo& request) const override;
  double volumeFor(const app::SoundInfo&) const override { return 1; }
  bool writesPlayLine() const override { return false; }
};

}  // namespace application
