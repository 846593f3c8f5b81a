#pragma once

#include <memory>

#include "app/view/ScopedView.h"

namespace platform {
class DisplayObject;
}

namespace app {

// The settings buttons of the operation panel, on its art "setBtnGroup" (whose place it takes): the player's
// own problem report (ADMIT_BUG, bubbling) and the switch of music and sound effects. The switch applies to
// sounds started afterwards.
class SetBtnGroup : public ScopedView {
 public:
  static std::shared_ptr<SetBtnGroup> create(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art);
  SetBtnGroup(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art);

  const std::shared_ptr<platform::DisplayObject>& btnBug() const { return btnBug_; }
  const std::shared_ptr<platform::DisplayObject>& btnMusicOpen() const { return btnMusicOpen_; }
  const std::shared_ptr<platform::DisplayObject>& btnMusicClose() const { return btnMusicClose_; }
  // Music and sound effects on or off; the buttons follow.
  void switchMusic(bool isOpen);
  void dispose() override;

 private:
  void init();

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::DisplayObject> btnBug_;
  std::shared_ptr<platform::DisplayObject> btnMusicOpen_;
  std::shared_ptr<platform::DisplayObject> btnMusicClose_;
};

}  // namespace app
