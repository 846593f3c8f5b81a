#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/media/SoundHandle.h"

namespace platform {

class Loop;
class Scope;

// Plays sounds (MP3, also WAV and OGG) through SDL_mixer, one channel per playing sound. Decoded sounds
// are cached by address or key for the player's life. Without an audio device every sound is silent and
// still gets a handle. One player per program holds the device; the module uses the lobby's.
//
// Each sound belongs to a scope: disposing the scope stops it, and its end notice does not run. The end
// notice of a sound that plays to its end runs on the loop; a silent sound ends at the next loop step.
// A stopped sound raises no end notice.
class SoundPlayer {
 public:
  using EndHandler = std::function<void()>;
  static constexpr int kMaxChannels = 64;

  SoundPlayer(Loop& loop, std::string applicationFolder);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // The player made last and still alive, or null.
  static SoundPlayer* current();

  // address is relative to the application folder ("gameResource/kov/sound/card.mp3"). plays: how many
  // times back to back (0 and 1 both play once). volume: 0 to 1.
  SoundHandle play(const std::string& address, int plays, double volume, Scope& owner, EndHandler onEnd = {});
  // A sound from encoded bytes already in memory (an asset package's sound), cached under key.
  SoundHandle playBytes(const std::string& key, std::span<const std::uint8_t> bytes, int plays, double volume,
                        Scope& owner, EndHandler onEnd = {});

  void stop(SoundHandle handle);
  void setVolume(SoundHandle handle, double volume);
  bool isPlaying(SoundHandle handle) const;

  // Opens the device on first use; false when there is none (every sound then is silent).
  bool audible();
  std::size_t cachedCount() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
