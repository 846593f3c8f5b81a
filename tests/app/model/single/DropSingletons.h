#pragma once

#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"

namespace testsupport {

// Drops the module's six singletons, so the next test (or benchmark) starts with fresh ones.
inline void dropSingletons() {
  app::ConstData::instance()->dispose();
  app::FightData::instance()->dispose();
  app::GameSetData::instance()->dispose();
  app::HallData::instance()->dispose();
  app::LibData::instance()->dispose();
  app::MineData::instance()->dispose();
}

}  // namespace testsupport
