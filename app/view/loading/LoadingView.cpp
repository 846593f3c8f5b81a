#include "app/view/loading/LoadingView.h"

#include <algorithm>
#include <cmath>

namespace app {

LoadingView::LoadingView() { setName("loadingView"); }

void LoadingView::update(double percent) {
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
  markChanged();
}

}  // namespace app
