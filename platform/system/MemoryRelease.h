#pragma once

#include <cstddef>

namespace platform {

struct MemoryUse {
  std::size_t before = 0;
  std::size_t after = 0;
};

// Bytes the program holds on the heap now.
std::size_t heapBytesInUse();

// Gives free heap memory back to the system at once (malloc_trim) and reports the bytes in use before
// and after: the "forceGc" after a table is left or a module is unloaded.
MemoryUse releaseMemory();

}  // namespace platform
