#pragma once

#include <memory>

#include "app/view/ScopedView.h"

namespace app {

class BaseVectorButton;

// The cover shown while automatic play is on: the whole screen half black, the 托管 art and a cancel
// button, the only part of the table that takes input while it shows. Cancel resets the missed count and
// raises OPERTE_OUT_CARD "cancelTuoGuan".
class TuoGuanView : public ScopedView {
 public:
  static std::shared_ptr<TuoGuanView> create(platform::Scope& owner);
  explicit TuoGuanView(platform::Scope& owner);

  const std::shared_ptr<BaseVectorButton>& cancelBtn() const { return cancelBtn_; }
  void cancel();
  void dispose() override;

 private:
  void init();

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<BaseVectorButton> cancelBtn_;
};

}  // namespace app
