#pragma once

#include <string>

namespace platform {

// A node that can own keyboard focus (input fields). The stage gives focus on a press on it, by Tab, or by
// Stage::setFocus; key presses then go to it first, and typed text arrives through insertText (from the
// keyboard, an input method, or the automation script's `type`).
class Focusable {
 public:
  virtual ~Focusable() = default;
  // Text typed while this node has focus, UTF-8.
  virtual void insertText(const std::string& utf8) = 0;
  // Text being composed by an input method (not yet typed); empty when the composition ends.
  virtual void composeText(const std::string& utf8, int cursor) {}
  // Whether a press or Tab may give it focus now (a field that shows text but takes no typing says no).
  virtual bool acceptsFocus() const { return true; }
  // Whether the platform should turn text input (and an on-screen keyboard) on while this has focus.
  virtual bool wantsTextInput() const { return true; }
  // Position in the Tab order; negative: after every node with an index, in tree order. Only nodes with
  // tabEnabled() take part.
  virtual int tabIndex() const { return -1; }
  virtual bool tabEnabled() const { return true; }
  virtual void focusIn() {}
  virtual void focusOut() {}
};

}  // namespace platform
