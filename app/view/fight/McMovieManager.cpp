/*
 * Runs the table's short effects: the start picture, the win clip, the deck, a card's flight and
 * the last-cards grid. Each effect has a name that serves both as its node's name in the container
 * and as the key of its scope in effects_, which owns its timers and moves. Most effects begin
 * with onFinishMove on their own name, so a repeat replaces the running one. Completion is
 * reported by events raised on the container, and stopAllMovie ends everything at once.
 */
#include "app/view/fight/McMovieManager.h"

#include <utility>

#include "app/control/DebugLog.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/model/game/CardCode.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/fight/CardView.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Easing.h"
#include "platform/core/Loop.h"
#include "platform/core/Tweener.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/Sprite.h"

namespace app {
namespace {

constexpr const char* START = "start";
constexpr const char* HU = "hu";
constexpr const char* DECK = "sendCardBox";
constexpr const char* HAI_DI = "haiDiCardContain";
constexpr const char* FLIGHT = "getCardMovie";
constexpr const char* HAI_DI_SHORT = "显示海底牌时，底牌不够。";
constexpr double SCREEN_W = 1920;
constexpr double SCREEN_H = 1080;
constexpr double HAI_DI_CELL = 48;

std::shared_ptr<platform::Sprite> holder(const char* name) {
  auto node = std::make_shared<platform::Sprite>();
  node->setName(name);
  return node;
}

}  // namespace

McMovieManager::McMovieManager(platform::Scope& owner, std::shared_ptr<platform::DisplayObjectContainer> container,
                               platform::Loop* loop, platform::Tweener* tweener)
    : ScopedView(owner), container_(std::move(container)), loop_(loop), tweener_(tweener) {}

McMovieManager::~McMovieManager() = default;

// Creates the scope on first use, as a child of the view's scope, so disposing of the view ends
// effects that were not dropped by name.
platform::Scope& McMovieManager::effectScope(const std::string& name) {
  auto& slot = effects_[name];
  if (!slot) {
    slot = std::make_unique<platform::Scope>(scope());
  }
  return *slot;
}

void McMovieManager::dropEffect(const std::string& name) {
  if (const auto it = effects_.find(name); it != effects_.end()) {
    // Moved out first: a cancelled callback may reach this map again.
    auto ended = std::move(it->second);
    effects_.erase(it);
    ended->dispose();
  }
}

void McMovieManager::removeEffect(const std::shared_ptr<platform::DisplayObject>& effect) {
  if (!effect) {
    return;
  }
  // The timers and moves go first, so none of them can act on the node while it is being taken
  // apart.
  dropEffect(effect->name());
  if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(effect)) {
    // A child named "loader" is detached before the clearing below, so ClearContain doesn't reach
    // it.
    if (auto loader = box->getChildByName("loader")) {
      box->removeChild(loader);
    }
    platform::Timeline::stopAll(*box);
    PublicFunction::ClearContain(box.get());
  }
  effect->removeFromParent();
}

// Moves a node and then runs `done`, with both tied to the named effect. Without a tweener or a
// node, the node jumps to its target if there is one and `done` still waits the full time on the
// loop. With neither tweener nor loop, `done` never runs.
void McMovieManager::moveTo(const std::string& name, const std::shared_ptr<platform::DisplayObject>& node,
                            platform::Point to, int ms, double (*ease)(double), std::function<void()> done) {
  auto& owner = effectScope(name);
  if (tweener_ && node) {
    // The tweener takes seconds while the callers pass milliseconds: 500 becomes 0.5. Dividing by
    // 1000.0 keeps the fraction that an integer division would lose.
    tweener_->to(node, {platform::tweenX(node, to.x), platform::tweenY(node, to.y)},
                 {.duration = ms / 1000.0, .ease = ease, .onComplete = std::move(done)}, &owner);
    return;
  }
  if (node) {
    node->setPosition(to.x, to.y);
  }
  if (loop_ && done) {
    owner.callLater(*loop_, ms, std::move(done));
  }
}

