#include "app/view/windows/WindowsCommonListView.h"

#include "platform/display/LabelButton.h"

namespace app {

WindowsCommonListView::WindowsCommonListView() { setName("windows"); }

void WindowsCommonListView::ShowWindow(const std::string& text) {
  alerts_.push_back(text);
  auto alert = platform::LabelButton::create(text, 720, 120);
  alert->setName("alertWindow");
  alert->setPosition(600, 480);
  addChild(alert);
}

}  // namespace app
