/*
 * Keeps a stack of transform, opacity and device clip while a tree is drawn, and issues the SDL
 * calls for rectangles and textures. Entering a node pushes a state combined with its parent's,
 * drawing reads the top one, and leaving pops it, so pushes and pops must pair up. The clip
 * reaches SDL just before a draw, and only when it differs from the one last set.
 */
#include "platform/display/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/CachedTexture.h"

namespace platform {

namespace {

// Larger scaled copies are left to the renderer rather than kept.
constexpr int kMaxScaledSide = 4096;

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

RendererLife::RendererLife(SDL_Renderer* r) : renderer(r), software(isSoftware(r)) {}

RenderContext::RenderContext(std::shared_ptr<RendererLife> life, const Transform& base, const Rect& deviceClip)
    : life_(std::move(life)) {
  stack_.reserve(32);
  stack_.push_back({base, 1.0, deviceClip});
}

void RenderContext::begin(const Transform& base, const Rect& deviceClip) {
  stack_.clear();
  stack_.push_back({base, 1.0, deviceClip});
  // Forgets the clip last set, so that the first draw of the pass sets its own whatever the
  // renderer holds by then.
  appliedClip_ = {-1, -1, -1, -1};
}

void RenderContext::push(const Transform& local, double alpha) {
  const State& s = top();
  // The new state is complete before push_back() can move the stack's storage, so reading through
  // `s` is sound here.
  stack_.push_back({local.then(s.transform), s.alpha * std::clamp(alpha, 0.0, 1.0), s.clip});
}

Rect RenderContext::snap(const Rect& device) {
  // Whole device pixels, the way SDL applies a clip.
  double l = std::round(device.x), t = std::round(device.y);
  // Rounds the edges, not the size, so rectangles that touch still touch: x 10.4 with width 20.3
  // becomes 10 to 31, width 21.
  return {l, t, std::round(device.right()) - l, std::round(device.bottom()) - t};
}

void RenderContext::clipTo(const Rect& local) {
  // Changes the current node's state only, so the matching pop() brings the wider clip back.
  State& s = stack_.back();
  s.clip = s.clip.intersected(snap(s.transform.apply(local)));
}

void RenderContext::pop() {
  // The base state stays, since top() needs at least one entry.
  if (stack_.size() > 1) stack_.pop_back();
}

void RenderContext::applyClip() {
  const Rect& c = top().clip;
  if (c == appliedClip_) return;
  appliedClip_ = c;
  SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width), static_cast<int>(c.height)};
  SDL_RenderSetClipRect(sdl(), &r);
}

void RenderContext::fillRect(const Rect& local, std::uint32_t rgb, double alpha) {
  if (clippedAway()) return;
  double a = alpha * top().alpha;
  if (a <= 0) return;
  Rect d = transform().apply(local);
  if (d.isEmpty()) return;
  applyClip();
  // Opacity 0.5 inside a node of 0.5 gives 0.25, hence 63.75, rounded to 64.
  const auto alphaByte = static_cast<Uint8>(std::lround(std::min(a, 1.0) * 255));
  SDL_SetRenderDrawBlendMode(sdl(), alphaByte == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl(), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alphaByte);
  SDL_FRect fr{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.width),
               static_cast<float>(d.height)};
  SDL_RenderFillRectF(sdl(), &fr);
  ++drawCalls;
}

void RenderContext::drawTexture(SDL_Texture* texture, const Rect& localDest, CachedTexture* cache, bool opaque) {
  if (!texture || clippedAway()) return;
  double a = top().alpha;
  if (a <= 0) return;
  Rect d = transform().apply(localDest);
  if (d.isEmpty()) return;
  SDL_FRect fr{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.width),
               static_cast<float>(d.height)};
  if (cache && life_->software) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The whole pixels the software renderer makes of the copy's size.
    const int w = static_cast<int>(fr.w), h = static_cast<int>(fr.h);
    if ((w != tw || h != th) && w > 0 && h > 0 && w <= kMaxScaledSide && h <= kMaxScaledSide) {
      // On null the original texture is drawn and the renderer scales it.
      if (SDL_Texture* ready = cache->scaled(*this, texture, w, h, smoothing)) {
        texture = ready;
        // The destination takes exactly the copy's size, so that no second scaling happens: 40.7
        // wide becomes 40.
        fr.w = static_cast<float>(w);
        fr.h = static_cast<float>(h);
      }
    }
  }
  // Comes after the scaled copy is fetched, so a targetChanged() during that call still leads to
  // the right clip for this draw.
  applyClip();
  const auto alphaMod = static_cast<Uint8>(std::lround(std::min(a, 1.0) * 255));
  // Blending an opaque pixel gives the pixel itself.
  SDL_SetTextureBlendMode(texture, opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Blend mode, alpha and scale mode stay with the texture in SDL, so they are set anew for each
  // draw.
  SDL_SetTextureAlphaMod(texture, alphaMod);
  SDL_SetTextureScaleMode(texture, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopyF(sdl(), texture, nullptr, &fr);
  ++drawCalls;
}

}  // namespace platform
