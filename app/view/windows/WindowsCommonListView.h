#pragma once

#include <string>
#include <vector>

#include "app/view/GetSingleClassSprite.h"

namespace app {

// The module's stack of open windows. Here only the alert a module running alone shows.
class WindowsCommonListView : public GetSingleClassSprite {
 public:
  WindowsCommonListView();
  // An alert window with the text.
  void ShowWindow(const std::string& text);
  const std::vector<std::string>& alerts() const { return alerts_; }

 private:
  std::vector<std::string> alerts_;
};

}  // namespace app
