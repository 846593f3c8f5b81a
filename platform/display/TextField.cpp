/*
 * Shows, scrolls, selects and edits styled text. content_ holds the styled characters, editor_ a
 * plain copy with caret and selection, and shown_ what is laid out: the content, or asterisks for
 * a password, plus any composition. Setters mark the layout and surface as stale, and
 * ensureLayout() and ensureSurface() rebuild them when something is next measured or drawn. Typing
 * and editing keys go through edit(), which changes editor_ first and carries the difference into
 * content_, so both must hold the same characters.
 */
#include "platform/display/TextField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/FontLibrary.h"
#include "platform/display/HtmlText.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/LabelButton.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/display/Utf32.h"

namespace platform {

namespace {

// Caps both a size set from code and the picture rendered for the field.
constexpr int kMaxSide = 8192;
constexpr std::uint32_t kSelectionColor = 0x99C8FF;

// A CR LF pair and a lone CR each become one line break, so a caret index counts one per break.
std::u32string normaliseBreaks(std::string_view text) {
  std::u32string out = toUtf32(text);
  std::u32string result;
  result.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == U'\r') {
      result.push_back(U'\n');
      if (i + 1 < out.size() && out[i + 1] == U'\n') ++i;
    } else {
      result.push_back(out[i]);
    }
  }
  return result;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::shared_ptr<TextField> TextField::create() { return std::make_shared<TextField>(); }

void TextField::installButtonLabels() {
  LabelButton::setLabelFactory([](const std::string& label, double width, double height) {
    auto field = create();
    field->setName("label");
    field->setSelectable(false);
    field->setMouseEnabled(false);
    // A button 40 high gets size 18 (40 * 0.45); low and tall ones stay within 12 to 32.
    field->setFontSize(std::clamp(static_cast<int>(height * 0.45), 12, 32));
    field->setTextColor(0xFFFFFF);
    field->setAutoSize(true);
    field->setText(label);
    // Centring comes last: with auto size on, reading the field's width and height lays out the
    // label and gives its final size.
    field->setPosition(std::round((width - field->fieldWidth()) / 2), std::round((height - field->fieldHeight()) / 2));
    return std::static_pointer_cast<DisplayObject>(field);
  });
}

TextField::TextField() {
  // The field listens to its own pointer and key events; the listeners die with it.
  addEventListener(PointerEvent::kDown, [this](Event& e) { onPointerDown(e); });
  addEventListener(PointerEvent::kMove, [this](Event& e) { onPointerMove(e); });
  addEventListener(PointerEvent::kUp, [this](Event& e) { onPointerUp(e); });
  addEventListener(PointerEvent::kClick, [this](Event& e) { onClick(e); });
  addEventListener(KeyEvent::kKeyDown, [this](Event& e) { onKeyDown(e); });
}

TextField::~TextField() = default;

// Gives what may be shown rather than what is held: a password comes back as one asterisk per
// character, while plainText() returns the real ones.
std::optional<std::string> TextField::text() const {
  if (password_) return std::string(content_.length(), '*');
  return plainText();
}

// ---- content ----

void TextField::setText(const std::string& text) {
  StyledText content(normaliseBreaks(text), format_);
  // Counters and labels are often set again to what they show: that costs no new picture.
  if (!html_ && content == content_) return;
  content_ = std::move(content);
  // Without the stored source, htmlText() escapes the plain text from here on.
  html_.reset();
  contentChanged();
}

std::string TextField::plainText() const { return toUtf8(content_.plain()); }

void TextField::setHtmlText(const std::string& html) {
  if (html_ && *html_ == html) return;
  content_ = HtmlText::parse(html, format_);
  html_ = html;
  contentChanged();
}

std::string TextField::htmlText() const { return html_ ? *html_ : HtmlText::escape(plainText()); }

void TextField::appendText(const std::string& text) {
  content_.append(normaliseBreaks(text), format_);
  html_.reset();
  contentChanged();
}

void TextField::restyleText(const std::function<void(TextFormat&)>& change) {
  content_.restyle(change);
  contentChanged();
}

// Runs after code has replaced, extended or restyled the content. The link scan is needed for
// restyling too, since the callback may set or clear a url.
void TextField::contentChanged() {
  hasLinks_ = std::any_of(content_.runs().begin(), content_.runs().end(),
                          [](const TextRun& r) { return !r.format.url.empty(); });
  syncEditor();
  lookChanged();
}

// Keeps the caret, clamped to the new length, but drops the selection, as setCaret() moves the
// anchor along.
void TextField::syncEditor() {
  const std::size_t caret = editor_.caret();
  editor_.setText(content_.plain());
  editor_.setCaret(caret);
}

// For changes that can move text. Those that only alter the picture, such as scrolling or a new
// selection, set surfaceDirty_ alone and save the layout.
void TextField::lookChanged() {
  layoutDirty_ = true;
  surfaceDirty_ = true;
  markChanged();
}

// ---- format and box ----

void TextField::setDefaultFormat(const TextFormat& format) {
  // Characters already in content_ keep their own format, unlike in setFontSize() and the setters
  // after it, which restyle existing runs too.
  format_ = format;
  format_.size = std::clamp(format_.size, 1, 128);
  lookChanged();
}

void TextField::setFontSize(int size) {
  size = std::clamp(size, 1, 128);
  format_.size = size;
  content_.restyle([size](TextFormat& f) { f.size = size; });
  lookChanged();
}

void TextField::setTextColor(std::uint32_t rgb) {
  rgb &= 0xFFFFFF;
  format_.color = rgb;
  content_.restyle([rgb](TextFormat& f) { f.color = rgb; });
  lookChanged();
}

void TextField::setBold(bool bold) {
  format_.bold = bold;
  content_.restyle([bold](TextFormat& f) { f.bold = bold; });
  lookChanged();
}

void TextField::setAlign(TextAlign align) {
  format_.align = align;
  content_.restyle([align](TextFormat& f) { f.align = align; });
  lookChanged();
}

void TextField::setSize(double width, double height) {
  // NaN and infinity become 0 first, since a NaN would pass through the clamp.
  width_ = std::clamp(std::isfinite(width) ? width : 0.0, 0.0, double(kMaxSide));
  // The width asked for stays here as the reference for centre and right auto size, while width_
  // follows the text.
  anchorWidth_ = width_;
  height_ = std::clamp(std::isfinite(height) ? height : 0.0, 0.0, double(kMaxSide));
  lookChanged();
}

// Under auto size the width is a result of the layout, so that must be current before it is read.
double TextField::fieldWidth() const {
  ensureLayout();
  return width_;
}

double TextField::fieldHeight() const {
  ensureLayout();
  return height_;
}

void TextField::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  lookChanged();
}

