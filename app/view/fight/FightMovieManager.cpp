/*
 * Gives table movies a container of their own inside the given layer and forwards resets and
 * disposal to the McMovieManager that was handed the same container.
 */
#include "app/view/fight/FightMovieManager.h"

#include "app/view/common/PublicFunction.h"
#include "app/view/fight/McMovieManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace app {

FightMovieManager::FightMovieManager(platform::Scope& owner,
                                     const std::shared_ptr<platform::DisplayObjectContainer>& layer,
                                     platform::Loop* loop, platform::Tweener* tweener)
    : ScopedView(owner), mcMovieContainer_(std::make_shared<platform::Sprite>()) {
  mcMovieContainer_->setName("mcMovieContainer");
  // Without a layer the container has no parent, but the manager is still made, so the other
  // methods use it without a null check.
  if (layer) {
    layer->addChild(mcMovieContainer_);
  }
  mcMovieManger_ = std::make_shared<McMovieManager>(scope(), mcMovieContainer_, loop, tweener);
}

FightMovieManager::~FightMovieManager() = default;

void FightMovieManager::mcMovieContainer(std::shared_ptr<platform::DisplayObjectContainer> container) {
  mcMovieContainer_ = std::move(container);
}

void FightMovieManager::initialize() { stopAllMovie(); }

void FightMovieManager::stopAllMovie() {
  if (!isDisposed()) {
    mcMovieManger_->stopAllMovie();
  }
}

void FightMovieManager::dispose() {
  if (!beginDispose()) {
    return;
  }
  mcMovieManger_->dispose();
  // The container hangs in the layer, not under this view, so clearing this view's own children
  // would not take it away.
  mcMovieContainer_->removeFromParent();
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
