#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace app {

class CardView;

// A seat's shown-card spot, the seat's art child "getCardView": the card the seat's player just played or
// turned up from the pile. The spot takes no pointer input.
class GetCardView {
 public:
  // The glow of a card turned up from the pile.
  static constexpr std::uint32_t GLOW_COLOR = 0xFF0000;
  static constexpr float GLOW_ALPHA = 1;
  static constexpr float GLOW_BLUR = 6;
  static constexpr float GLOW_STRENGTH = 2;

  explicit GetCardView(const std::shared_ptr<platform::DisplayObject>& art);
  ~GetCardView();
  GetCardView(const GetCardView&) = delete;
  GetCardView& operator=(const GetCardView&) = delete;

  // Shows the card at the spot's origin; isNeedFilter (turned up from the pile) gives it the glow. A back is
  // shown at the size of a single card.
  void updateCard(int cardId, bool isNeedFilter);
  void clear();
  // The card shown, or none.
  const std::shared_ptr<CardView>& card() const { return card_; }
  // The spot's place in the seat.
  double x() const;
  double y() const;
  void dispose();

 private:
  std::shared_ptr<platform::DisplayObjectContainer> art_;
  std::shared_ptr<CardView> card_;
};

}  // namespace app
