#pragma once

#include <string>

#include "platform/media/Camera.h"
#include "platform/media/V4l2Device.h"

namespace platform {

// A real camera through libv4l2. A device the user may not open reports "Camera.Muted"; one that opens
// reports "Camera.Unmuted"; one that fails otherwise reports nothing and is no longer present.
class V4l2Camera : public Camera {
 public:
  V4l2Camera(Loop& loop, std::string devicePath);

  bool present() const override { return usable_; }
  void start() override;
  void stop() override { device_.close(); }
  bool frame(int width, int height, PixelBuffer& out) override;

 private:
  std::string path_;
  V4l2Device device_;
  bool usable_ = true;
};

}  // namespace platform
