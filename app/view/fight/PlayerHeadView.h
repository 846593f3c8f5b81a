#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/view/ScopedView.h"
#include "app/view/fight/CameraFrameQueue.h"

namespace platform {
class Bitmap;
class Camera;
class DisplayObject;
class DisplayObjectContainer;
class Loop;
class Sprite;
}  // namespace platform

namespace app {

class CameraVideo;
class HeadImage;
class UserInfo;

// A seat's head, on the seat's art child "headView": the player's picture in the art's picture holder, the
// camera switch, the offline mark, and a layer of its own over the art: the tooltip area, the own camera's
// preview and the picture of the webcam frames the seat's player sends (decoded one at a time, at most five
// waiting).
//
// Only the head of the seat that shows the own player holds the camera (holdCamera): every other head sends
// nothing, so emptying another player's seat tells the peers nothing about the own camera.
class PlayerHeadView : public ScopedView {
 public:
  static constexpr std::size_t MAX_FRAMES = CameraFrameQueue::MAX_WAITING;
  static constexpr int TIP_X = 10;
  static constexpr int TIP_Y = 10;
  // The camera switch's frames.
  static constexpr int SWITCH_ON = 1;
  static constexpr int SWITCH_OFF = 2;

  // mc: the seat's "headView" art; the head's layer goes on top of it. pos: the seat's screen position. The
  // loop runs the picture loads and the own camera's frames (nothing runs without one).
  static std::shared_ptr<PlayerHeadView> create(platform::Scope& owner, platform::Loop* loop,
                                                const std::shared_ptr<platform::DisplayObject>& mc, int pos);
  PlayerHeadView(platform::Scope& owner, platform::Loop* loop, int pos);
  ~PlayerHeadView() override;

  // The default picture by sex and screen position.
  static std::string defaultSymbol(bool isFamale, int pos);

  int pos() const { return _pos; }
  // The player's picture: the default symbol, or the player's own picture once it has loaded.
  void updateUserHeadImg(const UserInfo& userInfo);
  // The table hands the camera to the head of the own player's seat and none to every other (and to a seat
  // that empties). Taking it away from a sending head sends the camera-off frame first.
  void holdCamera(platform::Camera* camera);
  bool holdsCamera() const;
  // Rooms with a camera server only: shows (isOpen) or hides the camera switch and starts or stops the own
  // frames. Without a camera the switch shows the camera off.
  void open(bool isOpen);
  // The last open() in a room with a camera server asked for the camera.
  bool isOpen() const { return isOpen_; }
  // A received webcam frame of the seat's player.
  void updateCamera(std::vector<std::uint8_t> frame);

  // The last decoded frame of the seat's player; empty at first and after initialize().
  const std::shared_ptr<platform::Bitmap>& camerBt() const { return _camerBt; }
  const std::shared_ptr<CameraVideo>& cameraVideo() const { return _cameraVideo; }
  const std::shared_ptr<platform::DisplayObjectContainer>& userImg() const { return _userImg; }
  const std::shared_ptr<HeadImage>& head() const { return head_; }
  const std::shared_ptr<platform::DisplayObject>& cameraSwitch() const { return _cameraSwitch; }
  const std::shared_ptr<platform::DisplayObject>& netStatusMc() const { return _netStatusMc; }
  const std::shared_ptr<platform::Sprite>& tipArea() const { return _tipArea; }
  // The table reset: releases the frame picture.
  void initialize();
  void dispose() override;

 private:
  void build(const std::shared_ptr<platform::DisplayObject>& mc);
  void onSwitchClick();
  void showSwitch(int frame);
  void showFrame(CameraFrameQueue::Picture picture);
  void releaseFrame();

  platform::Loop* loop_;
  int _pos;
  std::shared_ptr<platform::DisplayObjectContainer> _userImg;
  double sx = 0;
  double sy = 0;
  std::shared_ptr<HeadImage> head_;
  std::shared_ptr<platform::DisplayObject> _cameraSwitch;
  std::shared_ptr<platform::DisplayObject> _netStatusMc;
  std::shared_ptr<platform::Sprite> _tipArea;
  std::shared_ptr<CameraVideo> _cameraVideo;
  std::shared_ptr<platform::Bitmap> _camerBt;
  CameraFrameQueue frames_;
  bool isOpen_ = false;
};

}  // namespace app
