/*
 * Each factory here creates a dialog, offers it to the base list through AddView and then places
 * it or hands it its data. Alerts are also tracked by weak references, so that ShowWindow can skip
 * a repeated text and limit how many are open without keeping closed ones alive.
 */
#include "app/view/windows/WindowsCommonListView.h"

#include "app/view/windows/AlertView.h"
#include "app/view/windows/AskView.h"
#include "app/view/windows/BusyView.h"
#include "app/view/windows/AdmitButView.h"
#include "app/view/windows/EatSelectWindow.h"
#include "app/view/windows/GameEndView.h"
#include "app/model/PublicStaticData.h"
#include "platform/display/BitmapData.h"

namespace app {

std::shared_ptr<WindowsCommonListView> WindowsCommonListView::create(platform::Scope& owner, platform::Loop* loop) {
  auto windows = std::make_shared<WindowsCommonListView>(owner, loop);
  windows->startListening();
  return windows;
}

WindowsCommonListView::WindowsCommonListView(platform::Scope& owner, platform::Loop* loop)
    : AbstractWindowsListView(owner, loop) {
  setName("windows");
}

void WindowsCommonListView::ShowWindow(const std::string& text) {
  // Pruning comes first because the loops below lock entries without a null check. What remains is
  // alive, not disposed and still the window listed under its name.
  std::erase_if(alerts_, [this](const std::weak_ptr<AlertView>& weak) {
    const auto alert = weak.lock();
    return !alert || alert->isDisposed() || GetWindow(alert->Name()) != alert;
  });
  for (const auto& weak : alerts_) {
    if (weak.lock()->alertText() == text) {
      return;
    }
  }
  // With five alerts open, the first is dropped and closed, leaving four, so the new one makes
  // five again. Popping before closing shrinks the queue whatever ClearWindow does.
  while (alerts_.size() >= MAX_OPEN_ALERTS) {
    const auto oldest = alerts_.front().lock();
    alerts_.pop_front();
    ClearWindow(oldest->Name());
  }
  const auto alert = AlertView::create(scope(), text);
  // An alert is also tracked when AddView returns false but the list holds it under its name.
  if (AddView(alert) || GetWindow(alert->Name()) == alert) {
    alerts_.push_back(alert);
  }
}

void WindowsCommonListView::ShowAsk(const AskRequest& record) {
  const auto ask = AskView::create(scope(), record.argOb.text);
  AddView(ask);
  ask->setOb(record);
}

void WindowsCommonListView::ShowBusy(const std::string& text, std::optional<std::vector<int>> codes) {
  AddView(BusyView::create(scope(), loop(), text, std::move(codes)));
}

void WindowsCommonListView::showEatWindow(const std::vector<CpgData>& eatCpgDataArr) {
  const auto window = EatSelectWindow::create(scope(), eatCpgDataArr);
  if (AddView(window)) {
    // Half the space left over goes on each side: a window 200 narrower than the stage gets x =
    // 100.
    window->setPosition((PublicStaticData::STAGE_W - window->width()) / 2,
                        (PublicStaticData::STAGE_H - window->height()) / 2 - 80);
  }
}

void WindowsCommonListView::showGameEnd() {
  const auto window = GameEndView::create(scope(), loop());
  if (AddView(window)) {
    window->setPosition(200, 50);
  }
}

void WindowsCommonListView::showAdmitBug(std::shared_ptr<platform::BitmapData> btp) {
  const auto window = AdmitButView::create(scope(), loop(), std::move(btp));
  AddView(window);
  // Scaling comes before placing, because the centring uses the enlarged size.
  window->setScale(1.5);
  window->setPosition((PublicStaticData::STAGE_W - window->width()) / 2,
                      (PublicStaticData::STAGE_H - window->height()) / 2);
}

}  // namespace app
