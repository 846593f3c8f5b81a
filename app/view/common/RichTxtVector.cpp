/*
 * Keeps a scrollable text history by stacking one field per append in a container that slides
 * behind a mask. lines_ has one entry per append, lineTops_ one per wrapped row, and
 * contentHeight_ is where the next field goes; these three must change together. Scrolling sets
 * _scrollV, a row number from 1, and moves the container up by that row's top. Calls to setScrollV
 * also move the bar's thumb, while changes from the bar only move the content.
 */
#include "app/view/common/RichTxtVector.h"

#include <algorithm>
#include <cmath>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/view/common/VectorBarView.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {

// The constructor alone leaves the container, the mask and the bar null, and most methods use them
// unchecked, so views are to be made through here.
std::shared_ptr<RichTxtVector> RichTxtVector::create(platform::Scope& owner, platform::Loop& loop, double width,
                                                     double height, double gap, const std::string& mode) {
  auto view = std::make_shared<RichTxtVector>(owner, width, height, gap, mode);
  view->init(loop);
  return view;
}

RichTxtVector::RichTxtVector(platform::Scope& owner, double width, double height, double gap, std::string mode)
    : ScopedView(owner), width_(width), height_(height), _dis(gap), mode_(std::move(mode)) {
  _defaultTextFormat.size = 16;
}

void RichTxtVector::init(platform::Loop& loop) {
  content_ = std::make_shared<platform::Sprite>();
  content_->setName("lines");
  addChild(content_);
  mask_ = std::make_shared<platform::Sprite>();
  maskLines();
  addChild(mask_);
  content_->setMask(mask_);
  rtfBar = VectorBarView::create(scope(), loop, height_, 0, "chat");
  rtfBar->setX(width_ + _dis);
  addChild(rtfBar);
  listenTo(rtfBar, Events::BAR_CHANGE, this, &RichTxtVector::onBarChange);
}

// Inside the gutters, as a single field would clip its lines.
void RichTxtVector::maskLines() {
  // The visible strip leaves one gutter free at top and bottom, the same height visibleHeight
  // returns; max keeps it from turning negative in a very low box.
  const double gutter = platform::TextField::kGutter;
  mask_->graphics().clear();
  mask_->graphics().fillRect({0, gutter, width_, std::max(0.0, height_ - 2 * gutter)}, 0, 1);
}

double RichTxtVector::visibleHeight() const { return height_ - 2 * platform::TextField::kGutter; }

void RichTxtVector::appendText(const std::string& html) {
  if (isDisposed()) {
    return;
  }
  auto line = platform::TextField::create();
  line->setDefaultFormat(_defaultTextFormat);
  line->setSelectable(false);
  line->setMultiline(true);
  line->setWordWrap(true);
  line->setSize(width_, height_);
  // Every CR is a line break.
  std::string text = html;
  std::replace(text.begin(), text.end(), '\r', '\n');
  line->setHtmlText(text);
  line->setAutoSize(platform::TextAutoSize::Left);
  // At least one row keeps the division valid and gives an empty line a place in lineTops_. The
  // pitch is the average row height: 60 over 3 rows puts the tops 20 apart.
  const int rows = std::max(1, line->numLines());
  const double pitch = static_cast<double>(line->textHeight()) / rows;
  // The text of a field sits one gutter in: the fields overlap by their gutters so lines follow evenly.
  line->setPosition(0, contentHeight_);
  for (int i = 0; i < rows; ++i) {
    lineTops_.push_back(contentHeight_ + i * pitch);
  }
  contentHeight_ += line->textHeight();
  content_->addChild(line);
  lines_.push_back(std::move(line));

  if (autoScroll) {
    setScrollV(maxScrollV());
  } else if (autoScrollV > 0) {
    setScrollV(autoScrollV);
  } else {
    // The position stays, but the number of rows has grown, so the thumb has to be placed again.
    scrolled();
  }
}

void RichTxtVector::clear() {
  for (const auto& line : lines_) {
    line->dispose();
  }
  lines_.clear();
  lineTops_.clear();
  contentHeight_ = 0;
  _scrollV = 1;
  content_->setY(0);
  rtfBar->Update(0);
}

