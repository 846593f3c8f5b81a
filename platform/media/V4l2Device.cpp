/*
 * Opens a capture device without blocking, agrees on an RGB24 size with it and turns its frames
 * into rows without padding. Raw reads go into scratch_, and only frames that are long enough are
 * unpacked into frame_. open() sets the sizes and the line length that readLatest() relies on;
 * close() clears the frame mark but leaves the sizes and buffers alone.
 */
#include "platform/media/V4l2Device.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

V4l2Device::~V4l2Device() { close(); }

V4l2Device::OpenResult V4l2Device::open(const std::string& path, int wantedWidth, int wantedHeight) {
  close();
  fd_ = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    int error = errno;
    if (error == EACCES || error == EPERM) return OpenResult::Denied;
    if (error == ENOENT || error == ENODEV || error == ENXIO) return OpenResult::Missing;
    diag("camera: cannot open " + path + ": " + std::strerror(error));
    return OpenResult::Failed;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = static_cast<std::uint32_t>(wantedWidth);
  format.fmt.pix.height = static_cast<std::uint32_t>(wantedHeight);
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  // The call can succeed and still change the request, so the format it hands back is checked as
  // well.
  if (v4l2_ioctl(fd_, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
      format.fmt.pix.width == 0 || format.fmt.pix.height == 0) {
    diag("camera: " + path + " gives no RGB frames");
    close();
    return OpenResult::Failed;
  }
  width_ = static_cast<int>(format.fmt.pix.width);
  height_ = static_cast<int>(format.fmt.pix.height);
  // Rows may be padded; libv4l2 reports the real line length and image size.
  std::size_t lineBytes =
      format.fmt.pix.bytesperline ? format.fmt.pix.bytesperline : static_cast<std::size_t>(width_) * 3;
  std::size_t imageBytes =
      format.fmt.pix.sizeimage ? format.fmt.pix.sizeimage : lineBytes * static_cast<std::size_t>(height_);
  // A line must hold three bytes per pixel, or the row copies in readLatest() could run past the
  // end of scratch_.
  if (lineBytes < static_cast<std::size_t>(width_) * 3) lineBytes = static_cast<std::size_t>(width_) * 3;
  scratch_.assign(std::max(imageBytes, lineBytes * static_cast<std::size_t>(height_)), 0);
  frame_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0);
  lineBytes_ = lineBytes;
  hasFrame_ = false;
  return OpenResult::Opened;
}

void V4l2Device::close() {
  if (fd_ >= 0) v4l2_close(fd_);
  fd_ = -1;
  hasFrame_ = false;
}

bool V4l2Device::readLatest() {
  if (fd_ < 0) return false;
  bool got = false;
  // A bounded drain: a device that never runs dry must not hold the loop.
  for (int i = 0; i < 8; ++i) {
    ssize_t n = v4l2_read(fd_, scratch_.data(), scratch_.size());
    if (n < 0) {
      // EAGAIN means that no frame is waiting, and EINTR just ends this round. Any other error
      // closes the device, so isOpen() then turns false.
      if (errno != EAGAIN && errno != EINTR) {
        diag(std::string("camera: read failed: ") + std::strerror(errno));
        close();
      }
      break;
    }
    // The last row may come without its padding. For 320 x 240 with lines of 1024 bytes, the least
    // is 1024 * 239 + 960 = 245696 bytes.
    if (static_cast<std::size_t>(n) <
        lineBytes_ * static_cast<std::size_t>(height_ - 1) + static_cast<std::size_t>(width_) * 3) {
      continue;  // a short frame is dropped
    }
    // Each further frame overwrites the one before, so the newest remains.
    for (int y = 0; y < height_; ++y) {
      std::memcpy(&frame_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 3],
                  &scratch_[static_cast<std::size_t>(y) * lineBytes_], static_cast<std::size_t>(width_) * 3);
    }
    got = true;
  }
  // Set after the loop, so a frame read before a failure in the same call still counts although
  // close() cleared the mark.
  if (got) hasFrame_ = true;
  return got;
}

}  // namespace platform
