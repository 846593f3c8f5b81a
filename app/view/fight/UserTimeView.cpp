/*
 * Runs a countdown on a piece of art. startCount sets the number, shows the art and starts the
 * timekeeper, whose CHANGE events drive onTick; that lowers the count, redraws it and, once below
 * zero, resets the view and raises the completion event. The frame hook is separate from the ticks
 * and exists only during the blink.
 */
#include "app/view/fight/UserTimeView.h"

#include <string>

#include "app/control/fight/Timekeeper.h"
#include "app/event/Raise.h"
#include "app/event/TimekeeperEvent.h"
#include "app/model/SoundInfo.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "platform/assets/Timeline.h"
#include "platform/display/DisplayObjectContainer.h"

namespace app {

std::shared_ptr<UserTimeView> UserTimeView::create(std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop,
                                                   platform::Scope& owner) {
  // build runs after construction because it calls the virtual init; from inside the base
  // constructor an override in a derived class would not be reached.
  std::shared_ptr<UserTimeView> view(new UserTimeView(std::move(art), loop, owner));
  view->build();
  return view;
}

std::shared_ptr<CpgbTimeView> CpgbTimeView::create(std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop,
                                                   platform::Scope& owner) {
  std::shared_ptr<CpgbTimeView> view(new CpgbTimeView(std::move(art), loop, owner));
  view->build();
  return view;
}

UserTimeView::UserTimeView(std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop, platform::Scope& owner)
    : loop_(loop), scope_(owner), _mc(std::move(art)) {}

UserTimeView::~UserTimeView() { dispose(); }

void UserTimeView::init() { _timer = Timekeeper::create(loop_, scope_); }

void CpgbTimeView::init() { _timer = Timekeeper::create(loop_, scope_); }

void UserTimeView::build() {
  // init has to come first: initialize stops the timer and the listener below is attached to it.
  init();
  _numLeft = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ArtParts::part(_mc, "numLeft"));
  _numRight = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ArtParts::part(_mc, "numRight"));
  initialize();
  scope_.listen(_timer, TimekeeperEvent::CHANGE, this, &UserTimeView::onTick);
}

bool UserTimeView::isRunning() const { return _timer && _timer->isTicking; }

void UserTimeView::startCount(int repeatCount) {
  if (disposed_) {
    return;
  }
  _timer->stopTicking();
  watchFrames(false);
  // Only a negative argument picks the default of 14. A 0 is kept, so it is drawn and the next
  // tick completes the countdown.
  _countNum = repeatCount < 0 ? COUNT_TIME_NUM : repeatCount;
  _isCanShine = false;
  if (_mc) {
    _mc->setVisible(true);
  }
  draw();
  _timer->startTicking();
}

// Returns to the hidden, idle state but leaves _countNum as it was. build, completion and dispose
// all come through here.
void UserTimeView::initialize() {
  _isCanShine = false;
  if (_timer) {
    _timer->stopTicking();
  }
  watchFrames(false);
  if (_mc) {
    _mc->setVisible(false);
  }
  timeOutSound(-1);
}

void UserTimeView::onTick(platform::Event&) {
  if (disposed_) {
    return;
  }
  --_countNum;
  // From 14 the ninth tick gives 5 and starts the blink; a countdown begun at 3 blinks from its
  // first tick.
  if (_countNum <= 5) {
    _isCanShine = true;
    watchFrames(true);
    timeOutSound(1);
  }
  if (_countNum < 0) {
    // The reset comes before the event, so a listener that calls startCount at once is not undone
    // by it. Started at 14, this is reached on the fifteenth tick, with the count at -1.
    initialize();
    if (_mc) {
      raise(*_mc, TIME_COUNT_COMPLETE, {}, false);
    }
    return;
  }
  draw();
}

void UserTimeView::timeOutSound(int loopNum) {
  if (!_mc) {
    return;
  }
  SoundInfo sound;
  sound._isCanOverlap = false;
  sound._loopNum = loopNum;
  PublicFunction::commonPlaySound(*_mc, "timeOut", sound);
}

void UserTimeView::draw() {
  if (!_numLeft) {
    return;
  }
  // Both holders are emptied first, otherwise going from 10 to 9 would leave the old units digit
  // on the right.
  _numLeft->removeChildren();
  if (_numRight) {
    _numRight->removeChildren();
  }
  const auto lib = LibData::instance();
  const auto digit = [&lib](int d) { return lib->getClass("time" + std::to_string(d)); };
  // A single digit uses the left holder alone, moved from x 22 to 43.
  if (_countNum < 10) {
    if (auto d = digit(_countNum)) {
      _numLeft->addChild(std::move(d));
    }
    _numLeft->setX(43);
    return;
  }
  _numLeft->setX(22);
  // 14 gives 1 and 4. Only the last two digits are drawn, so 114 looks the same.
  if (auto tens = digit(_countNum / 10 % 10)) {
    _numLeft->addChild(std::move(tens));
  }
  if (auto units = digit(_countNum % 10); units && _numRight) {
    _numRight->addChild(std::move(units));
  }
}

void UserTimeView::watchFrames(bool on) {
  if (!on) {
    if (frameHook_ != 0) {
      if (loop_) {
        loop_->removeFrameHook(frameHook_);
      }
      scope_.remove(frameReg_);
      frameHook_ = 0;
      frameReg_ = 0;
    }
    return;
  }
  // A hook id of 0 means none is set. Each tick from 5 down asks again, and this test keeps that
  // to one hook.
  if (frameHook_ != 0 || !loop_ || !std::dynamic_pointer_cast<platform::Timeline>(_mc)) {
    return;
  }
  frameHook_ = loop_->addFrameHook([this] { onFrame(); });
  // The hook captures a bare this, so the scope also gets a way to remove it when the scope ends
  // first.
  frameReg_ = scope_.add([this] {
    if (frameHook_ != 0 && loop_) {
      loop_->removeFrameHook(frameHook_);
    }
    frameHook_ = 0;
  });
}

void UserTimeView::onFrame() {
  auto clip = std::dynamic_pointer_cast<platform::Timeline>(_mc);
  if (_isCanShine && clip && clip->currentFrame() == 1) {
    clip->gotoAndPlay(2);
  }
}

void UserTimeView::dispose() {
  if (disposed_) {
    return;
  }
  // Resetting comes first, while the timer and the scope are still there to stop the ticks and
  // drop the hook.
  initialize();
  disposed_ = true;
  scope_.dispose();
  if (_timer) {
    _timer->destroy();
  }
  if (auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(_mc)) {
    PublicFunction::ClearContain(holder.get());
  }
}

}  // namespace app
