#include "platform/media/Camera.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/media/NoCamera.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/media/V4l2Camera.h"

namespace platform {

void Camera::onStatus(Scope& owner, StatusHandler handler) {
  std::erase_if(listeners_, [](const auto& l) { return !l.first.alive(); });
  listeners_.emplace_back(owner.token(), std::make_shared<StatusHandler>(std::move(handler)));
}

void Camera::reportLater(std::string status) {
  own_.post(loop_, [this, status = std::move(status)] {
    status_ = status;
    auto listeners = listeners_;  // a handler may add listeners or drop the camera's owner
    for (auto& [token, handler] : listeners) {
      if (token.alive() && *handler) (*handler)(status);
    }
  });
}

CameraKind cameraKindFromSetting(std::string_view setting) {
  if (setting == "v4l2") return CameraKind::V4l2;
  if (setting == "synthetic") return CameraKind::Synthetic;
  return CameraKind::None;
}

std::unique_ptr<Camera> makeCamera(Loop& loop, CameraKind kind, const std::string& device) {
  switch (kind) {
    case CameraKind::Synthetic: return std::make_unique<SyntheticCamera>(loop);
    case CameraKind::V4l2: {
      struct stat info {};
      if (stat(device.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) return std::make_unique<V4l2Camera>(loop, device);
      diag("camera: no video device at " + device + "; running without a camera");
      return std::make_unique<NoCamera>(loop);
    }
    case CameraKind::None: break;
  }
  return std::make_unique<NoCamera>(loop);
}

}  // namespace platform
