#pragma once

#include <cstdint>
#include <vector>

#include "app/view/GetSingleClassSprite.h"

namespace app {

// A seat's head: the player's picture and camera. Here the least the message routing needs: whether the
// camera is open and the frames queued for it; the picture comes with the card table.
class PlayerHeadView : public GetSingleClassSprite {
 public:
  static constexpr std::size_t MAX_FRAMES = 5;

  // The camera picture and its switch shown (open) or closed.
  void open(bool isOpen) { isOpen_ = isOpen; }
  bool isOpen() const { return isOpen_; }
  // A received webcam frame; the oldest is dropped beyond MAX_FRAMES.
  void updateCamera(std::vector<std::uint8_t> frame);
  const std::vector<std::vector<std::uint8_t>>& frames() const { return frames_; }

 private:
  bool isOpen_ = false;
  std::vector<std::vector<std::uint8_t>> frames_;
};

}  // namespace app
