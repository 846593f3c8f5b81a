#pragma once

#include <memory>
#include <optional>

#include "platform/core/Scope.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class PointerEvent;
}  // namespace platform

namespace application {

// Scrolls a horizontal strip behind its mask by dragging it or by two arrows. The range starts where the strip
// stood at its first init and ends where its right edge meets the mask's; each init (the strip rebuilt) takes
// the strip's new width and keeps that start, so whatever the strip's position at a rebuild, every item stays
// reachable.
class HtouchScroll {
 public:
  // Pixels per arrow press.
  static constexpr double moveSetp = 250;
  // An arrow shows while the strip is more than this away from that end.
  static constexpr double ARROW_MARGIN = 10;
  // A press whose pointer travels further than this is a drag: its release is no click on an item.
  static constexpr double CLICK_SLOP = 10;

  // Both arrows are hidden at once.
  HtouchScroll(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> strip,
               std::shared_ptr<platform::DisplayObject> mask, std::shared_ptr<platform::DisplayObject> leftArrow,
               std::shared_ptr<platform::DisplayObject> rightArrow);

  // After each rebuild of the strip: a strip wider than its mask scrolls within its range (its handlers are
  // registered once); a narrower one goes back to the start and does not move.
  void init();
  // The mask clips the strip.
  void setAutoMask(bool on);

  bool scrollable() const { return scrollable_; }
  double start() const { return start_; }
  double end() const { return end_; }
  // Whether the pointer of the last press travelled beyond CLICK_SLOP.
  bool dragged() const { return travel_ > CLICK_SLOP; }

 private:
  void onPress(platform::PointerEvent& event);
  void onMove(platform::PointerEvent& event);
  void onEnd(platform::Event& event);
  void onLeft(platform::Event& event);
  void onRight(platform::Event& event);
  void moveTo(double x);
  void listenOnce();

  platform::Scope scope_;
  std::shared_ptr<platform::DisplayObject> strip_;
  std::shared_ptr<platform::DisplayObject> mask_;
  std::shared_ptr<platform::DisplayObject> left_;
  std::shared_ptr<platform::DisplayObject> right_;
  std::optional<double> origin_;
  double start_ = 0;
  double end_ = 0;
  bool scrollable_ = false;
  bool listening_ = false;
  bool dragging_ = false;
  double lastX_ = 0;
  double travel_ = 0;
};

}  // namespace application
