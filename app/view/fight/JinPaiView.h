#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/model/CpgData.h"
#include "app/model/game/ClaimedMeld.h"

namespace platform {
class DisplayObject;
class Scope;
class Sprite;
class TextField;
}  // namespace platform

namespace app {

class JinPaiItem;

// A seat's row of open melds, side by side in the order made, and its 胡息 total, drawn into the art the
// seat hands over (its "jinPaiView"). The melds belong to the owner's scope.
class JinPaiView {
 public:
  JinPaiView(const std::shared_ptr<platform::DisplayObject>& mc, platform::Scope& owner);
  ~JinPaiView();
  JinPaiView(const JinPaiView&) = delete;
  JinPaiView& operator=(const JinPaiView&) = delete;

  // Appends one meld (its cards from its type and first card); the text shows the seat's running total.
  void sEatCard(const ClaimedMeld& ob, std::int64_t huXi, bool isCanShowWei = false);
  // Appends every meld of a restored hand; the text shows their total.
  void showAllEat(const std::vector<CpgData>& cpgDataArr, std::int64_t totalHuXi, bool isCanShowWei);
  // The end of a hand: every 偎 turns its first card up.
  void showAllWei();
  // No melds; the text shows "0".
  void initialize();
  // The row for a report: each meld's card names joined by ",", the melds by "|", then "。".
  std::string getJinCard() const;
  int getAllNum() const;
  const std::vector<std::shared_ptr<JinPaiItem>>& items() const { return items_; }
  void dispose();

 private:
  void append(CpgData meld, bool isCanShowWei);
  void showHuXi(std::int64_t huXi);

  platform::Scope& owner_;
  std::shared_ptr<platform::TextField> huXiTxt_;
  std::shared_ptr<platform::Sprite> container_;
  std::vector<std::shared_ptr<JinPaiItem>> items_;
};

}  // namespace app
