#include "platform/system/LoadedModule.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <dlfcn.h>

namespace platform {
namespace {

[[maybe_unused]] constexpr bool kDebugBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif

void unloadRefused(const std::filesystem::path& file, const std::string& why) {
  diag("module " + file.filename().string() + " cannot be unloaded: " + why);
  if (kDebugBuild) {
    diag("module unload check failed; stopping (debug build)");
    std::abort();
  }
}

}  // namespace

LoadedModule::LoadedModule(Loop& loop, std::filesystem::path file, void* handle, void* entry)
    : loop_(loop), file_(std::move(file)), handle_(handle), entry_(entry) {}

LoadedModule::~LoadedModule() {
  *alive_ = false;
  // Dropped without unload(), perhaps from inside the module's own code: unloading here could pull the
  // code from under the caller, so it stays loaded until the process ends.
  if (handle_ != nullptr) diag("module " + file_.filename().string() + " dropped without unload; it stays loaded");
}

void LoadedModule::unload(std::function<void(MemoryUse)> done) {
  loop_.post([this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
    if (alive.expired() || handle_ == nullptr) return;
    if (!unloadNow()) return;
    // The caller decides whether the figures become a diagnostic line (the lobby's release writes none).
    const MemoryUse use = releaseMemory();
    if (done) done(use);
  });
}

bool LoadedModule::unloadNow() {
  if (const std::size_t live = scope_.liveCount(); live != 0) {
    unloadRefused(file_, std::to_string(live) + " registrations in its scope can still run its code");
    return false;
  }
  // The main object's shared_ptr bookkeeping may be the module's own code: the last look at it
  // happens here, while the code is still mapped, never after dlclose.
  bool heldElsewhere = false;
  {
    std::weak_ptr<void> main = mainObject_;
    mainObject_.reset();
    heldElsewhere = !main.expired();
  }
  if (heldElsewhere) {
    unloadRefused(file_, "its main object is still held elsewhere");
    return false;
  }
  entry_ = nullptr;
  if (dlclose(handle_) != 0) {
    const char* error = dlerror();
    diag("module " + file_.filename().string() + ": dlclose failed: " + (error ? error : "unknown"));
  }
  handle_ = nullptr;
  // A module that made itself impossible to unload (for instance through unique template statics)
  // stays in memory; a later load then reuses it instead of starting fresh.
  if (void* still = dlopen(file_.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(still);
    diag("module " + file_.filename().string() + " stays in memory after unload");
  }
  return true;
}

}  // namespace platform
