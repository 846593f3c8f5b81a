#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class Loop;
class NetService;
class Scope;
class Settings;
}  // namespace platform

namespace app {

class IGame;

// What a host hands a game module it makes: the scope everything of the module belongs to (the loaded
// module's, so that it is unloaded only once nothing of the module can run; without one no game is made),
// the host's settings, whose values win over the module's own settings file, and the loop and network
// service the module runs on (without a network it connects nowhere).
struct GameModuleContext {
  platform::Scope* scope = nullptr;
  const platform::Settings* settings = nullptr;
  platform::Loop* loop = nullptr;
  platform::NetService* net = nullptr;
};

// The module's exported symbols: its interface version and its one C entry point, which makes the main object.
inline constexpr const char* GAME_MODULE_ABI_SYMBOL = "vantorModuleAbi";
inline constexpr std::uint32_t GAME_MODULE_ABI = 2;
inline constexpr const char* GAME_MODULE_ENTRY = "vantorCreateGame";
using GameModuleCreate = void(const GameModuleContext* context, std::shared_ptr<IGame>* out);

}  // namespace app
