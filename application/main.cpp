// VantorGame: the lobby. Runs from the application folder (resource/, gameResource/, GameKov.lbx).
//
//   VantorGame [--headless] [--script FILE] [--set name=value ...]
//
// Settings (VantorGame.settings.json, then --set): webBaseUrl, websiteDomain, portalHost1, portalHost2, and
// serverConfig.NAME to replace a value of resource/config/serverConfig.xml without touching the file.
#include <memory>
#include <string>

#include "application/LobbyVersion.h"
#include "application/VantorGame.h"
#include "application/VantorGameSettings.h"
#include "application/view/common/PublicFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Scope.h"
#include "platform/display/Application.h"
#include "platform/display/Stage.h"
#include "platform/net/Browser.h"
#include "platform/net/NetService.h"
#include "platform/system/AppLife.h"
#include "platform/system/Settings.h"

// Sets up the platform services, builds the lobby on the stage and runs the loop until something
// quits it. Settings are handed over before the game is created. The services and the scope are
// locals that outlive the loop, which is why the callbacks may capture them by reference.
int main(int argc, char** argv) {
  platform::Application app(argc, argv, "VantorGame");
  if (!app.ok()) {
    return app.run();
  }
  const platform::Settings settings = platform::Settings::load("VantorGame", argc, argv);
  application::VantorGameSettings& lobby = application::VantorGameSettings::current();
  for (const char* name : {"webBaseUrl", "websiteDomain", "portalHost1", "portalHost2"}) {
    // An absent name is skipped, so the lobby keeps the value it already has.
    if (settings.has(name)) {
      lobby.set(name, settings.getString(name));
    }
  }
  for (const char* name : {"isDebug", "isOpenCamera", "isCanOpenMulti", "localServerIp", "webBaseUrl", "loginServerIp",
                           "loginServerPort"}) {
    // The prefix keeps the two lists apart: serverConfig.webBaseUrl and the plain webBaseUrl are
    // separate settings.
    const std::string full = std::string("serverConfig.") + name;
    if (settings.has(full)) {
      lobby.set(full, settings.getString(full));
    }
  }

  platform::NetService net(app.loop());
  platform::AppLife life(app.loop());
  platform::Scope scope;
  application::VantorGame::Program program;
  program.exit = [&app](int code) { app.quit(code); };
  program.afterFrames = [&life, &scope](int frames, std::function<void()> fn) {
    // The wait is tied to the scope that is disposed at the end of main.
    life.afterFrames(frames, std::move(fn), scope);
  };
  program.openAddress = [](const std::string& url) { return platform::openInBrowser(url); };
  program.settings = &settings;
  // The lobby's version goes through the same conversion as those in update.xml, so the two can be
  // compared.
  const auto game =
      application::VantorGame::create(scope, app.loop(), &net, std::move(program),
                                      application::PublicFunction::verString2Number(application::LOBBY_VERSION));
  app.stage().addChild(game);

  const int code = app.run();
  // Focus is cleared before the game leaves the stage, and the scope is disposed while the loop's
  // services still exist.
  app.stage().setFocus(nullptr);
  app.stage().removeChild(game);
  scope.dispose();
  return code;
}
