#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Easing.h"

namespace platform {

using TweenId = std::uint64_t;  // 0 is never an id

// One numeric property a tween moves, through its getter and setter.
struct TweenProperty {
  std::function<double()> get = {};
  std::function<void(double)> set = {};
  double to = 0;
};

// How a tween runs. Times are in seconds, like the tweener calls of the game code.
struct TweenOptions {
  double duration = 0;
  double delay = 0;
  Easing ease = nullptr;  // null: the tweener's default, quadratic ease-out
  std::function<void()> onComplete = {};
};

}  // namespace platform