void TextField::setMultiline(bool multiline) {
  multiline_ = multiline;
  editor_.setMultiline(multiline);
}

void TextField::setAutoSize(TextAutoSize autoSize) {
  // Taken only when auto size was off: once it is on, width_ may already follow the text and no
  // longer be the width asked for.
  if (autoSize_ == TextAutoSize::None) anchorWidth_ = width_;
  autoSize_ = autoSize;
  lookChanged();
}

void TextField::setBorder(std::optional<std::uint32_t> rgb) {
  border_ = rgb;
  lookChanged();
}

void TextField::setBackground(std::optional<std::uint32_t> rgb) {
  background_ = rgb;
  lookChanged();
}

void TextField::setSelectable(bool selectable) {
  selectable_ = selectable;
  // An input field shows its selection by focus, not by selectable_, so only a plain field
  // collapses it here.
  if (!selectable && !input_ && editor_.hasSelection()) {
    editor_.setCaret(editor_.caret());
    lookChanged();
  }
}

// ---- layout and measuring ----

int TextField::contentWidth() const { return std::max(0, static_cast<int>(std::lround(width_)) - 2 * kGutter); }

// Works on demand, so a series of setters costs one layout. The order matters: shown_ gets its
// final characters, then the lines are laid out, and only then can the box follow their size.
void TextField::ensureLayout() const {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  const std::u32string& composition = editor_.composition();
  if (password_) {
    // One asterisk per character keeps caret indices the same in shown_ and content_.
    shown_ = StyledText(std::u32string(content_.length(), U'*'), format_);
  } else {
    shown_ = content_;
  }
  if (!composition.empty() && input_) {
    // The composition goes into shown_ alone, underlined at the caret; content_ stays untouched
    // until insertText() brings the final text.
    TextFormat composing = format_;
    composing.underline = true;
    shown_.replace(editor_.caret(), editor_.caret(), password_ ? std::u32string(composition.size(), U'*') : composition,
                   composing);
  }
  const FontMetrics& fonts = FontLibrary::shared();
  const bool wraps = wordWrap_;
  layout_.layout(shown_, fonts, format_, contentWidth(), wraps);
  boxX_ = 0;
  if (autoSize_ != TextAutoSize::None) {
    // When wrapping, the width decides the line breaks and so stays fixed; only the height follows
    // the text.
    if (!wraps) {
      width_ = layout_.textWidth() + 2 * kGutter;
      // With 100 asked for and a box of 60, centre starts the box at 20 and right at 40.
      if (autoSize_ == TextAutoSize::Center) boxX_ = std::round((anchorWidth_ - width_) / 2);
      if (autoSize_ == TextAutoSize::Right) boxX_ = anchorWidth_ - width_;
    }
    height_ = layout_.textHeight() + 2 * kGutter;
  }
}

