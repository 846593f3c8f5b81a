#pragma once

#include <memory>

#include "app/event/WindowEvents.h"
#include "app/view/windows/AlertView.h"

namespace app {

// A question: the text with OK and Cancel. OK hands the request that opened it back (AGREE_ASK_VIEW) and
// closes; Cancel only closes.
class AskView : public AlertView {
 public:
  static constexpr double BUTTON_MARGIN = 72;

  static std::shared_ptr<AskView> create(platform::Scope& owner, const std::string& text);
  using AlertView::AlertView;

  const AskRequest& Ob() const { return ob_; }
  void setOb(AskRequest ob) { ob_ = std::move(ob); }

 protected:
  void InitListen() override;
  void showText(const std::string& text) override;
  void onOk() override;

 private:
  AskRequest ob_;
};

}  // namespace app
