/*
 * Joins a capture device to the camera interface: start() opens it and turns the outcome into a
 * status, and frame() fetches the newest picture and scales it.
 */
#include "platform/media/V4l2Camera.h"

#include <utility>

#include "platform/media/FrameScaler.h"

namespace platform {

V4l2Camera::V4l2Camera(Loop& loop, std::string devicePath) : Camera(loop), path_(std::move(devicePath)) {}

void V4l2Camera::start() {
  if (!usable_ || device_.isOpen()) return;
  switch (device_.open(path_, 320, 240)) {
    case V4l2Device::OpenResult::Opened:
      reportLater(std::string(kUnmuted));
      break;
    // The camera stays usable, so a later start() tries again; after the two outcomes below it
    // does not.
    case V4l2Device::OpenResult::Denied:
      reportLater(std::string(kMuted));
      break;
    case V4l2Device::OpenResult::Missing:
    case V4l2Device::OpenResult::Failed:
      usable_ = false;
      break;
  }
}

bool V4l2Camera::frame(int width, int height, PixelBuffer& out) {
  if (!device_.isOpen() || width <= 0 || height <= 0) return false;
  // The result is not needed: with nothing new, the last picture is given again.
  device_.readLatest();
  if (!device_.hasFrame()) return false;
  scaleFrame(device_.rgb(), device_.width(), device_.height(), 3, width, height, out);
  return true;
}

}  // namespace platform
