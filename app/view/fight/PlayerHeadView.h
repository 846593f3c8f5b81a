#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/view/GetSingleClassSprite.h"
#include "app/view/fight/CameraFrameQueue.h"

namespace platform {
class Bitmap;
}

namespace app {

// A seat's head: whether the camera is open, and the picture of the webcam frames the seat's player sends
// (decoded one at a time, at most five waiting).
class PlayerHeadView : public GetSingleClassSprite {
 public:
  static constexpr std::size_t MAX_FRAMES = CameraFrameQueue::MAX_WAITING;

  PlayerHeadView();
  ~PlayerHeadView() override;

  // The camera picture and its switch shown (open) or closed.
  void open(bool isOpen) { isOpen_ = isOpen; }
  bool isOpen() const { return isOpen_; }
  // A received webcam frame.
  void updateCamera(std::vector<std::uint8_t> frame);
  // The last decoded frame of the seat's player; empty at first and after initialize().
  const std::shared_ptr<platform::Bitmap>& camerBt() const { return _camerBt; }
  // The table reset: releases the frame picture.
  void initialize();
  void dispose() override;

 private:
  void showFrame(CameraFrameQueue::Picture picture);

  bool isOpen_ = false;
  std::shared_ptr<platform::Bitmap> _camerBt;
  CameraFrameQueue frames_;
};

}  // namespace app
