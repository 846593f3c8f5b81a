#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/event/Events.h"
#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class Loop;
}

namespace app {

struct CpgData;
struct GameEndRecord;

// The result window "gameEndView" of a hand, drawn at once from the hand's result in FightData: after a win
// the rows of gains, the winner's melds, the base 胡息, the fans and the total, the 镏子 pot, with continue
// (ready for the next hand) and rest (stand up); after a drawn hand only the 荒庄 banner, which closes the
// window 3000 ms later. The banner's timer is the window's: closed from outside, the window resets nothing.
class GameEndView : public AbstractWindowsView {
 public:
  static constexpr const char* NAME = "gameEndView";
  static constexpr const char* ART = "kovGameEnd_link";
  static constexpr const char* BANNER = "huangZhuangMc";
  static constexpr const char* GAME_END_CLOSE = Events::GAME_END_CLOSE;
  static constexpr int HUANG_ZHUANG_MS = 3000;
  // The card row of a meld: each card this size once scaled.
  static constexpr double MELD_CARD_SIZE = 28;

  // One shown fan: the row's frame (slot + 1) and its text ("+v" added, "xv" multiplying).
  struct FanRow {
    int frame = 0;
    std::string text;
    bool operator==(const FanRow&) const = default;
  };

  // The loop runs the banner's delay (none without one: the window then stays until closed).
  static std::shared_ptr<GameEndView> create(platform::Scope& owner, platform::Loop* loop);
  GameEndView(platform::Scope& owner, platform::Loop* loop);
  ~GameEndView() override;

  // "+" and the gain above 0, else "-" and its size (a gain of 0 shows "-0").
  static std::string gainText(std::int64_t gain);
  // The fans of a result in slot order, for the hand's room mode.
  static std::vector<FanRow> fanRows(const GameEndRecord& record, int roomMode);
  // The label frame of a meld type; empty where the art's own label stays.
  static std::string meldLabel(int cardType);

  const std::shared_ptr<platform::DisplayObject>& art() const { return gameEndMc_; }
  const std::shared_ptr<platform::DisplayObject>& banner() const { return huangZhuangMc_; }

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;
  void Dispose() override;

 private:
  void draw();
  void drawRows();
  void drawMelds(const std::vector<CpgData>& melds);
  void drawFans(const GameEndRecord& record);
  void showHuangZhuang();
  void onContinue();
  void onRest();
  // GAME_END_CLOSE, then the window closes unless the answer already disposed it.
  void closeWithReady(bool isNeedReady);

  platform::Loop* loop_;
  std::shared_ptr<platform::DisplayObject> gameEndMc_;
  std::shared_ptr<platform::DisplayObject> huangZhuangMc_;
  std::shared_ptr<platform::DisplayObject> restBtn_;
  std::shared_ptr<platform::DisplayObject> continueBtn_;
};

}  // namespace app
