#pragma once

#include <cstddef>
#include <memory>

// What the test module's entry point yields.
struct TestModuleApi {
  int (*add)(int a, int b);
  // Calls of add() since this copy of the module was loaded: 0 again after an unload and a new load.
  int (*calls)();
  // Heap bytes the module holds while it is loaded.
  std::size_t (*heldBytes)();
  // A main object made inside the module, so its shared_ptr bookkeeping is module code.
  void (*makeMainObject)(std::shared_ptr<void>* out);
};

using TestModuleEntry = const TestModuleApi*();
