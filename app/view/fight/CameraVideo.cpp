/*
 * Runs a timer that takes a camera frame, shows it in the preview and sends it as a JPEG. open()
 * switches the camera, the timer and the visibility together, and sending_ remembers the state so
 * that a repeated call does not start or stop them twice. Outgoing data, frames and the off
 * message alike, leaves through send() as a SEND_DATA_TO_SERVER event.
 */
#include "app/view/fight/CameraVideo.h"

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/SendRequest.h"
#include "app/model/wire/Protocol.h"
#include "platform/assets/JpegCodec.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PixelBuffer.h"
#include "platform/media/Camera.h"

namespace app {

std::shared_ptr<CameraVideo> CameraVideo::create(platform::Scope& owner, platform::Loop* loop, platform::Camera* camera,
                                                 int w, int h) {
  auto video = std::make_shared<CameraVideo>(owner, loop, camera, w, h);
  video->addChild(video->preview_);
  return video;
}

CameraVideo::CameraVideo(platform::Scope& owner, platform::Loop* loop, platform::Camera* camera, int w, int h)
    : ScopedView(owner), loop_(loop), _camera(camera), _w(w), _h(h) {
  preview_ = std::make_shared<platform::Bitmap>(nullptr, true);
  setVisible(false);
  // Without a camera there is no timer, which is why open() checks for both.
  if (hasCamera()) {
    _sendCameraTimer = platform::Timer::create(*loop_, INTERVAL_MS);
    listenTo(_sendCameraTimer, platform::TimerEvent::TIMER, [this](platform::Event&) { sendFrame(); });
  }
}

bool CameraVideo::hasCamera() const { return _camera != nullptr && loop_ != nullptr && _camera->present(); }

void CameraVideo::open(bool isSend) {
  if (!hasCamera() || !_sendCameraTimer) {
    preview_->setBitmapData(nullptr);
    return;
  }
  if (isSend) {
    // Opening an already open preview leaves the running camera and timer alone.
    if (!sending_) {
      _camera->start();
      _sendCameraTimer->start();
    }
  } else if (sending_) {
    // Only a camera that was sending tells the peers it is off: a seat emptied twice sends it once.
    _sendCameraTimer->stop();
    _camera->stop();
    send({0}, 0);
  }
  sending_ = isSend;
  setVisible(isSend);
}

void CameraVideo::sendFrame() {
  if (isDisposed() || !sending_ || !hasCamera()) {
    return;
  }
  // One picture is held at a time: the last one is freed before the next is taken.
  if (_sendBtp) {
    _sendBtp->dispose();
    _sendBtp.reset();
  }
  platform::PixelBuffer frame;
  // No frame this time means nothing is sent; the timer goes on and the next tick tries again.
  if (!_camera->frame(_w, _h, frame) || frame.empty()) {
    return;
  }
  // Must come before the next statement, which moves the pixels out of the frame and leaves
  // nothing to encode.
  auto bytes = platform::JpegCodec::encode(frame, QUALITY);
  _sendBtp = std::make_shared<platform::BitmapData>(frame.width, frame.height, std::move(frame.pixels));
  preview_->setBitmapData(_sendBtp);
  // A failed encoding skips only the sending; the preview already shows the new frame.
  if (!bytes.empty()) {
    send(std::move(bytes), 1);
  }
}

void CameraVideo::send(std::vector<std::uint8_t> bytes, int isOpen) {
  SendRequest request;
  request.sendData = std::vector<SendItem>{SendItem::rawBytes(std::move(bytes), isOpen)};
  request.command = Protocol::IDM_DESK;
  request.subCommand = Protocol::IDA_CAPTURE_DATA;
  request.typer = "camera";
  raise(*this, Events::SEND_DATA_TO_SERVER, request);
}

void CameraVideo::dispose() {
  if (!beginDispose()) {
    return;
  }
  // A disposed preview tells the peers the camera is off.
  open(false);
  if (_sendBtp) {
    _sendBtp->dispose();
    _sendBtp.reset();
  }
  _sendCameraTimer.reset();
  // Dropped only after open(false), which still uses the preview when there is no camera.
  preview_.reset();
  removeChildren();
  ScopedView::dispose();
}

}  // namespace app
