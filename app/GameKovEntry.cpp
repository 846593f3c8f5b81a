// The module's exported symbols: the host checks the interface version and makes the main object.
#include "app/GameKov.h"
#include "app/GameKovSettings.h"
#include "app/interfaces/GameModuleEntry.h"
#include "platform/core/Log.h"

extern "C" {

// A const at namespace scope has internal linkage in C++. This extern declaration gives it
// external linkage, without which the host could not find the symbol.
__attribute__((visibility("default"))) extern const std::uint32_t vantorModuleAbi;
const std::uint32_t vantorModuleAbi = app::GAME_MODULE_ABI;

// On failure *out is left untouched, so the caller should pass an empty pointer and test it
// afterwards.
__attribute__((visibility("default"))) void vantorCreateGame(const app::GameModuleContext* context,
                                                             std::shared_ptr<app::IGame>* out) {
  if (out == nullptr) {
    return;
  }
  if (context == nullptr || context->scope == nullptr) {
    platform::diag("GameKov: the host gave no scope to own the module; no game made");
    return;
  }
  // Filled before the module is made, so the masking in DebugLog already knows its key when
  // construction logs something.
  app::GameKovSettings::current() = app::GameKovSettings::load(context->settings);
  *out = app::GameKov::create(*context->scope, context->loop, context->net);
}
}
