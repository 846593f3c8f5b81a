#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/SymbolContext.h"
#include "platform/display/Sprite.h"

namespace platform {

class Event;
struct ChildDef;
struct SymbolDef;

// A symbol with numbered frames (from 1) and labels: on each frame it holds the children the symbol puts
// there, placed as the symbol says. A child entry is one object for as long as the timeline stays within
// the entry's frames, so what code does to it (text, visibility, opacity, its own frame) is kept; leaving
// those frames destroys it and coming back makes a new one. On a frame change, the members of a child's
// placement that differ between the two frames are set; the others keep what code gave them.
//
// While playing it moves one frame per frame tick, from the last frame back to frame 1, and stops by
// itself on a frame the symbol marks as a stop once it shows that frame. When made it shows frame 1 and
// plays, unless it has one frame or frame 1 is a stop. A stopped timeline costs nothing per frame, and so
// does one that is not on screen (hidden, itself or through an ancestor, of opacity 0, or off the stage):
// it stays on its frame, still playing, and moves on from there at the first frame tick it shows again.
//
//   auto clip = space.makeAs<Timeline>("readyMc");
//   clip->gotoAndStop("notReady");
//   clip->gotoAndPlay(2);               // plays on to the last frame, where the symbol stops it
//   clip->getChildByName("maskMc");     // the children of the new frame are there as soon as a goto returns
class Timeline : public Sprite {
 public:
  // Made by the symbol factory; `depth` is how deep inside other symbols this one sits.
  static std::shared_ptr<Timeline> create(SymbolContext context, const SymbolDef& def, int depth);
  Timeline(SymbolContext context, const SymbolDef& def, int depth);

  std::string kind() const override { return "clip"; }
  std::optional<int> frame() const override { return current_; }

  const std::string& symbolName() const;
  int currentFrame() const { return current_; }
  int totalFrames() const;
  // The label of the current frame, or else of the nearest labelled frame before it; empty when none.
  std::string currentLabel() const;
  // The frame of a label, or 0.
  int labelFrame(std::string_view label) const;
  bool isPlaying() const { return playing_; }

  void play();
  void stop();
  // A frame or label that does not exist leaves the timeline as it is (false). gotoAndPlay onto a stop
  // frame stops there, also when the timeline stands on it already; play() on a stop frame moves on.
  bool gotoAndStop(int frame);
  bool gotoAndStop(std::string_view label);
  bool gotoAndPlay(int frame);
  bool gotoAndPlay(std::string_view label);
  // One frame on or back, stopped; at the last (first) frame it only stops.
  void nextFrame();
  void prevFrame();

  // Stops every timeline in a subtree, this node included when it is one.
  static void stopAll(DisplayObject& root);

  void dispose() override;

 protected:
  // Timelines that make more of their own set-up (buttons) call it once they are held by a shared_ptr.
  void showFirstFrame();
  void shownChanged() override;

 private:
  void enter(int frame);
  void syncChild(std::size_t index, int from, int to);
  void insertEntryObject(std::size_t index, const std::shared_ptr<DisplayObject>& object);
  void retire(const std::shared_ptr<DisplayObject>& object);
  void setPlaying(bool playing);
  void updateTicking();
  void onEnterFrame(Event& e);

  SymbolContext context_;
  const SymbolDef* def_;
  int depth_;
  int current_ = 0;
  bool playing_ = false;
  bool ticking_ = false;
  int entering_ = 0;
  std::vector<std::shared_ptr<DisplayObject>> entries_;  // one per child entry, null off its frames
};

}  // namespace platform
