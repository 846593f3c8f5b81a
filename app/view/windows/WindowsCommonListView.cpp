#include "app/view/windows/WindowsCommonListView.h"

#include "app/view/windows/AlertView.h"
#include "app/view/windows/AskView.h"
#include "app/view/windows/BusyView.h"

namespace app {

WindowsCommonListView::WindowsCommonListView(platform::Scope* owner) : AbstractWindowsListView(owner) {
  setName("windows");
}

void WindowsCommonListView::ShowWindow(const std::string& text) { AddView(AlertView::create(text)); }

void WindowsCommonListView::ShowAsk(const AskRequest& record) {
  const auto ask = AskView::create(record.argOb.text);
  AddView(ask);
  ask->setOb(record);
}

void WindowsCommonListView::ShowBusy(const std::string& text, std::optional<std::vector<int>> codes) {
  AddView(BusyView::create(text, std::move(codes)));
}

}  // namespace app
