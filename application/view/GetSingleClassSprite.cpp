/*
 * Fetches the lobby's shared singletons while the sprite is built, so derived classes can use them
 * from their own constructors on; the shared pointers keep them alive as long as the sprite.
 */
#include "application/view/GetSingleClassSprite.h"

#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/model/single/LoaderManager.h"
#include "application/model/single/WebData.h"

namespace application {

GetSingleClassSprite::GetSingleClassSprite()
    : _lib(LibData::instance()),
      _webData(WebData::instance()),
      _configData(ConfigData::instance()),
      _loaderManager(LoaderManager::instance()) {}

GetSingleClassSprite::~GetSingleClassSprite() = default;

}  // namespace application
