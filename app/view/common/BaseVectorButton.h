#pragma once

#include <memory>
#include <string>

#include "app/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace app {

// A button drawn by a four-frame art symbol: 1 normal, 2 pointer over, 3 pressed, 4 disabled.
class BaseVectorButton : public GetSingleClassSprite {
 public:
  static std::shared_ptr<BaseVectorButton> create(const std::string& linkName);
  explicit BaseVectorButton(std::string linkName);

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
  std::unique_ptr<platform::Scope> listeners_;
  bool buttonDisposed_ = false;
};

}  // namespace app
