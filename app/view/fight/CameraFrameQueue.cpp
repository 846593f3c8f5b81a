/*
 * Passes frames from push() through the decoder to shown_, with _isLoading holding back a second
 * decode until the first has answered and decoded() then taking the next.
 */
#include "app/view/fight/CameraFrameQueue.h"

#include "app/control/DebugLog.h"

namespace app {

CameraFrameQueue::CameraFrameQueue(Decoder decoder, Shown shown)
    : decoder_(std::move(decoder)), shown_(std::move(shown)) {}

void CameraFrameQueue::push(Bytes frame) {
  if (frame.size() > MAX_FRAME_BYTES) {
    DebugLog::debug("camera frame of " + std::to_string(frame.size()) + " bytes refused");
    return;
  }
  waiting_.push_back(std::move(frame));
  if (waiting_.size() > MAX_WAITING) {
    waiting_.pop_front();
  }
  if (!_isLoading) {
    decodeNext();
  }
}

void CameraFrameQueue::clear() {
  waiting_.clear();
  _isLoading = false;
  // A decode begun before clear() still calls back with the old number. decoded() then leaves at
  // once, without resetting _isLoading, which may by now stand for a newer decode.
  ++generation_;
}

void CameraFrameQueue::decodeNext() {
  if (waiting_.empty()) {
    return;
  }
  Bytes next = std::move(waiting_.front());
  waiting_.pop_front();
  _isLoading = true;
  const unsigned generation = generation_;
  decoder_(std::move(next), [this, generation](Picture picture) { decoded(generation, std::move(picture)); });
}

void CameraFrameQueue::decoded(unsigned generation, Picture picture) {
  if (generation != generation_) {
    return;
  }
  _isLoading = false;
  if (picture) {
    shown_(std::move(picture));
  }
  decodeNext();
}

}  // namespace app
