#pragma once

#include <memory>
#include <string>

#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace application {

// A tick box on a four-frame art symbol: 1 plain, 2 pointer over (while not ticked), 4 ticked. A press on it
// raises BOX_CHECK (not bubbling); its owner flips isSelect.
class CheckBox : public GetSingleClassSprite {
 public:
  static constexpr const char* BOX_CHECK = "BOX_CHECK";

  static std::shared_ptr<CheckBox> create(const std::string& linkName);
  explicit CheckBox(const std::string& linkName);
  ~CheckBox() override;

  bool isSelect() const { return isSelect_; }
  void setIsSelect(bool ticked);
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }
  void dispose() override;

 private:
  // Adds the art and listens to the pointer: a second step, once the box is owned.
  void listenToPointer();
  void showFrame(int frame);

  std::shared_ptr<platform::DisplayObject> art_;
  platform::Scope scope_;
  bool isSelect_ = false;
};

}  // namespace application
