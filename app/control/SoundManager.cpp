#include "app/control/SoundManager.h"

namespace app {

SoundManager::SoundManager(platform::Scope&) {}

void SoundManager::playSound(const SoundInfo&) {}

void SoundManager::stopAll() {}

void SoundManager::dispose() {
  stopAll();
  GetSingleClassSprite::dispose();
}

}  // namespace app
