// GameKovRunner: loads GameKov.lbx from the application folder with no host, so the module shows its "Test"
// button and, once pressed, runs test mode with its built-in room and player against the test server
// (the setting testServer, port 10001).
//
//   GameKovRunner [--headless] [--script FILE] [--set name=value ...]
#include <memory>
#include <string>

#include "app/interfaces/GameModuleEntry.h"
#include "app/interfaces/IGame.h"
#include "app/interfaces/Product.h"
#include "platform/core/Log.h"
#include "platform/core/Scope.h"
#include "platform/display/Application.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/net/NetService.h"
#include "platform/system/ModuleLoader.h"
#include "platform/system/Settings.h"

namespace {

// The unload runs two steps after the dispose; a few more cover releases that the dispose posted.
constexpr int kUnloadSteps = 10;

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv, app::RUNNER_WINDOW_TITLE);
  if (!app.ok()) {
    return app.run();
  }
  platform::NetService net(app.loop());
  platform::Settings settings;
  for (const auto& [name, value] : app.options().settings) {
    settings.set(name, value);
  }

  std::shared_ptr<platform::LoadedModule> module;
  std::shared_ptr<app::IGame> game;
  platform::Scope scope;
  platform::ModuleLoader loader(app.loop());
  platform::ModuleRequest request;
  request.address = "GameKov.lbx";
  request.abiSymbol = app::GAME_MODULE_ABI_SYMBOL;
  request.abiVersion = app::GAME_MODULE_ABI;
  request.entrySymbol = app::GAME_MODULE_ENTRY;
  platform::ModuleLoadCallbacks callbacks;
  callbacks.complete = [&](std::shared_ptr<platform::LoadedModule> loaded) {
    module = std::move(loaded);
    const app::GameModuleContext context{&module->scope(), &settings, &app.loop(), &net};
    module->entry<app::GameModuleCreate>()(&context, &game);
    if (!game) {
      platform::diag("GameKov.lbx made no game");
      app.quit(1);
      return;
    }
    app.stage().addChild(game->displayObject());
  };
  callbacks.failed = [&](const std::string& reason) {
    platform::diag("GameKov.lbx could not be loaded: " + reason);
    app.quit(1);
  };
  loader.load(request, std::move(callbacks), scope);

  const int code = app.run();
  // Leaving as the lobby leaves a room: the tree and the stage let go of the module's objects, the game is
  // disposed, what it released in its own handlers goes at the next step, and only then is the code unloaded
  // (a debug build stops if the module left anything that could still run).
  if (game) {
    app.stage().setFocus(nullptr);
    app.stage().removeChild(game->displayObject());
    game->dispose();
    game.reset();
  }
  if (module) {
    module->unload();
    for (int step = 0; step < kUnloadSteps && module->loaded(); ++step) {
      app.loop().step();
    }
    module.reset();
  }
  scope.dispose();
  return code;
}
