#include "app/view/common/PublicFunction.h"

#include <string>

#include "app/control/DebugLog.h"
#include "platform/system/MemoryRelease.h"

namespace app {

void PublicFunction::forceGc() {
  DebugLog::debug("当前使用内存字节数=" + std::to_string(platform::heapBytesInUse()));
  const platform::MemoryUse use = platform::releaseMemory();
  DebugLog::debug("强制GC后使用内存字节数=" + std::to_string(use.after));
}

}  // namespace app
