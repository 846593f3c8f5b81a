#include "platform/display/CachedTexture.h"

#include <SDL.h>

#include "platform/display/RenderContext.h"

namespace platform {

CachedTexture::~CachedTexture() { reset(); }

void CachedTexture::reset() {
  for (auto& s : slots_)
    if (!s.life.expired() && s.texture) SDL_DestroyTexture(s.texture);
  slots_.clear();
}

SDL_Texture* CachedTexture::get(RenderContext& ctx, std::uint64_t version, const std::function<SDL_Texture*()>& make) {
  std::erase_if(slots_, [](const Slot& s) { return s.life.expired(); });
  for (auto& s : slots_) {
    if (s.life.lock() != ctx.life()) continue;
    if (s.version == version) return s.texture;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = make();
    s.version = version;
    return s.texture;
  }
  SDL_Texture* t = make();
  slots_.push_back({ctx.life(), t, version});
  return t;
}

}  // namespace platform
