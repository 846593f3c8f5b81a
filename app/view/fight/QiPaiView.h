#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
}  // namespace platform

namespace app {

// A seat's discards, drawn into the seat's art child "qiPaiView": "littleCard" pictures in rows of five from
// the left, each new row below the last.
class QiPaiView {
 public:
  // The deck holds 80 cards: a longer list from a server is cut there.
  static constexpr std::size_t MAX_DISCARDS = 80;
  static constexpr int PER_ROW = 5;

  explicit QiPaiView(const std::shared_ptr<platform::DisplayObject>& art);
  ~QiPaiView();
  QiPaiView(const QiPaiView&) = delete;
  QiPaiView& operator=(const QiPaiView&) = delete;

  // Appends one discard; an id that is no card face is left out with a diagnostic line.
  void addItem(int cardId);
  void addList(const std::vector<int>& arr);
  // The discards for a report: each card's name followed by "，", the last by "。"; empty without discards.
  std::string getQiPaiCard() const;
  std::size_t count() const { return faces_.size(); }
  const std::shared_ptr<platform::Sprite>& container() const { return box_; }
  void initialize();
  void dispose();

 private:
  std::shared_ptr<platform::DisplayObjectContainer> art_;
  std::shared_ptr<platform::Sprite> box_;
  // The face code of each discard, in order.
  std::vector<int> faces_;
};

}  // namespace app
