#pragma once

#include "app/view/GetSingleClassSprite.h"

namespace app {

// The module's loading screen: shows the loading percent; hidden at 100.
class LoadingView : public GetSingleClassSprite {
 public:
  LoadingView();
  void update(double percent);
  double percent() const { return percent_; }

 private:
  double percent_ = 0;
};

}  // namespace app
