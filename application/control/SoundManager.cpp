/*
 * Reads the switch from ConfigData at each query, so no copy goes stale.
 */
#include "application/control/SoundManager.h"

#include "application/model/single/ConfigData.h"

namespace application {

bool SoundManager::switchedOn(const app::SoundInfo&) const { return ConfigData::instance()->_isOpenSound; }

}  // namespace application
