#pragma once

#include <memory>

#include "platform/assets/SymbolContext.h"
#include "platform/display/Sprite.h"

namespace platform {

class Event;
struct SymbolDef;

// The art button: looks for up, pointer over and pressed, and a hit area that takes the pointer but is
// never drawn. It is one pointer target: a click reports the button itself (by the name its parent gave
// it), never a part of it. Disabled it shows up and takes no input.
class ArtButton : public Sprite {
 public:
  enum class State { Up, Over, Down };

  static std::shared_ptr<ArtButton> create(const SymbolContext& context, const SymbolDef& def, int depth);

  std::string kind() const override { return "button"; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  State state() const { return state_; }

  DisplayObject* hitTarget(Point p) override;

 private:
  void onPointer(Event& e);
  void show(State state);

  std::shared_ptr<Sprite> looks_[3];
  std::shared_ptr<Sprite> hitArea_;
  State state_ = State::Up;
  bool enabled_ = true;
  bool over_ = false;
  bool pressed_ = false;
};

}  // namespace platform
