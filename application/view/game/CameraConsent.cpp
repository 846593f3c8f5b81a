#include "application/view/game/CameraConsent.h"

#include <string>

#include "platform/media/Camera.h"

namespace application {

CameraConsent::CameraConsent(platform::Scope& owner) : scope_(owner) {}

CameraConsent::~CameraConsent() = default;

void CameraConsent::probe(std::unique_ptr<platform::Camera> camera) {
  if (camera_ || !camera || !camera->present()) {
    return;
  }
  camera_ = std::move(camera);
  camera_->onStatus(scope_, [this](const std::string& status) { onStatus(status); });
  camera_->start();
}

void CameraConsent::onStatus(const std::string& status) {
  agreed_ = status != platform::Camera::kMuted;
  // The answer is all the lobby wants: the device is closed again before any picture is read.
  camera_->stop();
}

}  // namespace application
