#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/view/windows/AskView.h"

namespace application {

// The lobby's question: the module's question with the lobby's mark-up conversion, OK and Cancel 20 px
// either side of the middle. OK raises AGREE_ASK_VIEW and then closes; Cancel closes first and then raises
// CANCEL_ASK_VIEW, which only listeners on the question itself hear.
class AskView : public app::AskView {
 public:
  static constexpr const char* ASK_ALERT = "ASK_ALERT";
  static constexpr const char* AGREE_ASK_VIEW = "AGREE_ASK_VIEW";
  static constexpr const char* CANCEL_ASK_VIEW = "CANCEL_ASK_VIEW";
  static constexpr double BUTTON_GAP = 20;

  using CancelFun = std::function<void(platform::Event& event)>;

  static std::shared_ptr<AskView> create(platform::Scope& owner, const std::string& text);
  using app::AskView::AskView;

  // Runs with CANCEL_ASK_VIEW once the question has closed (its own listeners are gone by then).
  void setCancelAnswer(CancelFun answer) { cancelAnswer_ = std::move(answer); }

 protected:
  std::string shownText(const std::string& text) const override;
  void InitListen() override;
  void showText(const std::string& text) override;

 private:
  void onCancel();

  CancelFun cancelAnswer_;
};

}  // namespace application
