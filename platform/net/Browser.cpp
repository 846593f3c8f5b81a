#include "platform/net/Browser.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/net/WebAddress.h"

namespace platform {

bool openInBrowser(std::string_view address) {
  if (!isWebAddress(address)) {
    diag("browser: refused to open an address that is not http or https");
    return false;
  }
  // SDL runs xdg-open with the address as its only argument (fork and exec, no shell).
  const std::string url(address);
  if (SDL_OpenURL(url.c_str()) != 0) {
    diag(std::string("browser: could not start the opener: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
