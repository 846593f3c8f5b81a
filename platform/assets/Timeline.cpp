/*
 * Plays a symbol's frames. Gotos and frame ticks alike lead to enter, which brings each child
 * entry to the new frame, applies the symbol's stop mark and then runs the frame hooks. playing_
 * says whether the timeline means to move and ticking_ whether it listens for frame ticks;
 * updateTicking derives the second from the first and from being on screen. Hooks and children can
 * change the frame again from inside enter, so it rechecks the frame and disposal as it goes.
 */
#include "platform/assets/Timeline.h"

#include "platform/assets/FrameHooks.h"
#include "platform/assets/SymbolDef.h"
#include "platform/assets/SymbolFactory.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/EnterFrameTicker.h"

namespace platform {

namespace {

// A frame hook that sends its timeline to another frame whose hook sends it back would never end.
constexpr int kMaxNestedFrameChanges = 16;

// Compares the symbol's two placements, not the object's present state. If x is 10 on both frames,
// an object that code moved to 50 stays at 50; if x goes from 10 to 20, it is set to 20.
void applyChanges(DisplayObject& o, const Placement& was, const Placement& now) {
  if (was.x != now.x) o.setX(now.x);
  if (was.y != now.y) o.setY(now.y);
  if (was.scaleX != now.scaleX) o.setScaleX(now.scaleX);
  if (was.scaleY != now.scaleY) o.setScaleY(now.scaleY);
  if (was.alpha != now.alpha) o.setAlpha(now.alpha);
  if (was.visible != now.visible) o.setVisible(now.visible);
}

}  // namespace

std::shared_ptr<Timeline> Timeline::create(SymbolContext context, const SymbolDef& def, int depth) {
  auto t = std::make_shared<Timeline>(std::move(context), def, depth);
  t->showFirstFrame();
  return t;
}

// The definition is held by a bare pointer and must outlive the timeline. entries_ gets its size
// once, so one index serves both it and def_->children.
Timeline::Timeline(SymbolContext context, const SymbolDef& def, int depth)
    : context_(std::move(context)), def_(&def), depth_(depth), entries_(def.children.size()) {}

void Timeline::showFirstFrame() {
  // Set directly, without starting the ticks: enter may clear it on a stop frame or through a
  // hook, and setPlaying then acts on what is left.
  playing_ = def_->frameCount > 1;
  enter(1);
  setPlaying(playing_);
}

const std::string& Timeline::symbolName() const { return def_->name; }
int Timeline::totalFrames() const { return def_->frameCount; }
std::string Timeline::currentLabel() const { return def_->labelAtOrBefore(current_); }
int Timeline::labelFrame(std::string_view label) const { return def_->labelFrame(label); }

void Timeline::play() {
  if (disposed()) return;
  setPlaying(def_->frameCount > 1);
}

void Timeline::stop() {
  if (disposed()) return;
  setPlaying(false);
}

bool Timeline::gotoAndStop(int frame) {
  if (disposed() || frame < 1 || frame > def_->frameCount) return false;
  // Stopped before entering, so a hook on the new frame can call play() and have it last.
  setPlaying(false);
  if (frame != current_) enter(frame);
  return true;
}

bool Timeline::gotoAndStop(std::string_view label) {
  const int f = def_->labelFrame(label);
  return f != 0 && gotoAndStop(f);
}

bool Timeline::gotoAndPlay(int frame) {
  if (disposed() || frame < 1 || frame > def_->frameCount) return false;
  // Going to a stop stops there, even when the timeline stands on it already.
  playing_ = def_->frameCount > 1 && !(frame == current_ && def_->isStop(frame));
  if (frame != current_) enter(frame);
  // Passes on what enter left in playing_, so a stop mark or a hook's stop() is not overridden.
  setPlaying(playing_);
  return true;
}

bool Timeline::gotoAndPlay(std::string_view label) {
  const int f = def_->labelFrame(label);
  return f != 0 && gotoAndPlay(f);
}

void Timeline::nextFrame() {
  if (current_ < def_->frameCount) {
    gotoAndStop(current_ + 1);
  } else {
    stop();
  }
}

void Timeline::prevFrame() {
  if (current_ > 1) {
    gotoAndStop(current_ - 1);
  } else {
    stop();
  }
}

void Timeline::enter(int frame) {
  if (disposed()) return;
  // entering_ counts the calls of enter still on the stack, so a long run of separate frame
  // changes never reaches the limit. The 17th nested one is refused and current_ stays.
  if (entering_ >= kMaxNestedFrameChanges) {
    diag("timeline " + def_->name + ": frame changes keep calling each other; stopped at frame " +
         std::to_string(current_));
    setPlaying(false);
    return;
  }
  // A hook may drop the last outside reference; this one keeps the timeline alive until enter
  // returns.
  auto keep = self();
  ++entering_;
  const int from = current_;
  current_ = frame;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    syncChild(i, from, frame);
    // A child's own set-up moved this timeline on: that change has put every child in place already.
    if (current_ != frame || disposed()) break;
  }
  // Skipped when a nested change has moved on, since that call dealt with its own frame. The stop
  // comes before the hooks, so a hook's play() wins over it.
  if (current_ == frame && !disposed()) {
    if (playing_ && def_->isStop(frame)) setPlaying(false);
    if (context_.hooks) context_.hooks->run(*this, def_->name, frame);
  }
  --entering_;
}

