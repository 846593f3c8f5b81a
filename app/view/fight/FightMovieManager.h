#pragma once

#include <memory>

#include "app/view/ScopedView.h"

namespace platform {
class DisplayObjectContainer;
class Loop;
class Tweener;
}  // namespace platform

namespace app {

class McMovieManager;

// The table's effects: puts a movie container into the table's effects layer and makes the McMovieManager
// that draws there. It is not shown itself.
class FightMovieManager : public ScopedView {
 public:
  static constexpr const char* MOVIE_COMPLETE = "MOVIE_COMPLETE";

  FightMovieManager(platform::Scope& owner, const std::shared_ptr<platform::DisplayObjectContainer>& layer,
                    platform::Loop* loop, platform::Tweener* tweener);
  ~FightMovieManager() override;

  const std::shared_ptr<platform::DisplayObjectContainer>& mcMovieContainer() const { return mcMovieContainer_; }
  void mcMovieContainer(std::shared_ptr<platform::DisplayObjectContainer> container);
  const std::shared_ptr<McMovieManager>& mcMovieManger() const { return mcMovieManger_; }
  void initialize();
  // Every table reset.
  void stopAllMovie();
  void dispose() override;

 private:
  std::shared_ptr<platform::DisplayObjectContainer> mcMovieContainer_;
  std::shared_ptr<McMovieManager> mcMovieManger_;
};

}  // namespace app
