#pragma once

#include <string>

namespace app {

// One sound request, handed to the sound player with PLAY_VOICE.
struct SoundInfo {
  bool _isMusic = false;
  // A file address, or the name of an art symbol when _isTemp is false.
  std::string _linkName;
  // Before playing: 0 stops nothing, 1 every sound, 2 all music, 3 all effects.
  int _needStopType = 0;
  bool _isCanOverlap = false;
  // Number of plays; -1 stops the sound of that name and plays nothing.
  int _loopNum = 1;
  bool _isTemp = false;
};

}  // namespace app
