#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class Loop;
class Tweener;
}  // namespace platform

namespace app {

class CpgbTimeView;
class HasDataEvent;

// The table's operation panel: begin, play, 托管 and exit, the joining mark, the settings group and the claim
// panel that slides in from the right with its 吃/碰/胡/pass buttons and its countdown. Every request it makes
// is for the own player, and only while the own player is the bottom one: a watcher's table shows none of it.
//
// Raises OPERTE_OUT_CARD ("outCard", "eat", "tuoGuan"), OUT_MAX_TIMER, CLOSE_WINDOW "eatSelectWindow",
// ASK_ALERT "forceQuit", SEND_DATA_TO_SERVER and DEBUG_SEND_BUG, all bubbling to the table view.
class FightOperateBtnList : public ScopedView {
 public:
  // The options of a claim prompt, in the order 吃, 碰, 胡.
  using Options = std::array<bool, 3>;

  // art: the panel's symbol, or none (the panel then keeps its states and draws nothing). The tweener
  // slides the claim panel; without one it jumps.
  FightOperateBtnList(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art, platform::Loop* loop,
                      platform::Tweener* tweener);
  ~FightOperateBtnList() override;

  bool _isShowOut = false;

  // Finds the parts, adds the art and the settings group, listens, then initialize.
  void showList();
  // The table reset.
  void initialize();
  void startGame();
  void showBaseOperation();
  void showOutBtn(bool isShow, bool enable = true);
  const std::shared_ptr<platform::DisplayObject>& outBtn() const { return btnOutCard_; }
  // A claim prompt (with options) or a plain show or hide of the claim panel.
  void showVulOperate(bool isShow);
  void showVulOperate(bool isShow, const Options& options);
  void moveVulOperate(bool isShow);
  // The answer of automatic play to a prompt: 胡 when allowed, else pass.
  void autoOperate(const Options& options);
  // Declares ready.
  void startHandle();
  void showStartBtn(bool isShow);
  void tuoGuan();
  void dispose() override;

  // The options of the last prompt, for the repeat when automatic play is switched on.
  const Options& lastOptions() const { return lastOptions_; }
  bool startBtnShown() const;
  bool vulOperateShown() const { return vulShown_; }
  bool tuoGuanBtnShown() const;
  bool outBtnShown() const;
  bool waitingShown() const;
  const std::shared_ptr<platform::DisplayObject>& vulOperateContain() const { return vulOperateContain_; }
  const std::shared_ptr<CpgbTimeView>& vulOperateTimer() const { return vulTimer_; }
  // The claim panel's x when shown.
  double vulShownX() const;
  static constexpr double VUL_HIDDEN_X = 1920;

 private:
  bool ownIsBottom() const;
  bool bottomIsOther() const;
  void onVulClick(platform::Event& e);
  void onVulTimeOut(platform::Event& e);
  void onExit();
  void sendAnswer(int code);
  void standUp();
  static void setButton(const std::shared_ptr<platform::DisplayObject>& button, bool enabled);

  std::shared_ptr<platform::DisplayObject> art_;
  platform::Loop* loop_;
  platform::Tweener* tweener_;
  std::shared_ptr<platform::DisplayObject> btnBegin_;
  std::shared_ptr<platform::DisplayObject> btnOutCard_;
  std::shared_ptr<platform::DisplayObject> btnTuoguan_;
  std::shared_ptr<platform::DisplayObject> btnExit_;
  std::shared_ptr<platform::DisplayObject> mcWaiting_;
  std::shared_ptr<platform::DisplayObject> setBtnGroup_;
  std::shared_ptr<platform::DisplayObject> vulOperateContain_;
  std::array<std::shared_ptr<platform::DisplayObject>, 3> _vulBtnArr;
  std::shared_ptr<platform::DisplayObject> cancelBtn_;
  std::shared_ptr<CpgbTimeView> vulTimer_;
  Options lastOptions_{};
  // The states, kept also without art.
  bool startShown_ = true;
  bool vulShown_ = false;
  bool tuoGuanShown_ = false;
  bool outShown_ = false;
  bool waitingShown_ = false;
};

}  // namespace app