void RichTxtVector::removeFirstLines(std::size_t count) {
  if (isDisposed() || count == 0) {
    return;
  }
  // Past this test lines_[count] exists, and its y is the height of everything above it: after
  // fields of 20 and 40 it is 60.
  if (count >= lines_.size()) {
    clear();
    return;
  }
  const double removed = lines_[count]->y();
  for (std::size_t i = 0; i < count; ++i) {
    lines_[i]->dispose();
  }
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  for (const auto& line : lines_) {
    line->setY(line->y() - removed);
  }
  // The tops ascend, so a binary search finds the cut. A top equal to the removed height is the
  // first row of the first kept field and stays.
  lineTops_.erase(lineTops_.begin(), std::lower_bound(lineTops_.begin(), lineTops_.end(), removed));
  for (double& top : lineTops_) {
    top -= removed;
  }
  contentHeight_ -= removed;
  // Without autoScroll the row number is kept, not the text that stood there, and is clamped to
  // the shorter history.
  setScrollV(autoScroll ? maxScrollV() : _scrollV);
}

// Fields already laid out keep their old wrapping; the new width applies to later appends.
void RichTxtVector::resize(double width, double height) {
  width_ = width;
  height_ = height;
  maskLines();
  rtfBar->setX(width_ + _dis);
  setScrollV(_scrollV);
}

int RichTxtVector::maxScrollV() const {
  // The first line from which every remaining line shows whole.
  int first = numLines();
  // Walks up from the last row while the rest still fits. With 10 rows of 20 and 96 visible, rows
  // 7 to 10 take 80 and row 6 would make it 100, so the result is 7.
  while (first > 1 && contentHeight_ - lineTops_[first - 2] <= visibleHeight()) {
    --first;
  }
  return std::max(1, first);
}

int RichTxtVector::bottomScrollV() const {
  if (lineTops_.empty()) {
    return 0;
  }
  const double top = lineTops_[_scrollV - 1];
  int last = _scrollV;
  // A row's height is not stored, so its distance from the previous top stands in for it. The
  // first visible row counts as shown even when it is taller than the box.
  while (last < numLines() && lineTops_[last] + (lineTops_[last] - lineTops_[last - 1]) - top <= visibleHeight()) {
    ++last;
  }
  return last;
}

// Any number may be passed, as it is clamped to 1 and maxScrollV.
void RichTxtVector::setScrollV(int line) {
  _scrollV = std::clamp(line, 1, maxScrollV());
  content_->setY(lineTops_.empty() ? 0 : -lineTops_[_scrollV - 1]);
  scrolled();
}

// The ends are set to exactly 0 and 100, because the proportion alone would put row 1 of 7 at
// about 14. With no rows, or only the first one showing, the bar is left alone.
void RichTxtVector::scrolled() {
  if (bottomScrollV() <= 1) {
    return;
  }
  const int last = maxScrollV();
  if (_scrollV <= 1) {
    rtfBar->Update(0);
  } else if (_scrollV >= last) {
    rtfBar->Update(100);
  } else {
    rtfBar->Update(_scrollV * 100.0 / last);
  }
}

// Rounds up to a row: 0.5 of 7 gives 3.5 and so row 4, while 0 is clamped to row 1. It does not
// use setScrollV, which would move the thumb again.
void RichTxtVector::onBarChange(platform::Event& event) {
  const auto* change = static_cast<HasDataEvent&>(event).dataAs<BarChangeData>();
  if (change == nullptr || isDisposed()) {
    return;
  }
  // The thumb stays where the player put it.
  _scrollV = std::clamp(static_cast<int>(std::ceil(maxScrollV() * change->per)), 1, maxScrollV());
  content_->setY(lineTops_.empty() ? 0 : -lineTops_[_scrollV - 1]);
}

std::size_t RichTxtVector::length() const {
  // Counts one break between neighbouring fields, as plainText writes them. The empty case is
  // separate because 0 - 1 would wrap in an unsigned type.
  std::size_t total = lines_.empty() ? 0 : lines_.size() - 1;
  for (const auto& line : lines_) {
    total += line->length();
  }
  return total;
}

std::string RichTxtVector::plainText() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) {
      out += '\n';
    }
    out += lines_[i]->plainText();
  }
  return out;
}

void RichTxtVector::dispose() {
  if (!beginDispose()) {
    return;
  }
  // The bar is null when init has not run.
  if (rtfBar) {
    rtfBar->dispose();
  }
  lines_.clear();
  lineTops_.clear();
  removeChildren();
  ScopedView::dispose();
}

}  // namespace app
