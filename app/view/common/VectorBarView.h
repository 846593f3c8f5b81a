#pragma once

#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace platform {
class Event;
class Loop;
class Sprite;
}  // namespace platform

namespace app {

class BaseVectorButton;

// A vertical scroll bar of three four-frame buttons (prefix + "_barUpBtn", "_barDownBtn", "_barCenterBtn")
// over a track that takes presses. The player moves the thumb by the track, by dragging it or by the arrows
// (one 12 px step, repeated every frame once an arrow is held for 1000 ms); each move raises BAR_CHANGE
// (not bubbling) with the thumb's place in its travel.
class VectorBarView : public ScopedView {
 public:
  static constexpr double STEP_DIS = 12;
  static constexpr int REPEAT_DELAY_MS = 1000;

  static std::shared_ptr<VectorBarView> create(platform::Scope& owner, platform::Loop& loop, double height,
                                               double headH, const std::string& linePrevStr);
  VectorBarView(platform::Scope& owner, platform::Loop& loop, double height, double headH);

  // Puts the thumb at percent (0 to 100) of its travel; the other two arguments change nothing.
  void Update(double percent, double lineShare = 0, double textHeight = 0);

  double barWidth() const { return _barW; }
  // The thumb's travel and its top, in the bar's space.
  double travel() const { return _canScrollH; }
  double thumbTop() const;
  double thumbY() const;
  const std::shared_ptr<BaseVectorButton>& upButton() const { return up_; }
  const std::shared_ptr<BaseVectorButton>& downButton() const { return down_; }
  const std::shared_ptr<BaseVectorButton>& thumb() const { return thumb_; }
  const std::shared_ptr<platform::Sprite>& track() const { return track_; }
  void dispose() override;

 private:
  void init(const std::string& linePrevStr);
  void placeThumb(double y);
  void changed();
  void onTrackDown(platform::Event& event);
  void onThumbDown(platform::Event& event);
  void onArrowDown(double direction);
  void step(double direction);
  // Ends a drag or a held arrow.
  void release();

  platform::Loop& loop_;
  double height_;
  double headH_;
  double _barW = 0;
  double _canScrollH = 0;
  std::shared_ptr<platform::Sprite> track_;
  std::shared_ptr<BaseVectorButton> up_;
  std::shared_ptr<BaseVectorButton> down_;
  std::shared_ptr<BaseVectorButton> thumb_;
  // The listeners and the repeat of one drag or held arrow, ended by release().
  std::unique_ptr<platform::Scope> held_;
};

}  // namespace app
