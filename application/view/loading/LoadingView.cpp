#include "application/view/loading/LoadingView.h"

#include "application/model/single/LibData.h"

namespace application {

std::shared_ptr<platform::DisplayObject> LoadingView::findArt() const {
  // The lobby's lookup fails loudly for a missing symbol; before the loading package is in, that only means
  // "not yet".
  try {
    return LibData::instance()->getClass(ART);
  } catch (const MissingSymbol&) {
    return nullptr;
  }
}

}  // namespace application
