#pragma once

#include <memory>

#include "app/view/GetSingleClassSprite.h"

namespace app {

// The module's loading overlay: the loading art, centred with a drop shadow, showing the percent as text and
// as its frame. The art is made on the first update that finds it; until then the overlay stays empty.
class LoadingView : public GetSingleClassSprite {
 public:
  static constexpr const char* ART = "load_link";

  LoadingView();
  // percent from 0 to 100 (anything else is brought into that range).
  void update(double percent);
  int percent() const { return percent_; }
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }
  void dispose() override;

 protected:
  // The loading art, or none while its package has not loaded (a later update looks again).
  virtual std::shared_ptr<platform::DisplayObject> findArt() const;

 private:
  bool makeArt();

  std::shared_ptr<platform::DisplayObject> art_;
  int percent_ = 0;
};

}  // namespace app