void McMovieManager::startGame() {
  if (isDisposed() || !container_) {
    return;
  }
  onFinishMove(START);
  auto box = holder(START);
  // This puts the holder at x 800. The picture then drops to y 420 inside it, which is 480 in the
  // container.
  box->setPosition(SCREEN_W / 2 - 160, 60);
  container_->addChild(box);
  // Without the picture the holder still waits its second, so the deal always starts.
  auto image = _lib->getClass("startImg");
  if (image) {
    image->setPosition(0, 0);
    box->addChild(image);
  }
  // The callback holds the box weakly, so a pending move doesn't keep a removed effect alive.
  const std::weak_ptr<platform::Sprite> weakBox = box;
  moveTo(START, image, {0, 420}, START_MOVE_MS, platform::ease::bounceOut, [this, weakBox] {
    if (isDisposed()) {
      return;
    }
    if (const auto b = weakBox.lock()) {
      // Removed before the event is raised, so a listener that starts the next effect finds this
      // one already gone.
      removeEffect(b);
    }
    raise(*container_, Events::MOVIE_COMPLETE, MovieCompleteData{"start"});
  });
  if (!image && !loop_) {
    DebugLog::debug("开始动画没有时钟");
  }
}

void McMovieManager::showHuMovie() {
  if (isDisposed() || !container_) {
    return;
  }
  onFinishMove(HU);
  auto hu = _lib->getClass("hu_link");
  if (!hu) {
    return;
  }
  hu->setName(HU);
  hu->setPosition((SCREEN_W - hu->width()) / 2, (SCREEN_H - hu->height()) / 2);
  container_->addChild(hu);
  if (auto clip = std::dynamic_pointer_cast<platform::Timeline>(hu)) {
    clip->play();
  }
  if (loop_) {
    const std::weak_ptr<platform::DisplayObject> weak = hu;
    // The timer belongs to the effect's scope, so a second win clip cancels the first one's
    // removal. Without a loop the clip stays until onFinishMove or stopAllMovie.
    effectScope(HU).callLater(*loop_, HU_MOVIE_MS, [this, weak] {
      if (const auto h = weak.lock(); h && !isDisposed()) {
        removeEffect(h);
      }
    });
  }
}

std::shared_ptr<platform::Timeline> McMovieManager::deck() const {
  return container_ ? std::dynamic_pointer_cast<platform::Timeline>(container_->getChildByName(DECK)) : nullptr;
}

int McMovieManager::cardsLeft() const {
  const auto box = deck();
  // The deck's children on its current frame are its cards. -1 means there is no deck, which
  // callers can tell from an empty one at 0.
  return box ? box->numChildren() : -1;
}

void McMovieManager::showSendCardBox() {
  if (isDisposed() || !container_) {
    return;
  }
  onFinishMove(DECK);
  auto box = _lib->getClass("kovSendCardBox");
  if (!box) {
    return;
  }
  box->setName(DECK);
  container_->addChild(box);
  if (auto clip = std::dynamic_pointer_cast<platform::Timeline>(box)) {
    // Held on frame 1, the full deck; delCardBox steps forward from here, one frame for each card.
    clip->gotoAndStop(1);
  }
  // Placed after the frame is set, because the box is centred by the width and height of that
  // frame.
  box->setPosition((SCREEN_W - box->width()) / 2, (SCREEN_H - box->height()) / 2 - 360);
}

// Takes cards off the deck by advancing its frames and returns the global position of the last one
// taken, where a flight can start. Taking 3 from frame 1 ends on frame 4.
std::optional<platform::Point> McMovieManager::delCardBox(int delNum) {
  const auto box = deck();
  if (delNum <= 0 || !box) {
    return std::nullopt;
  }
  platform::Point last{0, 0};
  for (int i = 0; i < delNum; ++i) {
    if (box->numChildren() == 0) {
      break;
    }
    const auto top = box->getChildAt(box->numChildren() - 1);
    // Read before the frame advances, since the step may remove this very card from the deck.
    last = top->localToGlobal({0, 0});
    if (box->currentFrame() >= box->totalFrames()) {
      break;
    }
    box->gotoAndStop(box->currentFrame() + 1);
  }
  return last;
}

