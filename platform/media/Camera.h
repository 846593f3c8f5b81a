#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scope.h"
#include "platform/core/ScopeLink.h"
#include "platform/display/PixelBuffer.h"

namespace platform {

class Loop;

// The default camera of the machine, or none. Several views may read frames from one camera at once.
// start() asks for it; the answer comes as a status on the loop, later than the call: "Camera.Muted" when
// the user or the system refused it, another status when it works. A camera that cannot be used reports
// no status at all and is then no longer present().
class Camera {
 public:
  static constexpr std::string_view kMuted = "Camera.Muted";
  static constexpr std::string_view kUnmuted = "Camera.Unmuted";
  using StatusHandler = std::function<void(const std::string& status)>;

  explicit Camera(Loop& loop) : loop_(loop) {}
  virtual ~Camera() = default;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  virtual bool present() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  // The newest frame scaled (smoothed) to width x height, opaque RGBA; false while there is none.
  virtual bool frame(int width, int height, PixelBuffer& out) = 0;

  // The last status reported; empty before the first.
  const std::string& status() const { return status_; }
  // The handler runs for every later status until owner is disposed.
  void onStatus(Scope& owner, StatusHandler handler);

 protected:
  // Reports a status at the next loop step.
  void reportLater(std::string status);
  Loop& loop() const { return loop_; }

 private:
  Loop& loop_;
  Scope own_;  // guards posted reports against a destroyed camera
  std::string status_;
  struct Listener {
    std::uint64_t id;
    ScopeLink owner;  // the owner's dispose drops the handler at once
    std::shared_ptr<StatusHandler> handler;
  };
  std::uint64_t nextListener_ = 1;
  std::vector<Listener> listeners_;
};

enum class CameraKind { None, V4l2, Synthetic };

// "none", "v4l2" or "synthetic" (the settings' words); anything else is None.
CameraKind cameraKindFromSetting(std::string_view setting);

// The camera a program uses. V4l2 with no such device gives the none camera.
std::unique_ptr<Camera> makeCamera(Loop& loop, CameraKind kind, const std::string& device = "/dev/video0");

}  // namespace platform
