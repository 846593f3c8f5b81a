#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Timeline;

using FrameHook = std::function<void(Timeline&)>;
using FrameHookId = std::uint64_t;  // 0 is never an id

// C++ code run each time a timeline of a given symbol shows a given frame (by playing, looping or a goto,
// and frame 1 when the timeline is made). A symbol space keeps one table for the timelines made from it;
// clearing it leaves none of the hooks' code reachable.
class FrameHooks {
 public:
  FrameHookId add(std::string symbol, int frame, FrameHook fn);
  bool remove(FrameHookId id);
  void clear();
  bool contains(FrameHookId id) const;
  bool empty() const { return live_ == 0; }
  std::size_t size() const { return live_; }

  // Runs the hooks of (symbol, frame) in the order they were added. A hook that throws ends only itself
  // (one diagnostic line). Hooks added or removed meanwhile take effect after.
  void run(Timeline& timeline, std::string_view symbol, int frame);

 private:
  struct Entry {
    FrameHookId id;
    std::string symbol;
    int frame;
    std::shared_ptr<FrameHook> fn;  // null once removed
  };
  void compact();

  std::vector<Entry> entries_;
  std::size_t live_ = 0;
  FrameHookId nextId_ = 1;
  int running_ = 0;
};

}  // namespace platform
