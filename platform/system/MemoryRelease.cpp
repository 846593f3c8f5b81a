/*
 * Measures the heap in use and trims it, measuring again afterwards.
 */
#include "platform/system/MemoryRelease.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_ASAN 1
#endif
#ifdef VANTOR_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace platform {

std::size_t heapBytesInUse() {
#ifdef VANTOR_ASAN
  // The sanitizer's allocator replaces malloc's arenas, which then report nothing.
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks, so the sum
  // needs both.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

MemoryUse releaseMemory() {
  MemoryUse use;
  use.before = heapBytesInUse();
  // Only free memory is returned, so before and after can well be equal.
  malloc_trim(0);
  use.after = heapBytesInUse();
  return use;
}

}  // namespace platform
