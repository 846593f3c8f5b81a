#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Lives exactly as long as one SDL renderer. Textures made for a renderer die with it, so caches hold a weak
// reference to this and never touch a texture whose renderer is gone.
struct RendererLife {
  explicit RendererLife(SDL_Renderer* r);
  SDL_Renderer* renderer;
  bool software;  // SDL's software renderer: scaling and clipping of copies happen on the CPU
};

class CachedTexture;

// One render pass over a tree: the SDL renderer, the current node's local-to-device transform, the
// accumulated opacity and the clip. Nodes draw in their own local coordinates.
class RenderContext {
 public:
  // `base` maps the render root's space to device pixels; `deviceClip` bounds the drawing.
  RenderContext(std::shared_ptr<RendererLife> life, const Transform& base, const Rect& deviceClip);
  // Starts a new pass with the same renderer (a kept context allocates nothing per pass).
  void begin(const Transform& base, const Rect& deviceClip);

  SDL_Renderer* sdl() const { return life_->renderer; }
  const std::shared_ptr<RendererLife>& life() const { return life_; }
  const Transform& transform() const { return top().transform; }
  double alpha() const { return top().alpha; }
  // Device-space clip; empty means nothing below can show.
  const Rect& clip() const { return top().clip; }
  bool clippedAway() const { return top().clip.isEmpty(); }

  // Enter a node: its transform (to its parent's space) and opacity combine with the current state.
  void push(const Transform& local, double alpha);
  // Narrow the clip to a rectangle of the current local space.
  void clipTo(const Rect& local);
  // A device rectangle on whole pixels, the way a clip is applied.
  static Rect snap(const Rect& device);
  void pop();

  void fillRect(const Rect& local, std::uint32_t rgb, double alpha);
  // Draws a whole texture (straight alpha) into a rectangle of the current local space. `cache`, the one the
  // texture came from, lets a software renderer copy it ready scaled; an `opaque` texture drawn at full
  // opacity is copied without blending.
  void drawTexture(SDL_Texture* texture, const Rect& localDest, CachedTexture* cache = nullptr, bool opaque = false);
  // Drawing went to another target for a while: the renderer's clip must be set again.
  void targetChanged() { appliedClip_ = {-1, -1, -1, -1}; }

  // Smooth scaling of textures (linear filtering) rather than nearest pixel.
  bool smoothing = false;
  // Skip subtrees whose last worked-out device area (DisplayObject::drawnRect) lies outside the clip: only for
  // the screen, whose damage tracking keeps those areas.
  bool culling = false;
  std::uint64_t drawCalls = 0;

 private:
  struct State {
    Transform transform;
    double alpha;
    Rect clip;
  };
  const State& top() const { return stack_.back(); }
  void applyClip();

  std::shared_ptr<RendererLife> life_;
  std::vector<State> stack_;
  Rect appliedClip_{-1, -1, -1, -1};
};

}  // namespace platform
