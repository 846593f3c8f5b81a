#pragma once

#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace app {

// A button drawn by a four-frame art symbol: 1 normal, 2 pointer over, 3 pressed, 4 disabled.
class BaseVectorButton : public ScopedView {
 public:
  static std::shared_ptr<BaseVectorButton> create(platform::Scope& owner, const std::string& linkName);
  BaseVectorButton(platform::Scope& owner, std::string linkName);

  // "mouseOver" shows frame 2, "mouseOut" 1, "mouseDown" 3, "mouseUp" 2; any other type changes nothing.
  void setMouseStatus(const std::string& type);
  void enabled(bool isEnable);
  bool isSelect = false;

  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }
  const std::string& linkName() const { return linkName_; }
  void dispose() override;

 private:
  void init();
  void startListening();
  void showFrame(int frame);

  std::string linkName_;
  std::shared_ptr<platform::DisplayObject> art_;
  // A child of the button's scope, renewed by enabled().
  std::unique_ptr<platform::Scope> listeners_;
};

}  // namespace app
