#include "app/view/loading/LoadingView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model/PublicStaticData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/TextField.h"

namespace app {

LoadingView::LoadingView() { setName("loadingView"); }

bool LoadingView::makeArt() {
  if (art_) {
    return true;
  }
  art_ = findArt();
  if (!art_) {
    return false;
  }
  addChild(art_);
  art_->setPosition((PublicStaticData::STAGE_W - art_->width()) / 2, (PublicStaticData::STAGE_H - art_->height()) / 2);
  platform::setFilters(*this,
                       {std::make_shared<platform::DropShadowFilter>(5.0F, 45.0F, 0x000000, 1.0F, 5.0F, 5.0F, 2.0F)});
  return true;
}

std::shared_ptr<platform::DisplayObject> LoadingView::findArt() const { return _lib->getClass(ART); }

void LoadingView::update(double percent) {
  percent_ = std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 100.0)) : 0;
  if (!makeArt()) {
    return;
  }
  if (const auto text = ArtParts::textPart(art_, "loadTxt")) {
    text->setText(std::to_string(percent_) + "%");
  }
  // The frames are numbered from 1: 0 % shows the first.
  ArtParts::gotoAndStop(art_.get(), std::max(percent_, 1));
}

void LoadingView::dispose() {
  art_.reset();
  GetSingleClassSprite::dispose();
}

}  // namespace app
