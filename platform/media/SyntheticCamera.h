#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/Camera.h"

namespace platform {

// A camera for tests and for machines without one: a test picture that moves with the loop's clock (a
// colour ramp with a bar that crosses it every 2 seconds). Its status on start() is given when made, so a
// test can play a refusal ("Camera.Muted").
class SyntheticCamera : public Camera {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  explicit SyntheticCamera(Loop& loop, std::string startStatus = std::string(kUnmuted));

  bool present() const override { return true; }
  void start() override;
  void stop() override { running_ = false; }
  bool frame(int width, int height, PixelBuffer& out) override;

 private:
  std::string startStatus_;
  bool running_ = false;
  std::vector<std::uint8_t> picture_;
};

}  // namespace platform
