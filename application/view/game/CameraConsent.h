#pragma once

#include <functional>
#include <memory>

#include "platform/core/Scope.h"

namespace platform {
class Camera;
}

namespace application {

// The player's camera consent, which every hosted module is handed: the default camera is asked once for
// its permission and given back at once, so the lobby never captures and the module can open it itself.
// A refusal ("Camera.Muted") is false, any other status true; no camera, or no status yet, false.
class CameraConsent {
 public:
  explicit CameraConsent(platform::Scope& owner);
  ~CameraConsent();
  CameraConsent(const CameraConsent&) = delete;
  CameraConsent& operator=(const CameraConsent&) = delete;

  // Asks the camera (none: nothing); only the first camera is asked.
  void probe(std::unique_ptr<platform::Camera> camera);
  bool agreed() const { return agreed_; }

 private:
  void onStatus(const std::string& status);

  platform::Scope scope_;
  std::unique_ptr<platform::Camera> camera_;
  bool agreed_ = false;
};

}  // namespace application
