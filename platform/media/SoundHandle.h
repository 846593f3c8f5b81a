#pragma once

#include <cstdint>

namespace platform {

// One playing (or played) sound. It stays valid after the sound ends: the generation tells it apart from
// any later sound on the same channel, so using an ended handle touches nothing. A silent handle (no audio
// device, a file that did not load) has no channel.
struct SoundHandle {
  int channel = -1;
  std::uint64_t generation = 0;  // 0: no sound at all

  bool valid() const { return generation != 0; }
  bool silent() const { return channel < 0; }
  bool operator==(const SoundHandle&) const = default;
};

}  // namespace platform
