#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One video capture device opened through libv4l2, which converts whatever the driver delivers to RGB24.
// Reads never block: a frame that is not ready yet is simply not there.
class V4l2Device {
 public:
  enum class OpenResult { Opened, Denied, Missing, Failed };

  V4l2Device() = default;
  ~V4l2Device();
  V4l2Device(const V4l2Device&) = delete;
  V4l2Device& operator=(const V4l2Device&) = delete;

  // Opens the device and asks for RGB24 near the wanted size; the driver may choose another size.
  OpenResult open(const std::string& path, int wantedWidth, int wantedHeight);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads every frame that is ready and keeps the newest; true when it got at least one.
  bool readLatest();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgb() const { return frame_; }
  bool hasFrame() const { return hasFrame_; }

 private:
  int fd_ = -1;
  int width_ = 0;
  int height_ = 0;
  std::size_t lineBytes_ = 0;
  std::vector<std::uint8_t> frame_;
  std::vector<std::uint8_t> scratch_;
  bool hasFrame_ = false;
};

}  // namespace platform