int TextField::textWidth() const {
  ensureLayout();
  return layout_.textWidth();
}

int TextField::textHeight() const {
  ensureLayout();
  return layout_.textHeight();
}

int TextField::numLines() const {
  ensureLayout();
  return static_cast<int>(layout_.lines().size());
}

int TextField::maxScrollV() const {
  ensureLayout();
  return layout_.maxScrollV(static_cast<int>(height_) - 2 * kGutter);
}

int TextField::bottomScrollV() const {
  ensureLayout();
  return layout_.bottomScrollV(scrollV_, static_cast<int>(height_) - 2 * kGutter);
}

int TextField::maxScrollH() const {
  ensureLayout();
  return std::max(0, layout_.textWidth() - contentWidth());
}

void TextField::setScrollV(int line) { setScroll(line, scrollH_); }
void TextField::setScrollH(int pixels) { setScroll(scrollV_, pixels); }

// Lines count from 1 and pixels from 0. Values are clamped before the comparison, so scrolling on
// at either end sends no event.
void TextField::setScroll(int v, int h) {
  v = std::clamp(v, 1, maxScrollV());
  h = std::clamp(h, 0, maxScrollH());
  if (v == scrollV_ && h == scrollH_) return;
  scrollV_ = v;
  scrollH_ = h;
  surfaceDirty_ = true;
  markChanged();
  TextEvent scrolled(TextEvent::kScroll, {});
  dispatchEvent(scrolled);
}

// Where the start of the whole text lies in the picture. If the first visible line has its top at
// 40, y is kGutter - 40, which lifts that line to the upper gutter.
Point TextField::contentOrigin() const {
  ensureLayout();
  const auto& lines = layout_.lines();
  // Clamped again, as the text may have become shorter since scrollV_ was set.
  const int first = std::clamp(scrollV_, 1, static_cast<int>(lines.size())) - 1;
  return {static_cast<double>(kGutter - scrollH_), static_cast<double>(kGutter - lines[first].top)};
}

// Centre and right auto size shift the box by boxX_ within the field, while the picture starts at
// the box's own edge.
Point TextField::toPicture(Point local) const {
  ensureLayout();
  return {local.x - boxX_, local.y};
}

// ---- drawing ----

Rect TextField::contentBounds() const {
  ensureLayout();
  return {boxX_, 0, width_, height_};
}

bool TextField::hitContent(Point local) const { return contentBounds().contains(local); }

