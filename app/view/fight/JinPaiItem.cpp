/*
 * Draws one open meld as three stacked cards, each holding a back part and a face part of which
 * one is visible. build creates the layers and cards, sizes the background, hooks up the hover and
 * calls setUp, which picks faces or backs by meld type. Later changes by showWei and onRoll only
 * switch visibility through showCard, relying on the face frames setUp has already chosen.
 */
#include "app/view/fight/JinPaiItem.h"

#include "app/control/DebugLog.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"

namespace app {
namespace {

// Tells whether the first card fits the meld type, so that setUp doesn't look up a face frame for
// a card that has none. Other types pass, as setUp picks no frames for them.
bool isShownMeld(const CpgData& meld) {
  switch (meld._cardType) {
    case FightStaticData::TYPE_SHUN_CHI:
      return CardCode::isRunStart(meld._firstCard);
    case FightStaticData::TYPE_KE:
    case FightStaticData::TYPE_KE_PENG:
      return CardCode::isFace(meld._firstCard);
    default:
      return true;
  }
}

}  // namespace

std::shared_ptr<JinPaiItem> JinPaiItem::create(platform::Scope& owner, CpgData cpgData, int dis, bool isCanShowWei) {
  auto item = std::make_shared<JinPaiItem>(owner, std::move(cpgData), dis, isCanShowWei);
  item->build();
  return item;
}

JinPaiItem::JinPaiItem(platform::Scope& owner, CpgData cpgData, int dis, bool isCanShowWei)
    : ScopedView(owner), _cpgData(std::move(cpgData)), _dis(dis), _isCanShowWei(isCanShowWei) {}

JinPaiItem::~JinPaiItem() = default;

void JinPaiItem::build() {
  // The item itself becomes the pointer target, so moving from one card to the next within the
  // meld doesn't count as leaving it.
  setMouseChildren(false);
  background_ = std::make_shared<platform::Shape>();
  border_ = std::make_shared<platform::Shape>();
  addChild(background_);
  addChild(border_);
  double y = 0;
  for (auto& card : cards_) {
    card = _lib->getClass(ART);
    if (!card) {
      DebugLog::debug(std::string("缺少牌的素材:") + ART);
      // A missing card adds no height, so the cards that follow close the gap. With cards 40 high
      // and _dis 0 the tops are 0, 40 and 80.
      continue;
    }
    card->setPosition(0, y);
    addChild(card);
    y += card->height() + _dis;
  }
  // Measured after the cards are in, since the stack's size comes from them. The fill has alpha 0:
  // it is invisible but gives the background the bounds that showBorder reads.
  const platform::Rect stack = localBounds();
  background_->graphics().fillRect({0, 0, stack.right(), stack.bottom()}, 0x666666, 0);
  listenTo(self(), platform::PointerEvent::kRollOver, [this](platform::Event&) { onRoll(true); });
  listenTo(self(), platform::PointerEvent::kRollOut, [this](platform::Event&) { onRoll(false); });
  setUp();
}

// Returns false when a part is missing or the frame can't be reached. Frame 0 means the face keeps
// the frame it has, which is how showWei and onRoll call it.
bool JinPaiItem::showCard(std::size_t i, bool face, int frame) {
  const auto back = ArtParts::part(cards_[i], "invisibleCard");
  const auto visible = ArtParts::part(cards_[i], "visibleCard");
  if (!back || !visible) {
    return false;
  }
  back->setVisible(!face);
  visible->setVisible(face);
  return frame == 0 || ArtParts::gotoAndStop(visible.get(), frame);
}

void JinPaiItem::setUp() {
  if (!isShownMeld(_cpgData)) {
    // A meld the server sent with cards outside its suit: backs rather than wrong faces.
    DebugLog::debug("无法显示的进牌:type=" + std::to_string(_cpgData._cardType) +
                    ",firstCard=" + std::to_string(_cpgData._firstCard));
    for (std::size_t i = 0; i < CARD_NUM; ++i) showCard(i, false);
    return;
  }
  const int c = CardCode::orgNum(_cpgData._firstCard);
  for (std::size_t i = 0; i < CARD_NUM; ++i) {
    const int step = static_cast<int>(i);
    switch (_cpgData._cardType) {
      case FightStaticData::TYPE_SHUN_CHI: {
        // The three faces are consecutive frames: when c is 3 the cards show 3, 4 and 5.
        if (!showCard(i, true, c + step)) {
          return;
        }
        // Compared by full card id rather than by face number. If _eatCard is _firstCard + 1, the
        // middle card is shaded.
        if (_cpgData._firstCard + step == _cpgData._eatCard) {
          const auto shade = ArtParts::part(ArtParts::part(cards_[i], "visibleCard"), "maskMc");
          if (!shade) {
            return;
          }
          shade->setAlpha(0.4);
        }
        break;
      }
      case FightStaticData::TYPE_KE:
        // The face frame is set first and then hidden behind the back. Without this step a later
        // reveal would show whatever frame the art happened to be on.
        if (!showCard(i, true, c)) {
          return;
        }
        showCard(i, false);
        break;
      case FightStaticData::TYPE_KE_PENG:
        if (!showCard(i, true, c)) {
          return;
        }
        break;
      default:
        return;
    }
  }
}

void JinPaiItem::showWei() {
  if (_cpgData._cardType == FightStaticData::TYPE_KE && CardCode::isFace(_cpgData._firstCard)) {
    showCard(0, true);
  }
}

void JinPaiItem::onRoll(bool over) {
  if (isDisposed() || !_isCanShowWei || _cpgData._cardType != FightStaticData::TYPE_KE ||
      !CardCode::isFace(_cpgData._firstCard)) {
    return;
  }
  for (std::size_t i = 0; i < CARD_NUM; ++i) showCard(i, over);
}

void JinPaiItem::showBorder(bool isShow) {
  border_->graphics().clear();
  if (isShow) {
    const platform::Rect stack = background_->graphics().bounds();
    // The frame lies one pixel outside the stack: a 40 x 120 stack gets a 42 x 122 outline
    // starting at -1, -1.
    border_->graphics().outlineRect({-1, -1, stack.width + 2, stack.height + 2}, 0xFF0000);
  }
}

void JinPaiItem::dispose() {
  if (!beginDispose()) {
    return;
  }
  _cpgData = CpgData{};
  cards_ = {};
  background_.reset();
  border_.reset();
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
