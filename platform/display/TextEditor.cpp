/*
 * Edits plain text around a caret and an anchor, both kept within the text length so that the
 * selection can serve as indices directly. Typing takes two steps: acceptable() filters and cuts
 * the input, counting on the current selection being replaced, and insert() replaces that
 * selection without further rules.
 */
#include "platform/display/TextEditor.h"

#include <algorithm>

namespace platform {

void TextEditor::setText(std::u32string text) {
  text_ = std::move(text);
  caret_ = std::min(caret_, text_.size());
  anchor_ = std::min(anchor_, text_.size());
}

void TextEditor::setCaret(std::size_t index) { setSelection(index, index); }

void TextEditor::setSelection(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
}

std::u32string TextEditor::acceptable(std::u32string_view typed) const {
  std::u32string out;
  for (char32_t c : typed) {
    if (c == U'\r') c = U'\n';
    if (c == U'\n' ? !multiline_ : (c < 0x20 || c == 0x7F)) continue;
    // Line breaks skip the allowed set; multiline alone decides about them.
    if (c != U'\n' && allowed_ && !allowed_->accepts(c)) continue;
    out.push_back(c);
  }
  if (maxChars_ > 0) {
    // With a maximum of 10, 9 characters and 2 of them selected, 7 are kept and 3 fit. Text set
    // from code may exceed the maximum, and then the room is 0.
    const std::size_t kept = text_.size() - (selectionEnd() - selectionBegin());
    const std::size_t room = maxChars_ > kept ? maxChars_ - kept : 0;
    if (out.size() > room) out.resize(room);
  }
  return out;
}

void TextEditor::insert(std::u32string_view text) {
  const std::size_t begin = selectionBegin();
  text_.replace(begin, selectionEnd() - begin, text);
  setCaret(begin + text.size());
}

bool TextEditor::deleteBackward() {
  if (hasSelection()) {
    insert(U"");
    return true;
  }
  if (caret_ == 0) return false;
  text_.erase(caret_ - 1, 1);
  setCaret(caret_ - 1);
  return true;
}

bool TextEditor::deleteForward() {
  if (hasSelection()) {
    insert(U"");
    return true;
  }
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, 1);
  return true;
}

void TextEditor::moveTo(std::size_t index, bool extend) {
  caret_ = std::min(index, text_.size());
  if (!extend) anchor_ = caret_;
}

void TextEditor::moveLeft(bool extend) {
  // A plain arrow key only collapses a selection to its edge.
  if (!extend && hasSelection()) return moveTo(selectionBegin(), false);
  moveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void TextEditor::moveRight(bool extend) {
  if (!extend && hasSelection()) return moveTo(selectionEnd(), false);
  moveTo(caret_ + 1, extend);
}

void TextEditor::moveHome(bool extend) { moveTo(0, extend); }
void TextEditor::moveEnd(bool extend) { moveTo(text_.size(), extend); }

}  // namespace platform
