#pragma once

#include <string>
#include <vector>

#include "app/model/SoundInfo.h"
#include "app/view/ScopedView.h"
#include "platform/core/Scope.h"
#include "platform/media/SoundHandle.h"

namespace app {

// Plays the module's sound requests under the switches and volumes of GameSetData, with each request's stop
// rule and the same-name rule. Sounds play on the program's sound player and belong to the module.
class SoundManager : public ScopedView {
 public:
  // One started sound. It stays in its list after it ends by itself; only a stop removes it.
  struct PlayEntry {
    platform::SoundHandle soundChannel;
    // The request's music flag.
    bool type = false;
    std::string soundName;
    // The channel's volume, 0 to 1.
    double volume = 1;
  };

  // The sounds belong to the manager's scope, a child of `owner` (the hub's).
  explicit SoundManager(platform::Scope& owner);

  void playSound(const SoundInfo& request);
  // All music, then all effects.
  void stopAll();
  // Stops the music when its switch is off and the effects when theirs is.
  void switchVoice();
  // Type 0 sets every music entry to the music volume, any other type every effect entry to the effect volume.
  void changeSoundVolume(int type);
  void dispose() override;

  const std::vector<PlayEntry>& musicList() const { return _musicListArr; }
  const std::vector<PlayEntry>& soundList() const { return _soundListArr; }

 protected:
  // What a host's sound player does otherwise: whether a request may play (music and effects by their
  // switches), the channel's volume (by the volumes), and whether a play writes its line.
  virtual bool switchedOn(const SoundInfo& request) const;
  virtual double volumeFor(const SoundInfo& request) const;
  virtual bool writesPlayLine() const { return true; }

 private:
  platform::SoundHandle start(const SoundInfo& request, double volume);
  void stopList(std::vector<PlayEntry>& list);
  void stopEntry(const PlayEntry& entry);

  std::vector<PlayEntry> _musicListArr;
  std::vector<PlayEntry> _soundListArr;
  bool noPlayerReported_ = false;
};

}  // namespace app
