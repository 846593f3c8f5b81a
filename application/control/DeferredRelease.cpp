/*
 * Holds objects back until the outermost ModuleCode guard has ended, with one State shared by all
 * calls. Each guard raises the depth while it lives; a collect() asked for meanwhile is only
 * remembered, and runs once the depth is back to 0.
 */
#include "application/control/DeferredRelease.h"

#include <vector>

#include "platform/system/MemoryRelease.h"

namespace application {
namespace {

struct State {
  int moduleDepth = 0;
  bool collectPending = false;
  std::vector<std::shared_ptr<void>> deferred;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

DeferredRelease::ModuleCode::ModuleCode() { ++state().moduleDepth; }

DeferredRelease::ModuleCode::~ModuleCode() {
  State& s = state();
  // Only the outermost guard collects: from depth 2 the inner end leaves 1, and the request stays
  // pending.
  if (--s.moduleDepth == 0 && s.collectPending) {
    // Cleared first, so that a guard opened and closed by a destructor during collect() does not
    // start another by itself.
    s.collectPending = false;
    collect();
  }
}

void DeferredRelease::defer(std::shared_ptr<void> object) {
  if (object) {
    state().deferred.push_back(std::move(object));
  }
}

void DeferredRelease::collect() {
  State& s = state();
  if (s.moduleDepth > 0) {
    s.collectPending = true;
    return;
  }
  // A destructor may defer more: take the list first, and go on until nothing is left.
  while (!s.deferred.empty()) {
    std::vector<std::shared_ptr<void>> dropping;
    dropping.swap(s.deferred);
    dropping.clear();
  }
  platform::releaseMemory();
}

bool DeferredRelease::moduleCodeOnStack() { return state().moduleDepth > 0; }

std::size_t DeferredRelease::deferredCount() { return state().deferred.size(); }

}  // namespace application
