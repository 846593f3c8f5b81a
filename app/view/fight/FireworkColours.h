#pragma once

#include <random>

namespace platform {
class Scope;
class SymbolSpace;
class Timeline;
}  // namespace platform

namespace app {

// The firework of the 胡 animation ("yanHua_link") colours its sparks "yh1" to "yh39" anew each time it
// shows its first frame: channel multipliers from 0 up to 100 and offsets from 0 up to 255 drawn at random,
// alpha multiplier and offset 100.
class FireworkColours {
 public:
  static constexpr const char* SYMBOL = "yanHua_link";
  static constexpr int MAX_SPARKS = 39;

  // The hook lives on the module's symbols until the owner ends.
  static void install(platform::SymbolSpace& space, platform::Scope& owner);
  static void paint(platform::Timeline& firework, std::minstd_rand& random);
};

}  // namespace app
