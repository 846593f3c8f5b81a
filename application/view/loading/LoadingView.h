#pragma once

#include <memory>

#include "app/view/loading/LoadingView.h"

namespace application {

// The lobby's loading bar: the module's overlay ("load_link" with "loadTxt", one frame per percent, centred
// with a drop shadow) on the lobby's art. The art comes with the start-up queue's first package; until that
// package is in, an update shows nothing.
class LoadingView : public app::LoadingView {
 protected:
  std::shared_ptr<platform::DisplayObject> findArt() const override;
};

}  // namespace application