void McMovieManager::showGetCardMovie(platform::Point startP, platform::Point endP, int chrId, int cardId) {
  if (isDisposed() || !container_) {
    return;
  }
  onFinishMove(FLIGHT);
  auto box = holder(FLIGHT);
  container_->addChild(box);
  auto card = CardView::create(CardCode::BACK);
  card->setWidth(58);
  card->setHeight(158);
  card->setPosition(startP.x, startP.y);
  box->addChild(card);
  moveTo(FLIGHT, card, endP, FLIGHT_MS, nullptr, [this, chrId, cardId] {
    if (!isDisposed()) {
      // The flown card is left in place when the event goes out; it stays until onFinishMove is
      // called for this name or everything is stopped.
      raise(*container_, Events::MOVIE_COMPLETE, MovieCompleteData{"getCard", chrId, cardId});
    }
  });
}

// Adds one card to a grid that grows with each call, so unlike the other effects it doesn't clear
// its own name first. It does nothing without a deck.
void McMovieManager::showHaiDiCard(std::optional<platform::Point> startP, int cardId) {
  if (isDisposed() || !container_ || !deck()) {
    return;
  }
  auto grid = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(container_->getChildByName(HAI_DI));
  if (!grid) {
    grid = holder(HAI_DI);
    container_->addChild(grid);
  }
  auto item = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(_lib->getClass("jinPaiItem"));
  if (!item) {
    return;
  }
  if (auto back = item->getChildByName("invisibleCard")) {
    back->setVisible(false);
  }
  ArtParts::gotoAndStop(item->getChildByName("visibleCard").get(), CardCode::orgNum(cardId));
  const int n = grid->numChildren();
  // Ten cards to a row, counted before this one is added: with 13 already there, the new card goes
  // to column 3 of row 1, at 144, 48.
  const platform::Point cell{(n % 10) * HAI_DI_CELL, (n / 10) * HAI_DI_CELL};
  // In its cell while the grid is centred, so the new card counts in the grid's width.
  item->setPosition(cell.x, cell.y);
  grid->addChild(item);
  grid->setPosition((SCREEN_W - grid->width()) / 2, 20);
  // Without a start point the card simply stays in its cell, and the shortage is logged and
  // reported.
  if (!startP) {
    DebugLog::debug(HAI_DI_SHORT);
    raise(*container_, Events::DEBUG_SEND_BUG, DebugBugData{HAI_DI_SHORT});
    return;
  }
  // Converted after the grid has been centred, as the local point depends on where the grid now
  // stands.
  const auto from = grid->globalToLocal(*startP);
  item->setPosition(from.x, from.y);
  moveTo(HAI_DI, item, cell, FLIGHT_MS, nullptr, nullptr);
}

void McMovieManager::onFinishMove(const std::string& mcName) {
  if (container_) {
    removeEffect(container_->getChildByName(mcName));
  }
  // Needed as well as the removal above: an effect can have a scope with timers but no node of
  // that name in the container.
  dropEffect(mcName);
}

void McMovieManager::stopAllMovie() {
  // Every effect's timers and moves end with it: a late end would act on the next table.
  while (!effects_.empty()) {
    dropEffect(effects_.begin()->first);
  }
  if (!container_) {
    return;
  }
  // Goes from the last child down, so removing one doesn't shift the indices still to be visited.
  for (int i = container_->numChildren() - 1; i >= 0; --i) {
    removeEffect(container_->getChildAt(i));
  }
  container_->removeChildren();
}

void McMovieManager::dispose() {
  if (!beginDispose()) {
    return;
  }
  // Effects are stopped while the container is still held and before the base class ends the
  // view's scope.
  stopAllMovie();
  ScopedView::dispose();
}

}  // namespace app
