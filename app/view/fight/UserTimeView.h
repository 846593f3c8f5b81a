#pragma once

#include <memory>

#include "app/event/Events.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class Timeline;
}  // namespace platform

namespace app {

class Timekeeper;

// One countdown drawn on its art (frame 1 steady, frames 2 on one blink; digit holders "numLeft" and
// "numRight"). It shows the count and goes down one per tick of its own Timekeeper; from 5 it blinks and
// ticks aloud; after 0 it stops and raises TIME_COUNT_COMPLETE on UI() (not bubbling). The blink watches
// frames only while it blinks, so a running countdown wakes the loop once a tick until then.
class UserTimeView {
 public:
  static constexpr const char* TIME_COUNT_COMPLETE = Events::TIME_COUNT_COMPLETE;
  static constexpr int COUNT_TIME_NUM = 14;

  // Without art it counts and completes, and draws nothing.
  static std::shared_ptr<UserTimeView> create(std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop,
                                              platform::Scope& owner);
  virtual ~UserTimeView();

  void startCount(int repeatCount = -1);
  void initialize();
  const std::shared_ptr<platform::DisplayObject>& UI() const { return _mc; }
  int countNum() const { return _countNum; }
  bool isCanShine() const { return _isCanShine; }
  bool isRunning() const;
  const std::shared_ptr<Timekeeper>& timekeeper() const { return _timer; }
  void dispose();

 protected:
  UserTimeView(std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop, platform::Scope& owner);
  // Runs init, finds the digit holders, initialize, and listens to the tick source.
  void build();
  // Makes the countdown's own tick source.
  virtual void init();

  platform::Loop* loop_;
  platform::Scope scope_;
  std::shared_ptr<Timekeeper> _timer;

 private:
  void onTick(platform::Event& e);
  void onFrame();
  void watchFrames(bool on);
  void draw();
  void timeOutSound(int loopNum);

  std::shared_ptr<platform::DisplayObject> _mc;
  std::shared_ptr<platform::DisplayObjectContainer> _numLeft;
  std::shared_ptr<platform::DisplayObjectContainer> _numRight;
  int _countNum = 0;
  bool _isCanShine = false;
  platform::FrameHookId frameHook_ = 0;
  platform::RegistrationId frameReg_ = 0;
  bool disposed_ = false;
};

// The claim panel's countdown: a UserTimeView with a tick source of its own.
class CpgbTimeView : public UserTimeView {
 public:
  static std::shared_ptr<CpgbTimeView> create(std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop,
                                              platform::Scope& owner);

 protected:
  using UserTimeView::UserTimeView;
  void init() override;
};

}  // namespace app
