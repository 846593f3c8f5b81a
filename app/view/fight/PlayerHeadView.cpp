#include "app/view/fight/PlayerHeadView.h"

#include "platform/assets/JpegCodec.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace app {

namespace {

// A webcam frame is small: decoding it at once costs less than a trip through the loop.
void decodeFrame(CameraFrameQueue::Bytes bytes, const std::function<void(CameraFrameQueue::Picture)>& done) {
  auto pixels = platform::JpegCodec::decode(bytes);
  if (!pixels || pixels->empty()) {
    done(nullptr);
    return;
  }
  done(std::make_shared<platform::BitmapData>(pixels->width, pixels->height, std::move(pixels->pixels)));
}

}  // namespace

PlayerHeadView::PlayerHeadView()
    : _camerBt(std::make_shared<platform::Bitmap>(nullptr, true)),
      frames_(decodeFrame, [this](CameraFrameQueue::Picture picture) { showFrame(std::move(picture)); }) {}

PlayerHeadView::~PlayerHeadView() = default;

void PlayerHeadView::updateCamera(std::vector<std::uint8_t> frame) { frames_.push(std::move(frame)); }

void PlayerHeadView::showFrame(CameraFrameQueue::Picture picture) {
  if (const auto& previous = _camerBt->bitmapData()) {
    previous->dispose();
  }
  _camerBt->setBitmapData(std::move(picture));
}

void PlayerHeadView::initialize() {
  if (const auto& previous = _camerBt->bitmapData()) {
    previous->dispose();
  }
  _camerBt->setBitmapData(nullptr);
}

void PlayerHeadView::dispose() {
  initialize();
  frames_.clear();
  GetSingleClassSprite::dispose();
}

}  // namespace app
