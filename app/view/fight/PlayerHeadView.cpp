/*
 * Lays a layer of camera pictures over a seat's head art and keeps the player's picture in the
 * art's own holder. build() finds the art's parts and notes where the placeholder stood, and
 * updateUserHeadImg() puts later pictures there. Received frames run from updateCamera() through
 * the queue and decodeFrame() to showFrame(), which swaps the bitmap's pixels. The own camera runs
 * apart from that: holdCamera() replaces the preview, while open() and the switch click turn it on
 * and off through one flag in _fightData.
 */
#include "app/view/fight/PlayerHeadView.h"

#include "app/control/DebugLog.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/CameraVideo.h"
#include "app/view/fight/HeadImage.h"
#include "platform/assets/JpegCodec.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"

namespace app {

namespace {

// A webcam frame is small: decoding it at once costs less than a trip through the loop.
void decodeFrame(CameraFrameQueue::Bytes bytes, const std::function<void(CameraFrameQueue::Picture)>& done) {
  // done is called once on either path, before this returns. Bytes that don't decode give a null
  // picture, which showFrame() turns into an empty bitmap.
  auto pixels = platform::JpegCodec::decode(bytes);
  if (!pixels || pixels->empty()) {
    done(nullptr);
    return;
  }
  done(std::make_shared<platform::BitmapData>(pixels->width, pixels->height, std::move(pixels->pixels)));
}

}  // namespace

std::shared_ptr<PlayerHeadView> PlayerHeadView::create(platform::Scope& owner, platform::Loop* loop,
                                                       const std::shared_ptr<platform::DisplayObject>& mc, int pos) {
  // build() adds self() to the art, so it has to wait until make_shared has finished the object.
  auto view = std::make_shared<PlayerHeadView>(owner, loop, pos);
  view->build(mc);
  return view;
}

PlayerHeadView::PlayerHeadView(platform::Scope& owner, platform::Loop* loop, int pos)
    : ScopedView(owner),
      loop_(loop),
      _pos(pos),
      _tipArea(std::make_shared<platform::Sprite>()),
      _camerBt(std::make_shared<platform::Bitmap>(nullptr, true)),
      frames_(decodeFrame, [this](CameraFrameQueue::Picture picture) { showFrame(std::move(picture)); }) {
  setName("headLayer");
}

PlayerHeadView::~PlayerHeadView() = default;

void PlayerHeadView::build(const std::shared_ptr<platform::DisplayObject>& mc) {
  // Without this holder _userImg stays null, and updateUserHeadImg() then shows no picture while
  // the camera layer still works.
  _userImg = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      ArtParts::part(ArtParts::part(mc, "mcHeadImg"), "cmHeadContainer"));
  _cameraSwitch = ArtParts::part(mc, "cameraSwitch");
  _netStatusMc = ArtParts::part(mc, "netStatusMc");
  if (_netStatusMc) {
    _netStatusMc->setVisible(false);
  }
  // The holder's first child only marks where the picture goes, and the size the layer centres on.
  platform::Rect place{0, 0, CameraVideo::WIDTH, CameraVideo::HEIGHT};
  // sx and sy are in the holder's coordinates, place is in those of mc, so the bounds must be
  // measured while the placeholder still hangs in the art. Without a placeholder, place starts at
  // (0, 0) with the camera's own size, and centring on it below puts the layer at (0, 0).
  if (_userImg && _userImg->numChildren() > 0) {
    const auto placeholder = _userImg->getChildAt(0);
    sx = placeholder->x();
    sy = placeholder->y();
    place = placeholder->boundsIn(mc.get());
    _userImg->removeChildren();
  } else {
    DebugLog::debug("头像素材缺少 mcHeadImg.cmHeadContainer");
  }
  _tipArea->setName("tipArea");
  _tipArea->graphics().fillRect({TIP_X, TIP_Y, CameraVideo::WIDTH, CameraVideo::HEIGHT}, 0xFF0000, 0);
  addChild(_tipArea);
  // A preview without a camera stands in from the start, so open() and onSwitchClick() can use
  // _cameraVideo without a null check.
  _cameraVideo = CameraVideo::create(scope(), loop_, nullptr);
  addChild(_cameraVideo);
  _camerBt->setName("camerBt");
  addChild(_camerBt);
  // Over the head's art, the frames centred on the picture's place.
  setPosition(place.centre().x - CameraVideo::WIDTH / 2.0, place.centre().y - CameraVideo::HEIGHT / 2.0);
  if (const auto art = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mc)) {
    art->addChild(self());
  }
  if (_cameraSwitch) {
    listenTo(_cameraSwitch, platform::PointerEvent::kClick, [this](platform::Event&) { onSwitchClick(); });
  }
}

