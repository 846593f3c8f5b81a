#pragma once

#include <cstddef>
#include <memory>

namespace application {

// Objects whose last release must wait until no code of a loaded module is on the stack (a module disposed
// inside its own callback), and the memory release that follows them. Nothing here frees what is still
// referenced elsewhere: dropping the kept holder frees an object only when it was the last one.
class DeferredRelease {
 public:
  // Marks module code on the stack while it lives: the host wraps every call into the module and every
  // callback of the module with one.
  class ModuleCode {
   public:
    ModuleCode();
    ~ModuleCode();
    ModuleCode(const ModuleCode&) = delete;
    ModuleCode& operator=(const ModuleCode&) = delete;
  };

  // Keeps the object until the next collect that may run.
  static void defer(std::shared_ptr<void> object);
  // With no module code on the stack: drops the deferred objects, then gives free memory back to the
  // system. Otherwise it runs as the last ModuleCode ends.
  static void collect();

  static bool moduleCodeOnStack();
  static std::size_t deferredCount();
};

}  // namespace application
