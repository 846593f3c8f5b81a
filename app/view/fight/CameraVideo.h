#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/view/ScopedView.h"

namespace platform {
class Bitmap;
class BitmapData;
class Camera;
class Loop;
class Timer;
}  // namespace platform

namespace app {

// The own webcam's preview, which also sends the player's frames to the camera server: every 500 ms while
// open a JPEG of the preview (remain 1), and when a sending preview is closed the camera-off frame (one byte 0,
// remain 0). Without a camera (none on the machine, or no consent) it shows nothing and sends nothing.
class CameraVideo : public ScopedView {
 public:
  static constexpr int WIDTH = 106;
  static constexpr int HEIGHT = 90;
  static constexpr int QUALITY = 50;
  static constexpr int INTERVAL_MS = 500;

  // The camera is not owned; it must outlive the preview. Null (or a camera that is not present) means none.
  static std::shared_ptr<CameraVideo> create(platform::Scope& owner, platform::Loop* loop, platform::Camera* camera,
                                             int w = WIDTH, int h = HEIGHT);
  CameraVideo(platform::Scope& owner, platform::Loop* loop, platform::Camera* camera, int w, int h);

  bool hasCamera() const;
  bool isSending() const { return sending_; }
  platform::Camera* camera() const { return _camera; }
  void open(bool isSend);
  void dispose() override;

 private:
  void sendFrame();
  void send(std::vector<std::uint8_t> bytes, int isOpen);

  platform::Loop* loop_;
  platform::Camera* _camera;
  std::shared_ptr<platform::Timer> _sendCameraTimer;
  std::shared_ptr<platform::Bitmap> preview_;
  std::shared_ptr<platform::BitmapData> _sendBtp;
  int _w;
  int _h;
  bool sending_ = false;
};

}  // namespace app