// Position 1 takes the plain symbol and the other positions a suffixed one: (true, 2) gives
// "girlhead_right", (false, 2) gives "boyhead_left".
std::string PlayerHeadView::defaultSymbol(bool isFamale, int pos) {
  if (isFamale) {
    return pos == 1 ? "girlhead" : "girlhead_right";
  }
  return pos == 1 ? "boyhead" : "boyhead_left";
}

void PlayerHeadView::updateUserHeadImg(const UserInfo& userInfo) {
  if (isDisposed() || !_userImg) {
    return;
  }
  const std::string symbol = defaultSymbol(userInfo._isFamale, _pos);
  const int x = static_cast<int>(sx);
  const int y = static_cast<int>(sy);
  // The existing head is reused while its default symbol still fits, and just gets the new type
  // and url. Another symbol, say "girlhead" after "boyhead" at position 1, needs a new head, and
  // the old one is disposed before it leaves the holder.
  if (head_ && head_->defaultName() == symbol) {
    head_->updateHeadImg(userInfo._picType, userInfo._picUrl, x, y);
    return;
  }
  if (head_) {
    head_->dispose();
    head_->removeFromParent();
  }
  head_ = HeadImage::create(scope(), loop_, userInfo._picType, userInfo._picUrl, symbol, x, y);
  _userImg->addChild(head_);
}

bool PlayerHeadView::holdsCamera() const { return _cameraVideo && _cameraVideo->hasCamera(); }

void PlayerHeadView::holdCamera(platform::Camera* camera) {
  // The same camera again, or null again, changes nothing, so repeated calls don't restart the
  // preview.
  if (isDisposed() || (_cameraVideo && _cameraVideo->camera() == camera)) {
    return;
  }
  const bool visible = _cameraVideo->visible();
  _cameraVideo->dispose();
  removeChild(_cameraVideo);
  _cameraVideo = CameraVideo::create(scope(), loop_, camera);
  _cameraVideo->setVisible(visible && _cameraVideo->hasCamera());
  // The new preview goes back under the received picture. With children 0 tip area, 1 preview, 2
  // picture, removing the preview moves the picture to 1, and inserting at 1 restores the order.
  addChildAt(_cameraVideo, getChildIndex(_camerBt.get()));
}

void PlayerHeadView::open(bool isOpen) {
  if (isDisposed()) {
    return;
  }
  const auto& room = _constData->_roomInfo;
  // This returns before isOpen_ is touched, so in such a room isOpen() keeps its earlier value.
  if (!room || room->_cameraPort == 0) {
    return;
  }
  isOpen_ = isOpen;
  if (_cameraSwitch) {
    _cameraSwitch->setVisible(isOpen);
  }
  showSwitch(isOpen && _cameraVideo->hasCamera() ? SWITCH_ON : SWITCH_OFF);
  _cameraVideo->open(isOpen);
  // The switch's next click turns off a camera that this opened, whatever the player chose before.
  if (isOpen && _cameraVideo->hasCamera()) {
    _fightData->_isUserOpenCamera = true;
  }
}

void PlayerHeadView::onSwitchClick() {
  if (isDisposed()) {
    return;
  }
  // Without a camera there is nothing to switch: it stays off and nothing is sent.
  if (!_cameraVideo->hasCamera()) {
    showSwitch(SWITCH_OFF);
    return;
  }
  // The flag is shared with open(), so a click always reverses the state last set by either of
  // them.
  const bool on = _fightData->_isUserOpenCamera;
  _cameraVideo->open(!on);
  showSwitch(on ? SWITCH_OFF : SWITCH_ON);
  _fightData->_isUserOpenCamera = !on;
}

void PlayerHeadView::showSwitch(int frame) { ArtParts::gotoAndStop(_cameraSwitch.get(), frame); }

void PlayerHeadView::updateCamera(std::vector<std::uint8_t> frame) {
  if (!isDisposed()) {
    frames_.push(std::move(frame));
  }
}

void PlayerHeadView::showFrame(CameraFrameQueue::Picture picture) {
  releaseFrame();
  _camerBt->setBitmapData(std::move(picture));
}

// The pixels are freed first and the bitmap emptied after, so that it doesn't go on pointing at
// disposed data.
void PlayerHeadView::releaseFrame() {
  if (const auto& previous = _camerBt->bitmapData()) {
    previous->dispose();
  }
  _camerBt->setBitmapData(nullptr);
}

void PlayerHeadView::initialize() { releaseFrame(); }

// beginDispose() lets one call through. The picture, the waiting frames, the preview and the head
// go before the base class ends the scope they were made in; the holder belongs to the seat's art
// and is emptied separately.
void PlayerHeadView::dispose() {
  if (!beginDispose()) {
    return;
  }
  initialize();
  frames_.clear();
  if (_cameraVideo) {
    _cameraVideo->dispose();
  }
  if (head_) {
    head_->dispose();
  }
  if (_userImg) {
    _userImg->removeChildren();
  }
  removeChildren();
  removeFromParent();
  ScopedView::dispose();
}

}  // namespace app
