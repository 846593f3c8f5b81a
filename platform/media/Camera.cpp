/*
 * Keeps the status listeners of a camera, delivers reports to them from the loop, and builds the
 * camera that a setting asks for. A listener lasts until its owner is disposed.
 */
#include "platform/media/Camera.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/media/NoCamera.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/media/V4l2Camera.h"

namespace platform {

void Camera::onStatus(Scope& owner, StatusHandler handler) {
  const std::uint64_t id = nextListener_++;
  ScopeLink link(owner, [this, camera = own_.token(), id] {
    // The owner may outlive the camera, so the token is checked before any member is touched.
    if (!camera.alive()) return;
    for (auto& l : listeners_) {
      if (l.id == id) l.owner.release();
    }
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  });
  // An owner that is already disposed gets no listener.
  if (owner.isDisposed()) return;
  listeners_.push_back(Listener{id, std::move(link), std::make_shared<StatusHandler>(std::move(handler))});
}

void Camera::reportLater(std::string status) {
  own_.post(loop_, [this, status = std::move(status)] {
    // status() changes when the report is delivered, not when it is posted.
    status_ = status;
    // A handler may add listeners or dispose another listener's owner.
    std::vector<std::pair<ScopeToken, std::shared_ptr<StatusHandler>>> listeners;
    // The shared pointers keep each handler alive even if its listener is erased during the loop;
    // the token then tells whether its owner was disposed by an earlier handler.
    for (const auto& l : listeners_) listeners.emplace_back(l.owner.token(), l.handler);
    for (const auto& listener : listeners) {
      const auto& handler = *listener.second;
      if (listener.first.alive() && handler) callGuarded("camera: a status handler", [&] { handler(status); });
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
    case CameraKind::Synthetic:
      return std::make_unique<SyntheticCamera>(loop);
    case CameraKind::V4l2: {
      struct stat info {};
      // The path must exist and be a character device; a regular file there falls through to the
      // none camera, so the caller still gets an object.
      if (stat(device.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) return std::make_unique<V4l2Camera>(loop, device);
      diag("camera: no video device at " + device + "; running without a camera");
      return std::make_unique<NoCamera>(loop);
    }
    case CameraKind::None:
      break;
  }
  return std::make_unique<NoCamera>(loop);
}

}  // namespace platform
