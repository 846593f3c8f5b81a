#pragma once

#include "platform/media/Camera.h"

namespace platform {

// No camera: never a status, never a frame.
class NoCamera : public Camera {
 public:
  using Camera::Camera;
  bool present() const override { return false; }
  void start() override {}
  void stop() override {}
  bool frame(int, int, PixelBuffer&) override { return false; }
};

}  // namespace platform
