// The module's exported symbols: the host checks the interface version and makes the main object.
#include "app/GameKov.h"
#include "app/GameKovSettings.h"
#include "app/interfaces/GameModuleEntry.h"

extern "C" {

__attribute__((visibility("default"))) extern const std::uint32_t vantorModuleAbi;
const std::uint32_t vantorModuleAbi = app::GAME_MODULE_ABI;

__attribute__((visibility("default"))) void vantorCreateGame(const app::GameModuleContext* context,
                                                             std::shared_ptr<app::IGame>* out) {
  if (out == nullptr) {
    return;
  }
  app::GameKovSettings::current() = app::GameKovSettings::load(context != nullptr ? context->settings : nullptr);
  *out = app::GameKov::create(context != nullptr ? context->scope : nullptr);
}
}