void Timeline::syncChild(std::size_t index, int from, int to) {
  const ChildDef& c = def_->children[index];
  std::shared_ptr<DisplayObject>& slot = entries_[index];
  if (!c.existsOn(to)) {
    if (slot) {
      auto gone = std::move(slot);
      slot.reset();
      retire(gone);
    }
    return;
  }
  if (!slot) {
    auto made = SymbolFactory::makeChild(context_, c, to, depth_ + 1);
    // The slot stays empty, so the next frame change within the entry's frames tries again.
    if (!made) return;
    // Stored before it is inserted: a frame change set off by the insertion then finds this child
    // instead of making a second.
    slot = made;
    insertEntryObject(index, made);
    return;
  }
  // Taken away or ended by code: it is code's now.
  if (slot->disposed() || slot->parent().get() != this) return;
  applyChanges(*slot, c.placementAt(from), c.placementAt(to));
}

// Finds the position from neighbouring entries, because absent entries and children added by code
// make entry and child indexes differ. With entries 0 and 2 at child indexes 0 and 1, entry 1 goes
// in at 0 + 1 = 1 and pushes entry 2 to 2. With no earlier entry present it goes just under the
// nearest later one, or else to the bottom.
void Timeline::insertEntryObject(std::size_t index, const std::shared_ptr<DisplayObject>& object) {
  for (std::size_t j = index; j-- > 0;) {
    const auto& below = entries_[j];
    if (below && below->parent().get() == this) {
      addChildAt(object, getChildIndex(below.get()) + 1);
      return;
    }
  }
  for (std::size_t j = index + 1; j < entries_.size(); ++j) {
    const auto& above = entries_[j];
    if (above && above->parent().get() == this) {
      addChildAt(object, getChildIndex(above.get()));
      return;
    }
  }
  addChildAt(object, 0);
}

void Timeline::retire(const std::shared_ptr<DisplayObject>& object) {
  // A child that code has moved to another parent is left alive.
  if (object->parent().get() == this) object->dispose();
}

void Timeline::setPlaying(bool playing) {
  playing_ = playing;
  updateTicking();
}

void Timeline::shownChanged() { updateTicking(); }

void Timeline::updateTicking() {
  const bool tick = playing_ && !disposed() && onScreen();
  // Keeps listen and unlisten strictly paired, however often play, stop or shownChanged is called.
  if (tick == ticking_) return;
  ticking_ = tick;
  if (tick) {
    listen(DisplayEvents::kEnterFrame, this, &Timeline::onEnterFrame);
  } else {
    unlisten(DisplayEvents::kEnterFrame, this, &Timeline::onEnterFrame);
    // Off the ticker now, not at its next tick: a timeline hidden or stopped costs no more frame ticks.
    if (!hasEventListener(DisplayEvents::kEnterFrame)) EnterFrameTicker::leave(this);
  }
}

void Timeline::onEnterFrame(Event&) {
  if (!playing_ || disposed()) return;
  enter(current_ >= def_->frameCount ? 1 : current_ + 1);
}

void Timeline::stopAll(DisplayObject& root) {
  if (auto* t = dynamic_cast<Timeline*>(&root)) t->stop();
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root)) {
    for (int i = 0; i < c->numChildren(); ++i) stopAll(*c->getChildAt(i));
  }
}

void Timeline::dispose() {
  if (disposed()) return;
  // With both flags down first, an updateTicking reached from Sprite::dispose finds nothing to
  // change.
  ticking_ = false;
  playing_ = false;
  Sprite::dispose();
  entries_.clear();
}

}  // namespace platform
