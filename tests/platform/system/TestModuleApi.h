#pragma once

#include <cstddef>

// What the test module's entry point yields.
struct TestModuleApi {
  int (*add)(int a, int b);
  // Calls of add() since this copy of the module was loaded: 0 again after an unload and a new load.
  int (*calls)();
  // Heap bytes the module holds while it is loaded.
  std::size_t (*heldBytes)();
};

using TestModuleEntry = const TestModuleApi*();
