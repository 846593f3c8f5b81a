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
//
// For a software renderer it also keeps the picture ready scaled to the few sizes it was last drawn at: the
// renderer then copies it pixel for pixel, so a copy clipped to a damaged part gives exactly the pixels of a
// whole one (SDL's scaling steps depend on the clip), and a still scaled picture costs no scaling per frame.
class CachedTexture {
 public:
  static constexpr std::size_t kScaledSizes = 4;

  CachedTexture() = default;
  CachedTexture(const CachedTexture&) = delete;
  CachedTexture& operator=(const CachedTexture&) = delete;
  ~CachedTexture();

  // The texture for ctx's renderer at `version`; `make` builds a new one when there is none or it is older.
  SDL_Texture* get(RenderContext& ctx, std::uint64_t version, const std::function<SDL_Texture*()>& make);
  // get()'s texture for ctx's renderer scaled to width × height (smoothly or not); null when it cannot be made.
  SDL_Texture* scaled(RenderContext& ctx, SDL_Texture* texture, int width, int height, bool smooth);
  void reset();

 private:
  struct Scaled {
    SDL_Texture* texture;
    int width;
    int height;
    bool smooth;
    std::uint64_t used;
  };
  struct Slot {
    std::weak_ptr<RendererLife> life;
    SDL_Texture* texture;
    std::uint64_t version;
    std::vector<Scaled> scaled;
  };
  static void dropScaled(Slot& slot);

  std::vector<Slot> slots_;
  std::uint64_t uses_ = 0;
};

}  // namespace platform