const SurfacePtr& TextField::ensureSurface() {
  // The layout comes first because it can change the box size the picture is made from.
  ensureLayout();
  if (!surfaceDirty_ && surface_) return surface_;
  surfaceDirty_ = false;
  const Point origin = contentOrigin();
  TextPaint paint;
  paint.width = std::clamp(static_cast<int>(std::ceil(width_)), 1, kMaxSide);
  paint.height = std::clamp(static_cast<int>(std::ceil(height_)), 1, kMaxSide);
  paint.originX = static_cast<int>(origin.x);
  paint.originY = static_cast<int>(origin.y);
  paint.contentWidth = contentWidth();
  paint.background = background_;
  paint.border = border_;
  const bool showSelection = input_ ? focused_ : selectable_;
  if (showSelection && editor_.hasSelection()) {
    paint.selectionBegin = editor_.selectionBegin();
    paint.selectionEnd = editor_.selectionEnd();
    paint.selectionColor = kSelectionColor;
  }
  surface_ = renderText(layout_, shown_, FontLibrary::shared(), paint);
  // renderContent() asks for its texture by this number, so a new picture needs a new one.
  ++version_;
  ++renders_;
  return surface_;
}

void TextField::renderContent(RenderContext& ctx) {
  if (width_ <= 0 || height_ <= 0) return;
  SDL_Surface* surface = ensureSurface().get();
  if (!surface) return;
  SDL_Texture* texture = texture_.get(ctx, version_, [&] { return SDL_CreateTextureFromSurface(ctx.sdl(), surface); });
  ctx.drawTexture(texture, {boxX_, 0, static_cast<double>(surface->w), static_cast<double>(surface->h)}, &texture_);
  if (input_ && focused_ && !editor_.hasSelection()) {
    // The layout includes the composition, so the caret goes after it: caret index 3 with 2
    // composed characters is drawn at position 5.
    const CaretBox box = layout_.caretBox(editor_.caret() + editor_.composition().size(), contentWidth());
    const Point origin = contentOrigin();
    const Rect caret{boxX_ + origin.x + box.x, origin.y + box.top, 1, static_cast<double>(box.height)};
    // Scrolling can put the caret outside the box; the clip keeps it from being drawn there.
    ctx.clipTo({boxX_, 0, width_, height_});
    ctx.fillRect(caret, format_.color, 1.0);
  }
}

// ---- pointer ----

const TextFormat* TextField::formatAt(Point point) const {
  const Point local = toPicture(point);
  const Point origin = contentOrigin();
  // Rounding down keeps a point just outside the text negative: -0.5 becomes -1, where a plain
  // cast would give 0.
  const auto index = layout_.charIndexAt(static_cast<int>(std::floor(local.x - origin.x)),
                                         static_cast<int>(std::floor(local.y - origin.y)), contentWidth());
  if (!index) return nullptr;
  // The layout was built from shown_, so its index is looked up there and not in content_.
  const TextRun* run = shown_.runAt(*index);
  return run ? &run->format : nullptr;
}

void TextField::onPointerDown(Event& e) {
  if (e.target() != this || !(input_ || selectable_)) return;
  const Point local = toPicture(static_cast<PointerEvent&>(e).local(*this));
  const Point origin = contentOrigin();
  const std::size_t index =
      layout_.caretIndexAt(static_cast<int>(local.x - origin.x), static_cast<int>(local.y - origin.y), contentWidth());
  const bool hadSelection = editor_.hasSelection();
  // The layout may hold composed characters that the content lacks, hence the limit.
  editor_.setCaret(std::min(index, content_.length()));
  selecting_ = true;
  // The caret is drawn apart from the surface, so only a vanished highlight needs a new picture.
  if (hadSelection) surfaceDirty_ = true;
  markChanged();
}

void TextField::onPointerMove(Event& e) {
  if (e.target() != this) return;
  auto& pe = static_cast<PointerEvent&>(e);
  const Point local = pe.local(*this);
  if (hasLinks_) {
    const TextFormat* f = formatAt(local);
    setHandCursor(f && !f->url.empty());
  }
  // A release over another node does not reach onPointerUp(), so the button state is checked as
  // well.
  if (!selecting_ || !pe.buttonDown()) return;
  const Point origin = contentOrigin();
  const Point picture = toPicture(local);
  const std::size_t index = std::min(layout_.caretIndexAt(static_cast<int>(picture.x - origin.x),
                                                          static_cast<int>(picture.y - origin.y), contentWidth()),
                                     content_.length());
  if (index == editor_.caret()) return;
  // The anchor stays where the press put it, so dragging back past it selects the other way.
  editor_.setSelection(editor_.anchor(), index);
  surfaceDirty_ = true;
  markChanged();
}

