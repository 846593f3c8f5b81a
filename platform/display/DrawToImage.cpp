/*
 * Renders a node into an off-screen surface with a software renderer, then copies the pixels into
 * a BitmapData. The surface must outlive the renderer that draws on it, and the pixels are read
 * only after drawing has been flushed. Failures return an empty picture, never null, after
 * releasing what was already created.
 */
#include "platform/display/DrawToImage.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"

namespace platform {

namespace {

constexpr int kMaxSide = 8192;

// Blending onto a transparent start leaves colours multiplied by their coverage; straight alpha wants them
// divided back.
void unpremultiply(BitmapData& image) {
  auto& px = image.mutablePixels();
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    unsigned a = px[i + 3];
    // At 0 there is no colour to restore, and at 255 dividing would change nothing.
    if (a == 0 || a == 255) continue;
    // Adding a / 2 rounds to nearest: a channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // The cap holds back a channel larger than its alpha, which would overflow the byte.
    for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
  }
  image.changed();
}

}  // namespace

std::shared_ptr<BitmapData> drawToImage(DisplayObject& node, int width, int height, const DrawOptions& options) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    diag("image of " + std::to_string(width) + "x" + std::to_string(height) + " not drawn: size out of range");
    return std::make_shared<BitmapData>(0, 0);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    diag(std::string("image not drawn: ") + SDL_GetError());
    return std::make_shared<BitmapData>(0, 0);
  }
  const std::uint32_t bg = options.background;
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF, bg >> 24));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    diag(std::string("image not drawn: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return std::make_shared<BitmapData>(0, 0);
  }
  {
    auto life = std::make_shared<RendererLife>(renderer);
    RenderContext ctx(life, options.transform, {0, 0, static_cast<double>(width), static_cast<double>(height)});
    ctx.smoothing = options.smoothing;
    node.renderLocal(ctx);
    // SDL may queue drawing commands; this makes sure they have reached the surface.
    SDL_RenderFlush(renderer);
  }  // the life ends before the renderer, so no cache keeps its textures
  SDL_DestroyRenderer(renderer);
  auto image = BitmapData::fromSurface(surface);
  SDL_FreeSurface(surface);
  // Over an opaque background the picture stays opaque, so its colours need no division.
  if ((bg >> 24) != 0xFF) unpremultiply(*image);
  return image;
}

}  // namespace platform
