#include "application/view/game/ModuleHost.h"

#include <exception>
#include <utility>

#include "app/interfaces/GameModuleEntry.h"
#include "app/interfaces/IGame.h"
#include "application/control/DeferredRelease.h"
#include "application/control/LobbyLog.h"

namespace application {

ModuleHost::ModuleHost(platform::Scope& owner, platform::Loop& loop) : scope_(owner), loop_(loop), loader_(loop) {}

ModuleHost::~ModuleHost() = default;

void ModuleHost::load(const std::string& stem, const platform::Settings* settings, platform::NetService* net,
                      Callbacks callbacks) {
  if (state_ != State::Idle) {
    return;
  }
  state_ = State::Loading;
  callbacks_ = std::move(callbacks);
  settings_ = settings;
  net_ = net;
  loadScope_ = std::make_unique<platform::Scope>(scope_);
  platform::ModuleRequest request;
  request.address = stem + ".lbx";
  request.abiSymbol = app::GAME_MODULE_ABI_SYMBOL;
  request.abiVersion = app::GAME_MODULE_ABI;
  request.entrySymbol = app::GAME_MODULE_ENTRY;
  platform::ModuleLoadCallbacks loading;
  loading.progress = [this](std::uint64_t done, std::uint64_t total) {
    if (callbacks_.progress) {
      callbacks_.progress(done, total);
    }
  };
  loading.complete = [this](std::shared_ptr<platform::LoadedModule> module) { loaded(std::move(module)); };
  loading.failed = [this](const std::string& reason) { failed(reason); };
  loader_.load(request, std::move(loading), *loadScope_);
}

void ModuleHost::loaded(std::shared_ptr<platform::LoadedModule> module) {
  module_ = std::move(module);
  const app::GameModuleContext context{&module_->scope(), settings_, &loop_, net_};
  std::shared_ptr<app::IGame> game;
  try {
    const DeferredRelease::ModuleCode inModule;
    module_->entry<app::GameModuleCreate>()(&context, &game);
  } catch (const std::exception& error) {
    LobbyLog::line(std::string("the module failed to make its game: ") + error.what());
    game.reset();
  }
  if (!game) {
    // Nothing of it is hosted: its code goes again once whatever it started is gone.
    state_ = State::Unloading;
    unloadWhenEmpty(0);
    if (callbacks_.failed) {
      callbacks_.failed("the module made no game");
    }
    return;
  }
  module_->keepMainObject(game);
  game_ = std::move(game);
  state_ = State::Hosting;
  if (callbacks_.complete) {
    callbacks_.complete();
  }
}

void ModuleHost::failed(const std::string& reason) {
  state_ = State::Idle;
  if (callbacks_.failed) {
    callbacks_.failed(reason);
  }
}

void ModuleHost::quit() {
  if (state_ == State::Loading) {
    loadScope_->dispose();
    state_ = State::Idle;
    return;
  }
  if (state_ != State::Hosting) {
    return;
  }
  state_ = State::Unloading;
  // The loaded module keeps the main object alive until the unload: this may be the game's own handler.
  const std::shared_ptr<app::IGame> game = std::move(game_);
  {
    const DeferredRelease::ModuleCode inModule;
    game->dispose();
  }
  unloadWhenEmpty(0);
}

void ModuleHost::unloadWhenEmpty(int attempt) {
  if (!module_) {
    return;
  }
  const std::size_t live = module_->scope().liveCount();
  if (live == 0) {
    module_->unload([this](platform::MemoryUse) { unloaded(); });
    return;
  }
  // What the dispose posted runs at the next steps; a socket's close may take a little real time.
  if (attempt < SPIN_STEPS) {
    scope_.post(loop_, [this, attempt] { unloadWhenEmpty(attempt + 1); });
  } else if (attempt < SPIN_STEPS + WAIT_TICKS) {
    scope_.callLater(loop_, WAIT_TICK_MS, [this, attempt] { unloadWhenEmpty(attempt + 1); });
  } else {
    // Unloading now would pull code from under what can still run: it stays mapped for the process's life.
    LobbyLog::line("module " + module_->file().filename().string() + ": " + std::to_string(live) +
                   " registrations still live after leaving; its code stays loaded");
    module_.reset();
    state_ = State::Idle;
  }
}

void ModuleHost::unloaded() {
  module_.reset();
  state_ = State::Idle;
}

}  // namespace application
