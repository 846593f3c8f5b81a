#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/CharacterSet.h"

namespace platform {

// The text of an input field with its caret and selection, and the rules for what typing may add.
// Setting the text from code is not limited; only typing is (allowed characters, maximum length).
// The selection runs from an anchor to the caret, so it may extend either way.
class TextEditor {
 public:
  const std::u32string& text() const { return text_; }
  void setText(std::u32string text);

  std::size_t caret() const { return caret_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selectionBegin() const { return std::min(anchor_, caret_); }
  std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  void setCaret(std::size_t index);
  void setSelection(std::size_t anchor, std::size_t caret);
  void selectAll() { setSelection(0, text_.size()); }

  // 0: no limit. Counts characters.
  void setMaxChars(std::size_t maxChars) { maxChars_ = maxChars; }
  std::size_t maxChars() const { return maxChars_; }
  // None: every character; otherwise only those of the set.
  void setRestrict(std::optional<CharacterSet> allowed) { allowed_ = std::move(allowed); }
  void setMultiline(bool multiline) { multiline_ = multiline; }

  // What typing `typed` would insert: refused characters dropped, line breaks only when multiline,
  // cut to the room left under the maximum (the selection it replaces counts as room).
  std::u32string acceptable(std::u32string_view typed) const;
  // Puts text in place of the selection and the caret after it (no rules applied: pass acceptable()).
  void insert(std::u32string_view text);
  // Editing keys; false when nothing changed.
  bool deleteBackward();
  bool deleteForward();
  void moveLeft(bool extend);
  void moveRight(bool extend);
  void moveHome(bool extend);
  void moveEnd(bool extend);

  // Composed input from an input method, shown at the caret until it is committed or cancelled.
  void setComposition(std::u32string composition) { composition_ = std::move(composition); }
  const std::u32string& composition() const { return composition_; }

 private:
  void moveTo(std::size_t index, bool extend);

  std::u32string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::size_t maxChars_ = 0;
  std::optional<CharacterSet> allowed_;
  bool multiline_ = false;
  std::u32string composition_;
};

}  // namespace platform
