/*
 * The constructor fetches the six shared model objects that a view works with; it is defined here
 * because instance() needs the full classes, which the header only forward-declares.
 */
#include "app/view/GetSingleClassSprite.h"

#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"

namespace app {

GetSingleClassSprite::GetSingleClassSprite()
    : _lib(LibData::instance()),
      _hallData(HallData::instance()),
      _mineData(MineData::instance()),
      _constData(ConstData::instance()),
      _gameSetData(GameSetData::instance()),
      _fightData(FightData::instance()) {}

GetSingleClassSprite::~GetSingleClassSprite() = default;

}  // namespace app
