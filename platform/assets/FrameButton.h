#pragma once

#include <memory>

#include "platform/assets/Timeline.h"

namespace platform {

class Event;

// The four-frame button: frame 1 normal, 2 pointer over, 3 pressed, 4 disabled. It is one pointer target
// (its children take no input) with the hand cursor, and it follows the pointer: over shows 2, out 1,
// press 3, release 2. Disabled it shows 4 and takes no input. Code may still pick any frame.
class FrameButton : public Timeline {
 public:
  static constexpr int kNormal = 1;
  static constexpr int kOver = 2;
  static constexpr int kPressed = 3;
  static constexpr int kDisabled = 4;

  static std::shared_ptr<FrameButton> create(SymbolContext context, const SymbolDef& def, int depth);
  FrameButton(SymbolContext context, const SymbolDef& def, int depth);

  std::string kind() const override { return "button"; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

 private:
  void onPointer(Event& e);

  bool enabled_ = true;
};

}  // namespace platform
