#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class RenderContext;

// Axis-aligned rectangle drawing of a node: filled rectangles with a colour and an opacity, and 1 px outlines
// drawn on the inside edge of their rectangle. A fill of opacity 0 draws nothing but still takes the pointer.
class Graphics {
 public:
  struct Command {
    enum class Kind { Fill, Outline } kind;
    Rect rect;
    std::uint32_t color;  // 0xRRGGBB
    double alpha;
  };

  // `changed` runs after every change, so the owning node can mark its subtree dirty.
  explicit Graphics(std::function<void()> changed) : changed_(std::move(changed)) {}

  void fillRect(const Rect& r, std::uint32_t color, double alpha = 1.0);
  void outlineRect(const Rect& r, std::uint32_t color, double alpha = 1.0);
  void clear();

  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  Rect bounds() const;
  bool hits(Point local) const;
  void render(RenderContext& ctx) const;

 private:
  std::vector<Command> commands_;
  std::function<void()> changed_;
};

}  // namespace platform
