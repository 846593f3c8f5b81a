#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class BitmapData;
}

namespace app {

// The webcam frames a seat's player sends, decoded one at a time: at most MAX_WAITING wait behind the one
// being decoded (the oldest is dropped), and a frame that fails to decode is dropped and the next one taken,
// so the seat's picture never freezes.
class CameraFrameQueue {
 public:
  static constexpr std::size_t MAX_WAITING = 5;
  // A frame above this is refused before decoding (a 106 x 90 frame at quality 50 is about 3 KB).
  static constexpr std::size_t MAX_FRAME_BYTES = 64 * 1024;

  using Bytes = std::vector<std::uint8_t>;
  using Picture = std::shared_ptr<platform::BitmapData>;
  // Decodes one frame and calls back with the picture, or null when it fails; now or later.
  using Decoder = std::function<void(Bytes bytes, std::function<void(Picture)> done)>;
  using Shown = std::function<void(Picture)>;

  CameraFrameQueue(Decoder decoder, Shown shown);

  void push(Bytes frame);
  // Drops the waiting frames; a decode under way is forgotten.
  void clear();
  std::size_t waiting() const { return waiting_.size(); }
  bool isLoading() const { return _isLoading; }

 private:
  void decodeNext();
  void decoded(unsigned generation, Picture picture);

  Decoder decoder_;
  Shown shown_;
  std::deque<Bytes> waiting_;
  bool _isLoading = false;
  unsigned generation_ = 0;
};

}  // namespace app
