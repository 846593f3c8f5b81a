#pragma once

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/system/MemoryRelease.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A shared object loaded at run time (the game module), with its one entry point. Everything that can run
// the module's code later (listeners, timers, tweens, requests, sounds) belongs to scope(); the module's
// main object is kept by keepMainObject(). unload() waits for both to be gone: dlclose with code still
// reachable would crash later, far from the cause, so a debug build stops loudly instead. A module dropped
// without unload() stays loaded.
class LoadedModule {
 public:
  LoadedModule(Loop& loop, std::filesystem::path file, void* handle, void* entry);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // The entry point as the function type the host and the module agree on.
  template <class Function>
  Function* entry() const {
    return reinterpret_cast<Function*>(entry_);
  }
  Scope& scope() { return scope_; }
  const std::filesystem::path& file() const { return file_; }
  bool loaded() const { return handle_ != nullptr; }

  // The module's main object: released at unload, before the code goes.
  void keepMainObject(std::shared_ptr<void> object) { mainObject_ = std::move(object); }

  // Unloads at a later step of the loop, then releases memory at once and gives `done` the bytes in use
  // before and after. The module's scope must hold nothing that can run by then
  // and its main object must have no other owner; otherwise a debug build aborts, and a release build
  // keeps the module loaded (one diagnostic line).
  void unload(std::function<void(MemoryUse)> done = {});

 private:
  // True when the code is gone.
  bool unloadNow();

  Loop& loop_;
  std::filesystem::path file_;
  void* handle_;
  void* entry_;
  Scope scope_;
  std::shared_ptr<void> mainObject_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
