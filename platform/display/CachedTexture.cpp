/*
 * Keeps one slot per renderer, holding a full-size texture and a few scaled copies made from it.
 * get() forgets slots whose renderer is gone, then reuses, rebuilds or adds the one it needs.
 * scaled() finds its slot by the texture get() returned, so get() has to come first. A slot refers
 * to its renderer's life weakly: once that has expired, SDL has freed the textures with the
 * renderer and they must not be destroyed here.
 */
#include "platform/display/CachedTexture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/RenderContext.h"

namespace platform {

namespace {

// Draws `from` whole into a new texture of the given size, as it is (no blending).
SDL_Texture* scaleCopy(RenderContext& ctx, SDL_Texture* from, int width, int height, bool smooth) {
  SDL_Renderer* r = ctx.sdl();
  SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return nullptr;
  // The caller may itself be drawing into a texture, so its target is put back at the end.
  SDL_Texture* target = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, made) != 0) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  // With blending off and full alpha, the source's own alpha is copied through instead of being
  // mixed with the cleared target.
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_SetTextureScaleMode(from, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopy(r, from, nullptr, nullptr);
  SDL_SetRenderTarget(r, target);
  ctx.targetChanged();
  return made;
}

}  // namespace

CachedTexture::~CachedTexture() { reset(); }

void CachedTexture::dropScaled(Slot& slot) {
  if (!slot.life.expired())
    for (const auto& s : slot.scaled) SDL_DestroyTexture(s.texture);
  slot.scaled.clear();
}

void CachedTexture::reset() {
  for (auto& s : slots_) {
    dropScaled(s);
    if (!s.life.expired() && s.texture) SDL_DestroyTexture(s.texture);
  }
  slots_.clear();
}

SDL_Texture* CachedTexture::get(RenderContext& ctx, std::uint64_t version, const std::function<SDL_Texture*()>& make) {
  std::erase_if(slots_, [](const Slot& s) { return s.life.expired(); });
  for (auto& s : slots_) {
    if (s.life.lock() != ctx.life()) continue;
    if (s.version == version) return s.texture;
    // The scaled copies show the old pixels, so they go together with the texture they came from.
    dropScaled(s);
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = make();
    s.version = version;
    return s.texture;
  }
  SDL_Texture* t = make();
  slots_.push_back({ctx.life(), t, version, {}});
  return t;
}

SDL_Texture* CachedTexture::scaled(RenderContext& ctx, SDL_Texture* texture, int width, int height, bool smooth) {
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.texture == texture && s.life.lock() == ctx.life(); });
  // A null texture would match a slot whose make() failed, hence the second test.
  if (slot == slots_.end() || !texture) return nullptr;
  // uses_ serves as a clock: every hit or new copy is stamped with it, so the smallest stamp marks
  // the size unused for longest.
  ++uses_;
  for (auto& s : slot->scaled) {
    if (s.width != width || s.height != height || s.smooth != smooth) continue;
    s.used = uses_;
    return s.texture;
  }
  // Made before room is cleared, so a failure leaves the sizes already kept alone.
  SDL_Texture* made = scaleCopy(ctx, texture, width, height, smooth);
  if (!made) return nullptr;
  if (slot->scaled.size() >= kScaledSizes) {
    // The size drawn longest ago makes room.
    auto oldest = std::min_element(slot->scaled.begin(), slot->scaled.end(),
                                   [](const Scaled& a, const Scaled& b) { return a.used < b.used; });
    SDL_DestroyTexture(oldest->texture);
    slot->scaled.erase(oldest);
  }
  slot->scaled.push_back({made, width, height, smooth, uses_});
  return made;
}

}  // namespace platform
