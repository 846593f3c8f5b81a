/*
 * Sets up a stage-sized rectangle with a fully transparent fill and switches pointer input off for
 * itself and its children.
 */
#include "app/view/windows/MaskView.h"

#include "app/model/PublicStaticData.h"

namespace app {

std::shared_ptr<MaskView> MaskView::create(platform::Scope& owner) {
  // build runs on the finished object, not from the constructor.
  auto mask = std::make_shared<MaskView>(owner);
  mask->build();
  return mask;
}

MaskView::MaskView(platform::Scope& owner) : AbstractWindowsView(owner, true, false, false, false) {}

void MaskView::InitView() {
  AbstractWindowsView::InitView();
  graphics().fillRect({0, 0, PublicStaticData::STAGE_W, PublicStaticData::STAGE_H}, 0xFF0000, 0);
  setMouseEnabled(false);
  setMouseChildren(false);
}

}  // namespace app