void TextField::onPointerUp(Event&) { selecting_ = false; }

void TextField::onClick(Event& e) {
  if (e.target() != this || !hasLinks_) return;
  const TextFormat* f = formatAt(static_cast<PointerEvent&>(e).local(*this));
  if (!f || f->url.empty()) return;
  // Copied because f points into shown_, which a listener may cause to be rebuilt.
  const std::string url = f->url;
  const std::string target = f->target;
  if (startsWith(url, "event:")) {
    // Six is the length of the prefix: event:buy sends buy.
    TextEvent link(TextEvent::kLink, url.substr(6));
    dispatchEvent(link);
  } else {
    TextEvent link(TextEvent::kAddressLink, url, false, target);
    dispatchEvent(link);
  }
}

// ---- input ----

void TextField::setInput(bool input) {
  input_ = input;
  if (!input) editor_.setComposition({});
  lookChanged();
}

void TextField::setDisplayAsPassword(bool password) {
  password_ = password;
  lookChanged();
}

void TextField::setMaxChars(std::size_t maxChars) { editor_.setMaxChars(maxChars); }

void TextField::setRestrict(std::optional<std::string> pattern) {
  restrict_ = std::move(pattern);
  editor_.setRestrict(restrict_ ? std::optional<CharacterSet>(CharacterSet(toUtf32(*restrict_))) : std::nullopt);
}

void TextField::setCaretIndex(std::size_t index) { setSelection(index, index); }

void TextField::setSelection(std::size_t begin, std::size_t end) {
  const bool hadSelection = editor_.hasSelection();
  editor_.setSelection(begin, end);
  // A highlight shown before or now is part of the surface; a bare caret is not.
  if (hadSelection || editor_.hasSelection()) surfaceDirty_ = true;
  keepCaretVisible();
  markChanged();
}

// Runs one editing step and brings content, layout and scroll position in line with it. A step
// returning false ends here with no event. Caret moves return true so that the view follows them,
// and byUser decides whether a change of text is announced.
void TextField::edit(const std::function<bool(TextEditor&)>& step, bool byUser) {
  // Must be a copy, because the step changes the editor's text in place.
  const std::u32string before = editor_.text();
  if (!step(editor_)) return;
  const std::u32string& after = editor_.text();
  if (after != before) {
    // Carry the change into the styled text: what lies between the common start and end was replaced,
    // and new text takes the field's format.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    // The tail may use only what the head left over, or the two would overlap. Typing a third a
    // after aa gives head 2 and tail 0, an insertion at index 2.
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
      ++tail;
    // When abcd becomes aXd, head and tail are both 1, so [1, 3) is replaced by X.
    content_.replace(head, before.size() - tail, std::u32string_view(after).substr(head, after.size() - head - tail),
                     format_);
    html_.reset();
    hasLinks_ = std::any_of(content_.runs().begin(), content_.runs().end(),
                            [](const TextRun& r) { return !r.format.url.empty(); });
  }
  lookChanged();
  keepCaretVisible();
  // Sent last, so listeners find the edit already carried into content and scroll position.
  if (byUser && after != before) {
    TextEvent changed(TextEvent::kChange, {});
    dispatchEvent(changed);
  }
}

void TextField::insertText(const std::string& utf8) {
  if (!input_ || disposed()) return;
  editor_.setComposition({});
  const std::u32string accepted = editor_.acceptable(toUtf32(utf8));
  if (accepted.empty()) {
    // Nothing is inserted, but clearing the composition may have changed what is shown.
    lookChanged();
    return;
  }
  TextEvent typed(TextEvent::kTextInput, toUtf8(accepted), true);
  dispatchEvent(typed);
  if (typed.isDefaultPrevented() || disposed()) return;
  // A listener may have changed the field; type what still fits.
  const std::u32string fits = editor_.acceptable(accepted);
  edit(
      [&](TextEditor& e) {
        e.insert(fits);
        return true;
      },
      true);
}

