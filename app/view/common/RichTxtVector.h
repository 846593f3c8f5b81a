#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/ScopedView.h"
#include "platform/display/TextFormat.h"

namespace platform {
class Event;
class Loop;
class Sprite;
class TextField;
}  // namespace platform

namespace app {

class VectorBarView;

// A history of HTML lines in a box with its own scroll bar (prefix "chat") at its right. Each appended line
// is a text field of its own, laid out once when it is appended: a new line costs its own layout, never the
// layout of the lines above it. The view scrolls by whole lines of text, from line 1.
class RichTxtVector : public ScopedView {
 public:
  static constexpr const char* DYNAMIC = "dynamic";
  static constexpr const char* INPUT = "input";

  static std::shared_ptr<RichTxtVector> create(platform::Scope& owner, platform::Loop& loop, double width,
                                               double height, double gap = 2, const std::string& mode = DYNAMIC);
  RichTxtVector(platform::Scope& owner, double width, double height, double gap, std::string mode);

  // Appends one line of mark-up in the default format, then scrolls: to the last lines with autoScroll, else
  // to autoScrollV when that is above 0.
  void appendText(const std::string& html);
  // No lines; the default format stays; the first line is 1 again.
  void clear();
  // Drops the oldest lines; the others move up as they were laid out.
  void removeFirstLines(std::size_t count);
  void resize(double width, double height);

  // The format of the next append: the very object, so changing what this returns changes the next line.
  platform::TextFormat& defaultTextFormat() { return _defaultTextFormat; }
  void setDefaultTextFormat(const platform::TextFormat& format) { _defaultTextFormat = format; }

  double lineHeight = 0;
  bool autoScroll = false;
  int autoScrollV = 0;

  // Lines of text (wrapped lines count one each), and scrolling by them.
  int numLines() const { return static_cast<int>(lineTops_.size()); }
  int scrollV() const { return _scrollV; }
  int maxScrollV() const;
  // The last line that shows whole, 0 without lines.
  int bottomScrollV() const;
  void setScrollV(int line);

  // Characters of the text, a line break between two appended lines.
  std::size_t length() const;
  std::string plainText() const;
  std::string type() const { return mode_; }
  const std::vector<std::shared_ptr<platform::TextField>>& lines() const { return lines_; }
  const std::shared_ptr<VectorBarView>& Bar() const { return rtfBar; }
  void Dispose() { dispose(); }
  void dispose() override;

 private:
  void init(platform::Loop& loop);
  // The thumb follows the first line.
  void scrolled();
  void onBarChange(platform::Event& event);
  void maskLines();
  double visibleHeight() const;

  double width_;
  double height_;
  double _dis;
  std::string mode_;
  int _scrollV = 1;
  platform::TextFormat _defaultTextFormat;
  std::shared_ptr<platform::Sprite> content_;
  std::shared_ptr<platform::Sprite> mask_;
  std::shared_ptr<VectorBarView> rtfBar;
  std::vector<std::shared_ptr<platform::TextField>> lines_;
  // Where each line of text starts in the content, and the content's whole height.
  std::vector<double> lineTops_;
  double contentHeight_ = 0;
};

}  // namespace app
