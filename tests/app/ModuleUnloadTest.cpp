// The module as a host sees it: GameKov.lbx loaded with the platform's module loader, its game made, started
// in test mode, disposed and unloaded. The loader refuses (a debug build aborts) to unload while anything of
// the module can still run, so a clean unload is the proof that dispose left nothing behind; the process's
// counts of display objects and listeners show that everything the module made is gone too.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/interfaces/GameModuleEntry.h"
#include "app/interfaces/IGame.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "platform/system/ModuleLoader.h"
#include "platform/system/Settings.h"
#include "tests/support/TestPaths.h"

namespace {

// What the module made so far: the process's display objects and listeners beyond those before it started.
struct Made {
  long long displayObjects;
  long long listeners;
};

struct Counts {
  std::size_t displayObjects = platform::DisplayObject::liveCount();
  std::size_t listeners = platform::EventDispatcher::liveListenerCount();

  Made since(const Counts& start) const {
    return {static_cast<long long>(displayObjects) - static_cast<long long>(start.displayObjects),
            static_cast<long long>(listeners) - static_cast<long long>(start.listeners)};
  }
};

void report(const char* when, std::size_t liveCount, const Made& made) {
  std::printf("%s: liveCount %zu, display objects %lld, listeners %lld\n", when, liveCount, made.displayObjects,
              made.listeners);
}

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

  const Counts start;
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
  const Made running = Counts().since(start);
  report("running", module->scope().liveCount(), running);
  EXPECT_GT(running.displayObjects, 0);
  EXPECT_GT(running.listeners, 0);

  game->dispose();
  EXPECT_EQ(module->scope().liveCount(), 0u);
  report("disposed", module->scope().liveCount(), Counts().since(start));
  root.reset();
  button.reset();
  // The host lets go of the module; nothing of the module's may be left for the unload to meet.
  game.reset();
  loop.advance(10);  // what was disposed inside a handler goes on the next step
  const Made released = Counts().since(start);
  report("released", module->scope().liveCount(), released);
  EXPECT_EQ(released.displayObjects, 0) << "display objects the module made outlive it";
  EXPECT_EQ(released.listeners, 0) << "listeners the module added outlive it";
  bool unloaded = false;
  module->unload([&](platform::MemoryUse) { unloaded = true; });
  for (int i = 0; i < 100 && !unloaded; ++i) {
    loop.advance(10);
  }
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(module->loaded());
  report("unloaded", module->scope().liveCount(), Counts().since(start));
  platform::AppFolder::reset();
}

}  // namespace
