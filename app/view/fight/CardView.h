#pragma once

#include <memory>
#include <string>

#include "app/view/GetSingleClassSprite.h"

namespace platform {
class Shape;
}

namespace app {

// One card on the table: the art its face code names (a back for -1), its selection, its drop-target marks
// and its mask. It takes the pointer as one object; it starts nothing of its own, so it needs no scope.
class CardView : public GetSingleClassSprite {
 public:
  static std::shared_ptr<CardView> create(int id_t);
  explicit CardView(int id_t);
  ~CardView() override;

  // "d1".."d10" for the big cards, "x1".."x10" for the small ones, "beim" for a back and any unknown id.
  static std::string artName(int id);

  int _id_t;
  int _orgNum;
  int _pointNum;
  // How many cards of this face the hand held when its seat last sorted it.
  int _amount = 0;

  bool isSelect() const { return selected_; }
  // A back keeps its frame; a face shows "select" or "normal".
  void isSelect(bool selected);
  // The drop-target test of a hand card while another is dragged, against the stage's pointer.
  void hitMouse();
  bool isHitLine() const;
  bool isHitBg() const;
  // Back to the plain look: "line" hidden, frame "normal".
  void initialize();
  void enableMask(bool isEnble);
  // Not masked: a card that may be played.
  bool isLight() const;
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

 private:
  void build();
  void showFrame(const char* label);

  bool selected_ = false;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::DisplayObject> bg_;
  std::shared_ptr<platform::DisplayObject> line_;
  std::shared_ptr<platform::Shape> mask_;
};

}  // namespace app
