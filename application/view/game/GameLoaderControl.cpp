/*
 * Puts a small game on screen inside a container it is given: starts a loader there, dresses it
 * with backdrop, clip and close button, and strips all that off again. The loader is not stored
 * but looked up among the container's children whenever it is needed, so the container holds the
 * shared state. loadLittleGame() comes first, showLittleGame() follows, and initialize() belongs
 * between two shows because each show adds new pieces without removing earlier ones. A click on
 * the button only raises an event; taking the frame down is left to whoever hears it.
 */
#include "application/view/game/GameLoaderControl.h"

#include "app/event/Raise.h"
#include "application/event/Events.h"
#include "application/model/LittleGameData.h"
#include "application/model/PublicStaticData.h"
#include "application/model/single/LibData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"

namespace application {
namespace {

std::shared_ptr<platform::Shape> rectangle(const std::string& name, platform::Rect rect, std::uint32_t colour,
                                           double alpha) {
  auto shape = std::make_shared<platform::Shape>();
  shape->setName(name);
  shape->graphics().fillRect(rect, colour, alpha);
  return shape;
}

}  // namespace

GameLoaderControl::GameLoaderControl(platform::Scope& owner, platform::DisplayObjectContainer& container)
    : scope_(owner), container_(&container), lib_(LibData::instance()) {}

GameLoaderControl::~GameLoaderControl() { scope_.dispose(); }

std::shared_ptr<LittleGameLoader> GameLoaderControl::loader() const {
  for (const auto& child : container_->children()) {
    if (auto found = std::dynamic_pointer_cast<LittleGameLoader>(child)) return found;
  }
  return nullptr;
}

void GameLoaderControl::initialize() {
  const auto own = loader();
  if (own) {
    own->setPosition(0, 0);
    // The mask is the clip shape, itself a child the loop below disposes, so the loader lets go of
    // it first.
    own->setMask(nullptr);
  }
  // A copy: disposing a child takes it out of the list.
  const auto children = container_->children();
  // Without a loader `own` is null and every child goes; a second loader would go too, as only the
  // first is kept.
  for (const auto& child : children) {
    if (child != own) child->dispose();
  }
}

void GameLoaderControl::setPos(const LittleGameData& entry) {
  if (const auto own = loader()) {
    own->setPosition((PublicStaticData::STAGE_W - entry._w) / 2.0, (PublicStaticData::STAGE_H - entry._h) / 2.0);
  }
}

void GameLoaderControl::showLittleGame(const LittleGameData& entry) {
  const auto own = loader();
  if (!own) return;
  // The button first: art that is not there ends this call before any of the frame is up.
  const auto close = lib_->getClass(CLOSE_BUTTON);
  // Has to precede the clip, which copies the loader's position.
  setPos(entry);
  container_->addChildAt(
      rectangle(BACKDROP, {0, 0, double(PublicStaticData::STAGE_W), double(PublicStaticData::STAGE_H)}, BACKDROP_COLOUR,
                BACKDROP_ALPHA),
      0);
  auto clip = rectangle(CLIP, {own->x(), own->y(), double(entry._w), double(entry._h)}, 0xFFFFFF, 1.0);
  container_->addChild(clip);
  own->setMask(clip);
  close->setName(CLOSE_BUTTON);
  // Placed by what it draws, which may reach left of and above its origin (a shadow).
  const platform::Rect drawn = close->localBounds();
  // With drawn bounds of x -4, y -4 and width 40, the right edge lies 36 from the origin: x
  // becomes STAGE_W - 46 and y 14, leaving a margin of 10 on both sides.
  close->setPosition(PublicStaticData::STAGE_W - CLOSE_MARGIN - (drawn.x + drawn.width), CLOSE_MARGIN - drawn.y);
  container_->addChild(close);
  scope_.listen(close, platform::PointerEvent::kClick, [this](platform::Event&) { closeClicked(); });
}

std::shared_ptr<LittleGameLoader> GameLoaderControl::loadLittleGame(platform::Loop& loop, const LittleGameData& entry,
                                                                    LittleGameLoader::Callbacks callbacks) {
  auto own = std::make_shared<LittleGameLoader>(scope_, loop);
  container_->addChild(own);
  own->load(entry, std::move(callbacks));
  return own;
}

void GameLoaderControl::closeClicked() { app::raise(*container_, Events::CLOSE_LITTLE_GAME); }

}  // namespace application
