#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/view/ScopedView.h"
#include "platform/display/Geometry.h"

namespace platform {
class DisplayObjectContainer;
class Loop;
class Timeline;
class Tweener;
}  // namespace platform

namespace app {

// Draws the table's effects into its movie container, each a child under a fixed name: "start" (the start
// banner), "hu" (the 胡 animation), "sendCardBox" (the deck), "haiDiCardContain" (the 海底 grid) and
// "getCardMovie" (a card in flight).
//
// Every effect owns its tweens and timers: onFinishMove, stopAllMovie (every table reset) and dispose cancel
// them with it, so a removed effect raises nothing later. The banner's and a flight's MOVIE_COMPLETE come
// by their own timer when the art is missing, so the play controller is never left waiting.
class McMovieManager : public ScopedView {
 public:
  static constexpr const char* MOVIE_COMPLETE = "MOVIE_COMPLETE";
  static constexpr int HU_MOVIE_MS = 3000;
  static constexpr int START_MOVE_MS = 1000;
  static constexpr int FLIGHT_MS = 300;

  McMovieManager(platform::Scope& owner, std::shared_ptr<platform::DisplayObjectContainer> container,
                 platform::Loop* loop, platform::Tweener* tweener);
  ~McMovieManager() override;

  void startGame();
  void showHuMovie();
  void showSendCardBox();
  // The screen position of the last card taken, or none (nothing to take, no deck).
  std::optional<platform::Point> delCardBox(int delNum = 1);
  void showGetCardMovie(platform::Point startP, platform::Point endP, int chrId, int cardId);
  void showHaiDiCard(std::optional<platform::Point> startP, int cardId);
  void onFinishMove(const std::string& mcName);
  void stopAllMovie();
  void dispose() override;

  const std::shared_ptr<platform::DisplayObjectContainer>& container() const { return container_; }
  // The deck's cards left, or -1 without a deck.
  int cardsLeft() const;

 private:
  // The effect's own scope, made anew when the effect is.
  platform::Scope& effectScope(const std::string& name);
  void dropEffect(const std::string& name);
  void removeEffect(const std::shared_ptr<platform::DisplayObject>& effect);
  void moveTo(const std::string& name, const std::shared_ptr<platform::DisplayObject>& node, platform::Point to, int ms,
              double (*ease)(double), std::function<void()> done);
  std::shared_ptr<platform::Timeline> deck() const;

  std::shared_ptr<platform::DisplayObjectContainer> container_;
  platform::Loop* loop_;
  platform::Tweener* tweener_;
  std::map<std::string, std::unique_ptr<platform::Scope>> effects_;
};

}  // namespace app
