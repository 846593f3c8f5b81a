#pragma once

#include <memory>
#include <string>

#include "app/view/windows/AlertView.h"

namespace application {

// The lobby's alert: the module's alert (art "alert_link", OK centred, draggable, scales in, needs the
// mask) with the text through the lobby's mark-up conversion. An alert whose text is MUL_LINK_TEXT asks the
// page to close on OK (OPER_WEB "closeSelf") instead of closing.
class AlertView : public app::AlertView {
 public:
  static constexpr const char* SHOW_GLOBAL_ALERT = "SHOW_GLOBAL_ALERT";

  static std::shared_ptr<AlertView> create(platform::Scope& owner, const std::string& text);
  using app::AlertView::AlertView;

 protected:
  std::string shownText(const std::string& text) const override;
  void onOk() override;
};

}  // namespace application
