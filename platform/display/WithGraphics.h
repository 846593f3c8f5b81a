#pragma once

#include "platform/display/Graphics.h"

namespace platform {

// Gives a node kind its own rectangle drawing, drawn below any children, hit where it is filled.
template <class Base>
class WithGraphics : public Base {
 public:
  WithGraphics() : graphics_([this] { this->markChanged(); }) {}
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

 protected:
  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(Point local) const override { return graphics_.hits(local); }
  void renderContent(RenderContext& ctx) override { graphics_.render(ctx); }

 private:
  Graphics graphics_;
};

}  // namespace platform
