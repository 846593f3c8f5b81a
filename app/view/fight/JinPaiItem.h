#pragma once

#include <array>
#include <memory>

#include "app/model/CpgData.h"
#include "app/view/ScopedView.h"

namespace platform {
class Shape;
class Sprite;
}  // namespace platform

namespace app {

// One open meld: three small cards stacked one above the other, set up by the meld's type (吃 faces with
// the taken card shaded, 偎 backs, 碰 faces), over a background that takes hover and clicks for the whole
// meld. A 偎 that may reveal itself shows its faces while the pointer is over it.
class JinPaiItem : public ScopedView {
 public:
  static constexpr const char* ART = "jinPaiItem";
  static constexpr int CARD_NUM = 3;

  static std::shared_ptr<JinPaiItem> create(platform::Scope& owner, CpgData cpgData, int dis = 0,
                                            bool isCanShowWei = false);
  JinPaiItem(platform::Scope& owner, CpgData cpgData, int dis, bool isCanShowWei);
  ~JinPaiItem() override;

  // A 偎 only: its first card shows its face, the other two stay backs.
  void showWei();
  // A 1 px red frame around the three cards, or none.
  void showBorder(bool isShow);
  const CpgData& cpgData() const { return _cpgData; }
  // The three cards, top to bottom (null where the art is missing).
  const std::array<std::shared_ptr<platform::DisplayObject>, CARD_NUM>& cards() const { return cards_; }
  void dispose() override;

 private:
  void build();
  void setUp();
  // Card i shows its face (at frame) or its back.
  bool showCard(std::size_t i, bool face, int frame = 0);
  void onRoll(bool over);

  CpgData _cpgData;
  int _dis;
  bool _isCanShowWei;
  std::array<std::shared_ptr<platform::DisplayObject>, CARD_NUM> cards_;
  std::shared_ptr<platform::Shape> background_;
  std::shared_ptr<platform::Shape> border_;
};

}  // namespace app
