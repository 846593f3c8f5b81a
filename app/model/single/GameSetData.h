#pragma once

#include "app/model/single/Singleton.h"

namespace app {

// Music and sound switches and volumes (0 to 100).
class GameSetData : public Singleton<GameSetData> {
 public:
  explicit GameSetData(Token) {}

  int _musicVolume = 100;
  int _soundVolume = 100;
  bool _isOpenMusic = true;
  bool _isOpenSound = true;

  void dispose() { dropInstance(this); }
};

}  // namespace app
