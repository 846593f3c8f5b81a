#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/event/WindowEvents.h"
#include "app/view/windows/AbstractWindowsListView.h"

namespace app {

// The module's window stack with the factories of its dialogs.
class WindowsCommonListView : public AbstractWindowsListView {
 public:
  static std::shared_ptr<WindowsCommonListView> create(platform::Scope& owner, platform::Loop* loop);
  WindowsCommonListView(platform::Scope& owner, platform::Loop* loop);

  // An alert with the text.
  void ShowWindow(const std::string& text);
  // A question with the request's text; the question keeps the request and hands it back on OK.
  void ShowAsk(const AskRequest& record);
  // A busy window named "busy".
  void ShowBusy(const std::string& text, std::optional<std::vector<int>> codes = std::nullopt);
  // The meld-choice dialog with its candidates, a little above the screen's centre.
  void showEatWindow(const std::vector<CpgData>& eatCpgDataArr);
};

}  // namespace app
