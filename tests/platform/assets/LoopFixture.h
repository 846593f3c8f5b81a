#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"

namespace testsupport {

// A loop on a manual clock, moved on by whole frame ticks, and a stage: timelines tick only on screen.
struct ManualLoop {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

  // Puts the node on the stage, shown (a part taken out of its art keeps nothing of its place there).
  template <class T>
  std::shared_ptr<T> show(std::shared_ptr<T> node) {
    stage->addChild(node);
    node->setVisible(true);
    return node;
  }

  // Runs exactly n frame ticks (and whatever falls due on the way).
  void ticks(int n) {
    const std::uint64_t target = loop.frameCount() + static_cast<std::uint64_t>(n);
    for (int guard = 0; loop.frameCount() < target && guard < n * 100 + 100; ++guard) loop.advance(1);
  }
};

}  // namespace testsupport
