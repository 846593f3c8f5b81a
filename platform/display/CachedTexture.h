#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace platform {

class RenderContext;
struct RendererLife;

// The textures of one picture, one per renderer that drew it (the screen, an offscreen image), rebuilt when the
// picture's version changes. A texture whose renderer was destroyed is forgotten, never freed twice.
class CachedTexture {
 public:
  CachedTexture() = default;
  CachedTexture(const CachedTexture&) = delete;
  CachedTexture& operator=(const CachedTexture&) = delete;
  ~CachedTexture();

  // The texture for ctx's renderer at `version`; `make` builds a new one when there is none or it is older.
  SDL_Texture* get(RenderContext& ctx, std::uint64_t version, const std::function<SDL_Texture*()>& make);
  void reset();

 private:
  struct Slot {
    std::weak_ptr<RendererLife> life;
    SDL_Texture* texture;
    std::uint64_t version;
  };
  std::vector<Slot> slots_;
};

}  // namespace platform
