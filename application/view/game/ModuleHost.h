#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scope.h"
#include "platform/system/ModuleLoader.h"

namespace platform {
class Loop;
class NetService;
class Settings;
}  // namespace platform

namespace app {
class IGame;
}

namespace application {

// One game module at a time: its package loaded from the install folder, its main object made, and on
// leaving the object disposed and the code unloaded once nothing of the module can run any more.
class ModuleHost {
 public:
  // Idle: nothing loaded. Unloading: disposed, its code still mapped until its scope is empty.
  enum class State { Idle, Loading, Hosting, Unloading };

  struct Callbacks {
    std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
    // game() is the new main object.
    std::function<void()> complete;
    // The reason, for a diagnostic line.
    std::function<void(const std::string& reason)> failed;
  };

  // How long an unload waits for the module's last registrations (a socket's close, a posted release).
  static constexpr int SPIN_STEPS = 8;
  static constexpr int WAIT_TICKS = 200;
  static constexpr int WAIT_TICK_MS = 50;

  ModuleHost(platform::Scope& owner, platform::Loop& loop);
  ~ModuleHost();
  ModuleHost(const ModuleHost&) = delete;
  ModuleHost& operator=(const ModuleHost&) = delete;

  // Loads "<stem>.lbx" below the install folder and makes its game with the settings and network given.
  // Only when idle.
  void load(const std::string& stem, const platform::Settings* settings, platform::NetService* net,
            Callbacks callbacks);
  // Cancels a load under way, or disposes the hosted game (this may run inside the game's own handler) and
  // unloads its code on a later loop step; nothing when idle.
  void quit();

  State state() const { return state_; }
  const std::shared_ptr<app::IGame>& game() const { return game_; }

 private:
  void loaded(std::shared_ptr<platform::LoadedModule> module);
  void failed(const std::string& reason);
  void unloadWhenEmpty(int attempt);
  void unloaded();

  platform::Scope scope_;
  platform::Loop& loop_;
  platform::ModuleLoader loader_;
  std::unique_ptr<platform::Scope> loadScope_;
  State state_ = State::Idle;
  Callbacks callbacks_;
  const platform::Settings* settings_ = nullptr;
  platform::NetService* net_ = nullptr;
  std::shared_ptr<platform::LoadedModule> module_;
  std::shared_ptr<app::IGame> game_;
};

}  // namespace application
