#pragma once

#include "app/view/GetSingleClassSprite.h"

namespace app {

// The table's operation panel. Here the least the message routing needs: the begin button's visibility,
// the claim panel's, and the ready request; the buttons and their art come with the card table.
class FightOperateBtnList : public GetSingleClassSprite {
 public:
  FightOperateBtnList();

  void showStartBtn(bool isShow) { startShown_ = isShow; }
  bool startBtnShown() const { return startShown_; }
  // Sliding the claim panel out also closes the meld-choice dialog.
  void showVulOperate(bool isShow);
  bool vulOperateShown() const { return vulShown_; }
  // Sends the ready request of the bottom player, when that is the own player.
  void startHandle();
  // The table reset: begin button shown, claim panel out.
  void initialize();

 private:
  bool startShown_ = true;
  bool vulShown_ = false;
};

}  // namespace app
