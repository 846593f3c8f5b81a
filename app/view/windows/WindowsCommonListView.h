#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/event/WindowEvents.h"
#include "app/view/windows/AbstractWindowsListView.h"

namespace app {

class AlertView;

// The module's window stack with the factories of its dialogs.
class WindowsCommonListView : public AbstractWindowsListView {
 public:
  // The most alerts open at once: a server may send alerts without end.
  static constexpr std::size_t MAX_OPEN_ALERTS = 5;

  static std::shared_ptr<WindowsCommonListView> create(platform::Scope& owner, platform::Loop* loop);
  WindowsCommonListView(platform::Scope& owner, platform::Loop* loop);

  // An alert with the text, unless an open alert shows that very text; with MAX_OPEN_ALERTS open, the
  // oldest of them closes first.
  void ShowWindow(const std::string& text);
  // A question with the request's text; the question keeps the request and hands it back on OK.
  void ShowAsk(const AskRequest& record);
  // A busy window named "busy".
  void ShowBusy(const std::string& text, std::optional<std::vector<int>> codes = std::nullopt);
  // The meld-choice dialog with its candidates, a little above the screen's centre.
  void showEatWindow(const std::vector<CpgData>& eatCpgDataArr);
  // The hand's result window "gameEndView" at (200, 50), drawn from FightData; refused while one is open.
  void showGameEnd();
  // A problem report with the screen picture, enlarged 1.5 times and centred.
  void showAdmitBug(std::shared_ptr<platform::BitmapData> btp);

 private:
  // The alerts ShowWindow opened, oldest first; closed ones are dropped on the next alert.
  std::deque<std::weak_ptr<AlertView>> alerts_;
};

}  // namespace app
