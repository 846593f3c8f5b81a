#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace app {

class ConstData;
class FightData;
class GameSetData;
class HallData;
class LibData;
class MineData;

// Base of the module's views and controllers: each instance takes the current six singletons when it is made
// (making those that do not exist yet) and keeps them, also after they are disposed.
class GetSingleClassSprite : public platform::Sprite {
 public:
  GetSingleClassSprite();
  ~GetSingleClassSprite() override;

  // Where the hall's table list keeps its background.
  int tableBgX = 246;
  int tableBgY = 188;

 protected:
  std::shared_ptr<LibData> _lib;
  std::shared_ptr<HallData> _hallData;
  std::shared_ptr<MineData> _mineData;
  std::shared_ptr<ConstData> _constData;
  std::shared_ptr<GameSetData> _gameSetData;
  std::shared_ptr<FightData> _fightData;
};

}  // namespace app