// Each call replaces the whole composition and sends no event. The second argument is not used.
void TextField::composeText(const std::string& utf8, int) {
  if (!input_) return;
  editor_.setComposition(toUtf32(utf8));
  lookChanged();
}

void TextField::focusIn() {
  focused_ = true;
  surfaceDirty_ = true;
  markChanged();
}

void TextField::focusOut() {
  focused_ = false;
  selecting_ = false;
  // An unfinished composition is dropped, not inserted. As it was part of shown_, the layout goes
  // stale here, unlike in focusIn().
  editor_.setComposition({});
  lookChanged();
}

void TextField::onKeyDown(Event& e) {
  if (!input_ || !focused_ || e.target() != this) return;
  auto& key = static_cast<KeyEvent&>(e);
  const bool shift = key.shift();
  switch (key.key()) {
    case Key::Backspace:
      // At the start of the text deleteBackward() returns false, and edit() then sends no change
      // event.
      edit([](TextEditor& t) { return t.deleteBackward(); }, true);
      break;
    case Key::Delete:
      edit([](TextEditor& t) { return t.deleteForward(); }, true);
      break;
    case Key::Left:
      edit(
          [shift](TextEditor& t) {
            t.moveLeft(shift);
            return true;
          },
          false);
      break;
    case Key::Right:
      edit(
          [shift](TextEditor& t) {
            t.moveRight(shift);
            return true;
          },
          false);
      break;
    case Key::Home:
      edit(
          [shift](TextEditor& t) {
            t.moveHome(shift);
            return true;
          },
          false);
      break;
    case Key::End:
      edit(
          [shift](TextEditor& t) {
            t.moveEnd(shift);
            return true;
          },
          false);
      break;
    case Key::Up:
    case Key::Down: {
      ensureLayout();
      const CaretBox box = layout_.caretBox(editor_.caret(), contentWidth());
      // Aims one pixel above the caret's line or at the first pixel below it: with top 20 and
      // height 18, Up looks at 19 and Down at 38.
      const int y = key.key() == Key::Up ? box.top - 1 : box.top + box.height;
      // On the first line Up, and on the last line Down, leaves the caret where it is.
      if (y < 0 || y >= layout_.textHeight()) break;
      const std::size_t index = layout_.caretIndexAt(box.x, y, contentWidth());
      edit(
          [&](TextEditor& t) {
            t.setSelection(shift ? t.anchor() : index, index);
            return true;
          },
          false);
      break;
    }
    case Key::Enter:
      // Going through insertText() applies the length rule and the cancelable textInput event to
      // line breaks too.
      if (multiline_) insertText("\n");
      break;
    default:
      break;
  }
}

// Scrolls as little as needed to bring the caret into view, after edits and caret moves alike.
void TextField::keepCaretVisible() {
  if (!input_) return;
  ensureLayout();
  const CaretBox box = layout_.caretBox(editor_.caret(), contentWidth());
  int h = scrollH_;
  // With a content width of 100 and no scroll, a caret at 130 gives h = 30 and lands on the right
  // edge.
  if (box.x - h > contentWidth()) h = box.x - contentWidth();
  if (box.x < h) h = box.x;
  int v = scrollV_;
  // The layout counts lines from 0, scrollV_ from 1.
  const int line = static_cast<int>(box.line) + 1;
  if (line < v) v = line;
  // Scrolling down tries one line at a time until the caret's line is within the view; v < line
  // ends the search even when the view is too low for a whole line.
  const int viewHeight = static_cast<int>(height_) - 2 * kGutter;
  while (v < line && layout_.bottomScrollV(v, viewHeight) < line) ++v;
  // Clamps the result and stays silent when nothing moved; otherwise scroll listeners run here.
  setScroll(v, h);
}

}  // namespace platform
