#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace application {

class ConfigData;
class LibData;
class LoaderManager;
class WebData;

// Base of the lobby's main object, views and controllers: each takes the lobby's four singletons when it is
// made (making those that do not exist yet).
class GetSingleClassSprite : public platform::Sprite {
 public:
  GetSingleClassSprite();
  ~GetSingleClassSprite() override;

 protected:
  std::shared_ptr<LibData> _lib;
  std::shared_ptr<WebData> _webData;
  std::shared_ptr<ConfigData> _configData;
  std::shared_ptr<LoaderManager> _loaderManager;
};

}  // namespace application
