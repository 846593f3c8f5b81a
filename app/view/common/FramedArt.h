#pragma once

namespace app {

// An art symbol with numbered frames (from 1) that code can show one by one.
class FramedArt {
 public:
  virtual ~FramedArt() = default;
  virtual void gotoAndStop(int frame) = 0;
  virtual int currentFrame() const = 0;
  virtual int totalFrames() const = 0;
};

}  // namespace app
