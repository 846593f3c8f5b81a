#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/CachedTexture.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Focusable.h"
#include "platform/display/StyledText.h"
#include "platform/display/TextEditor.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextLayout.h"
#include "platform/display/TextRenderer.h"

namespace platform {

class Event;

// How an auto-sized field's box follows its text: which edge (or the centre) stays where it was.
enum class TextAutoSize { None, Left, Center, Right };

// A text field: plain or HTML text in a box, drawn with the CJK font into one texture that is kept until
// the text, its format, the box or the scroll position changes (nothing is drawn per frame). An input
// field (setInput(true)) takes typing while it has the keyboard focus.
//
//   auto tip = TextField::create();
//   tip->setAutoSize(true);                       // grows from its left edge
//   tip->setHtmlText("<font color='#ffff00'><a href='event:join'>加入</a></font>");
//   tip->addEventListener(TextEvent::kLink, [](Event& e) { ... static_cast<TextEvent&>(e).text() ... });
//
// Sizes are in the field's own space. The box (setSize) is the field's extent; textWidth()/textHeight()
// measure the text inside it, which sits 2 pixels in from each edge. Indices (caret, selection, maximum
// characters) count characters.
class TextField : public DisplayObject, public Focusable {
 public:
  static constexpr int kGutter = 2;

  static std::shared_ptr<TextField> create();
  // Code-made labelled buttons (LabelButton) then show their labels as text fields: white, centred.
  static void installButtonLabels();
  TextField();
  ~TextField() override;

  std::string kind() const override { return "text"; }
  // For the automation dump and `until`: the text as shown (a password field shows its mask).
  std::optional<std::string> text() const override;

  // Content. setText shows the text as it is; setHtmlText reads the small HTML of HtmlText.
  void setText(const std::string& text);
  std::string plainText() const;
  void setHtmlText(const std::string& html);
  // The mark-up last set, or the plain text escaped into mark-up.
  std::string htmlText() const;
  std::size_t length() const { return content_.length(); }
  // The text as formatted runs, after the mark-up was read.
  const StyledText& styledText() const { return content_; }
  void appendText(const std::string& text);
  // Changes the format of every run of the current text, as set: limits on mark-up the caller did not
  // write (a size cap, links that may not open anything).
  void restyleText(const std::function<void(TextFormat&)>& change);

  // Format: the default for new text; the setters also restyle the whole current text.
  const TextFormat& defaultFormat() const { return format_; }
  void setDefaultFormat(const TextFormat& format);
  void setFontSize(int size);
  void setTextColor(std::uint32_t rgb);
  void setBold(bool bold);
  void setAlign(TextAlign align);
  std::uint32_t textColor() const { return format_.color; }

  // The box.
  void setSize(double width, double height);
  double fieldWidth() const;
  double fieldHeight() const;
  void setWordWrap(bool wrap);
  bool wordWrap() const { return wordWrap_; }
  void setMultiline(bool multiline);
  bool multiline() const { return multiline_; }
  // Grows or shrinks the box to the text: the height, and the width too unless the text wraps, keeping
  // the left edge, the centre or the right edge of the box where it was (true: the left edge).
  void setAutoSize(TextAutoSize autoSize);
  void setAutoSize(bool autoSize) { setAutoSize(autoSize ? TextAutoSize::Left : TextAutoSize::None); }
  TextAutoSize autoSize() const { return autoSize_; }
  void setBorder(std::optional<std::uint32_t> rgb);
  void setBackground(std::optional<std::uint32_t> rgb);
  void setSelectable(bool selectable);
  bool selectable() const { return selectable_; }

  // Measuring.
  int textWidth() const;
  int textHeight() const;
  int numLines() const;
  // Scrolling: scrollV is the first line shown, from 1; scrollH pixels.
  int scrollV() const { return scrollV_; }
  int maxScrollV() const;
  int bottomScrollV() const;
  void setScrollV(int line);
  int scrollH() const { return scrollH_; }
  int maxScrollH() const;
  void setScrollH(int pixels);

  // Input.
  void setInput(bool input);
  bool isInput() const { return input_; }
  void setDisplayAsPassword(bool password);
  bool displayAsPassword() const { return password_; }
  // 0: no limit.
  void setMaxChars(std::size_t maxChars);
  std::size_t maxChars() const { return editor_.maxChars(); }
  // Allowed characters for typing ("0-9", "a-zA-Z_0-9", "^x"); none: any.
  void setRestrict(std::optional<std::string> pattern);
  const std::optional<std::string>& restrict() const { return restrict_; }
  void setTabIndex(int index) { tabIndex_ = index; }
  std::size_t caretIndex() const { return editor_.caret(); }
  void setCaretIndex(std::size_t index);
  std::size_t selectionBeginIndex() const { return editor_.selectionBegin(); }
  std::size_t selectionEndIndex() const { return editor_.selectionEnd(); }
  void setSelection(std::size_t begin, std::size_t end);
  bool focused() const { return focused_; }

  // Focusable.
  void insertText(const std::string& utf8) override;
  void composeText(const std::string& utf8, int cursor) override;
  bool wantsTextInput() const override { return input_; }
  bool acceptsFocus() const override { return input_; }
  int tabIndex() const override { return tabIndex_; }
  bool tabEnabled() const override { return input_; }
  void focusIn() override;
  void focusOut() override;

  // How many times the text was drawn into a picture (a test and benchmark aid).
  std::uint64_t renderCount() const { return renders_; }

 protected:
  Rect contentBounds() const override;
  bool hitContent(Point local) const override;
  void renderContent(RenderContext& ctx) override;

 private:
  void contentChanged();
  void lookChanged();
  void ensureLayout() const;
  const SurfacePtr& ensureSurface();
  int contentWidth() const;
  // Where the text's (0, 0) lies in the field's picture, scrolling included.
  Point contentOrigin() const;
  // A point of the field's space in its picture's.
  Point toPicture(Point local) const;
  const TextFormat* formatAt(Point local) const;
  void onPointerDown(Event& e);
  void onPointerMove(Event& e);
  void onPointerUp(Event& e);
  void onClick(Event& e);
  void onKeyDown(Event& e);
  // Runs an editing step on the editor and carries its result into the styled text.
  void edit(const std::function<bool(TextEditor&)>& step, bool byUser);
  void syncEditor();
  void keepCaretVisible();
  void setScroll(int v, int h);

  StyledText content_;
  std::optional<std::string> html_;
  TextFormat format_;
  TextEditor editor_;
  std::optional<std::string> restrict_;
  mutable double width_ = 100;  // auto-size changes these when it lays out
  mutable double height_ = 100;
  bool wordWrap_ = false;
  bool multiline_ = false;
  TextAutoSize autoSize_ = TextAutoSize::None;
  double anchorWidth_ = 100;  // the box's width before auto-size, which a centre or right edge keeps to
  mutable double boxX_ = 0;   // where the box starts in the field's space
  bool selectable_ = true;
  bool input_ = false;
  bool password_ = false;
  bool focused_ = false;
  bool selecting_ = false;
  bool hasLinks_ = false;
  int tabIndex_ = -1;
  int scrollV_ = 1;
  int scrollH_ = 0;
  std::optional<std::uint32_t> border_;
  std::optional<std::uint32_t> background_;

  mutable TextLayout layout_;
  mutable StyledText shown_;  // what is laid out: the content, masked or with the composition
  mutable bool layoutDirty_ = true;
  SurfacePtr surface_;
  bool surfaceDirty_ = true;
  std::uint64_t version_ = 0;
  std::uint64_t renders_ = 0;
  CachedTexture texture_;
};

}  // namespace platform
