// The module as a host sees it: GameKov.lbx loaded with the platform's module loader, its game made, started
// in test mode, disposed and unloaded. The loader refuses (a debug build aborts) to unload while anything of
// the module can still run, so a clean unload is the proof that dispose left nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/interfaces/GameModuleEntry.h"
#include "app/interfaces/IGame.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "platform/system/ModuleLoader.h"
#include "platform/system/Settings.h"
#include "support/TestPaths.h"

namespace {

TEST(GameKovModule, LoadsStartsDisposesAndUnloads) {
  platform::AppFolder::set(testsupport::distDir());
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::NetService net(loop);
  platform::Scope scope;
  platform::Settings settings;
  settings.set("testServer", "127.0.0.1");

  std::shared_ptr<platform::LoadedModule> module;
  std::string failure;
  platform::ModuleLoadCallbacks callbacks;
  callbacks.complete = [&](std::shared_ptr<platform::LoadedModule> loaded) { module = std::move(loaded); };
  callbacks.failed = [&](const std::string& reason) { failure = reason; };
  platform::ModuleLoader loader(loop);
  loader.load({"GameKov.lbx", app::GAME_MODULE_ABI_SYMBOL, app::GAME_MODULE_ABI, app::GAME_MODULE_ENTRY},
              std::move(callbacks), scope);
  for (int i = 0; i < 1000 && !module && failure.empty(); ++i) {
    loop.advance(10);
  }
  ASSERT_TRUE(module) << failure;

  std::shared_ptr<app::IGame> game;
  const app::GameModuleContext context{&module->scope(), &settings, &loop, &net};
  module->entry<app::GameModuleCreate>()(&context, &game);
  ASSERT_TRUE(game);
  auto root = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(game->displayObject());
  ASSERT_TRUE(root);
  auto button = root->getChildByName("Test");
  ASSERT_TRUE(button);
  platform::PointerEvent click(platform::PointerEvent::kClick, {0, 0}, true, false);
  button->dispatchEvent(click);
  loop.advance(100);  // the packages load and the connection is tried
  EXPECT_GT(module->scope().liveCount(), 0u);

  game->dispose();
  EXPECT_EQ(module->scope().liveCount(), 0u);
  root.reset();
  button.reset();
  // The host lets go of the module; nothing of the module's may be left for the unload to meet.
  game.reset();
  bool unloaded = false;
  module->unload([&](platform::MemoryUse) { unloaded = true; });
  for (int i = 0; i < 100 && !unloaded; ++i) {
    loop.advance(10);
  }
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(module->loaded());
  platform::AppFolder::reset();
}

}  // namespace
