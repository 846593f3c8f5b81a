#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// The keys the program cares about by meaning; anything else is Other, with its SDL key code in code().
enum class Key { Enter, Tab, Back, Backspace, Delete, Left, Right, Up, Down, Home, End, Other };

// A key press, sent to the node with keyboard focus (or the stage when none has it) and bubbling up to the
// stage, so a stage listener hears every key. Cancelable: preventDefault() on Tab keeps the focus where it
// is; on the back key it suppresses the program's default (leaving).
class KeyEvent : public Event {
 public:
  static inline const std::string kKeyDown = "keyDown";

  KeyEvent(Key key, int code, bool shift = false)
      : Event(kKeyDown, true, true), key_(key), code_(code), shift_(shift) {}

  Key key() const { return key_; }
  // The character code the old runtime used for the named keys (Enter 13, Tab 9, Escape/back 27, Backspace 8,
  // Delete 127), else SDL's key code.
  int code() const { return code_; }
  bool shift() const { return shift_; }

  std::unique_ptr<Event> clone() const override { return std::make_unique<KeyEvent>(*this); }

 private:
  Key key_;
  int code_;
  bool shift_;
};

}  // namespace platform
