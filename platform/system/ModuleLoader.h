#pragma once

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/system/LoadedModule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What the host expects of a module: the file (an address below the application folder), the name of its
// ABI version symbol (an exported std::uint32_t) and the version it must hold, and its one C entry point.
struct ModuleRequest {
  std::string address;
  std::string abiSymbol = "vantorModuleAbi";
  std::uint32_t abiVersion = 0;
  std::string entrySymbol;
};

struct ModuleLoadCallbacks {
  std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
  std::function<void(std::shared_ptr<LoadedModule>)> complete;
  std::function<void(const std::string& reason)> failed;
};

// Loads modules at run time: reads the file's bytes a piece per loop step (reporting progress), checks that
// it is a shared object, loads it (dlopen), checks its ABI version and takes its entry point. Every callback
// runs at a later step than load(); none runs once `owner` is disposed.
class ModuleLoader {
 public:
  static constexpr std::size_t kChunkBytes = 256 * 1024;

  explicit ModuleLoader(Loop& loop) : loop_(loop) {}

  void load(const ModuleRequest& request, ModuleLoadCallbacks callbacks, Scope& owner);

 private:
  Loop& loop_;
};

}  // namespace platform
