/*
 * Draws the stage into a picture of fixed size and shows that picture, scaled, in a window, or
 * keeps it in memory when headless. Opening picks a GPU texture or a software surface, and
 * whichever of target_ and canvas_ is set decides the path taken later. A render collects the
 * damage, draws the stage once for each damaged rectangle, then copies the picture out. redrawAll_
 * asks for the whole picture to be drawn again, reshowAll_ for the whole output to be copied
 * again, and layoutDue_ for a new mapping before the next drawing.
 */
#include "platform/display/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DamageTracker.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};

enum class RendererChoice { Software, Gpu, NamedGpu };

// A render driver named in SDL_RENDER_DRIVER is the user's choice. Otherwise a GPU renderer is tried only
// where there is a GPU to render with.
RendererChoice rendererChoice() {
  // SDL_GetHint also reads the environment variable, so a hint set in code counts as a choice too.
  // An empty value counts as none.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && *driver)
    return SDL_strcasecmp(driver, "software") == 0 ? RendererChoice::Software : RendererChoice::NamedGpu;
#ifdef __linux__
  // With an error code given, a missing /dev/dri yields an empty range instead of an exception,
  // and the answer is Software. An entry such as renderD128 counts, while card0 alone does not.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return RendererChoice::Gpu;
  return RendererChoice::Software;
#else
  return RendererChoice::Gpu;
#endif
}

// Whether an "accelerated" renderer really draws on the CPU (Mesa's llvmpipe, softpipe, swrast).
bool drawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Each question that cannot be answered returns false, so a renderer is given up only on
  // positive evidence.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // The six-letter prefix matches opengl, opengles and opengles2. Other drivers have no GL string
  // to ask for and count as GPU renderers.
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  // Fetched through SDL, so the program need not link to GL itself. The call relies on the
  // renderer's GL context being current.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// Rectangles of whole pixels that cover `r`.
SDL_Rect covering(const Rect& r) {
  // Edges are rounded outwards and the size is taken from them: x 10.4 with width 5.2 ends at 15.6
  // and becomes 10 with width 6. Rounding the width by itself could lose the last column.
  const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
  return {l, t, static_cast<int>(std::ceil(r.right())) - l, static_cast<int>(std::ceil(r.bottom())) - t};
}

// The window surface's pixels can take the picture's as they are.
bool sameLayout(const SDL_Surface& a, const SDL_Surface& b) {
  // The alpha masks are left out of the comparison, so an ARGB picture still matches a window
  // surface without alpha.
  const SDL_PixelFormat& f = *a.format;
  const SDL_PixelFormat& g = *b.format;
  return f.BytesPerPixel == 4 && g.BytesPerPixel == 4 && f.Rmask == g.Rmask && f.Gmask == g.Gmask && f.Bmask == g.Bmask;
}

}  // namespace

std::unique_ptr<Screen> Screen::open(bool headless, const std::string& title) {
  // Held by the owning pointer from the start, so each early return below runs the destructor,
  // which frees whatever exists by then.
  std::unique_ptr<Screen> s(new Screen());
  if (!headless) {
    s->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s->window_) {
      diag(std::string("the window could not be opened: ") + SDL_GetError());
      return nullptr;
    }
    const RendererChoice choice = rendererChoice();
    if (choice != RendererChoice::Software) s->openGpuRenderer(choice == RendererChoice::NamedGpu);
    s->handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    s->arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  }
  // Reached without a renderer in three cases: headless, software chosen, or a GPU renderer that
  // was refused or failed.
  if (!s->renderer_ && !s->openCanvas()) {
    diag(std::string("the screen could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  // Asked for at opening, while the renderer can still be replaced: nothing holds it until life_
  // and ctx_ are made below.
  if (s->window_ && s->canvas_ && !SDL_GetWindowSurface(s->window_)) {
    // A window system SDL has no surface for in client memory: a GL renderer it is, on the CPU or not.
    diag(std::string("the window has no surface of its own (") + SDL_GetError() + "): drawing through GL");
    SDL_DestroyRenderer(s->renderer_);
    SDL_FreeSurface(s->canvas_);
    s->renderer_ = nullptr;
    s->canvas_ = nullptr;
    // Passing true skips the check for CPU drawing, which could otherwise turn down the one
    // renderer left.
    if (!s->openGpuRenderer(/*named*/ true)) {
      diag(std::string("the screen could not be opened: ") + SDL_GetError());
      return nullptr;
    }
  }
  // Made once the renderer is final, because the fallback above may have destroyed the first one.
  s->life_ = std::make_shared<RendererLife>(s->renderer_);
  s->ctx_ = std::make_unique<RenderContext>(s->life_, Transform{}, kStageRect);
  s->ctx_->culling = true;
  s->shown_.reserve(DamageRegion::kMaxRects);
  s->layout();
  return s;
}

// On failure renderer_ and target_ are null again, which lets open go on to the software canvas.
// On success target_ stays bound as the render target; present and captureOutput unbind it for a
// while and must bind it again.
bool Screen::openGpuRenderer(bool named) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ && !named && drawsOnTheCpu(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) return false;
  target_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Stage::kWidth, Stage::kHeight);
  if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
    diag(std::string("the GPU renderer cannot draw off screen, drawing in software: ") + SDL_GetError());
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  return true;
}

// The hint has to be set before the window's surface is first requested, since SDL reads it when
// creating that surface. If the canvas cannot be made, renderer_ stays null, so the single test at
// the end covers both failures.
bool Screen::openCanvas() {
  // The window's surface in client memory: SDL would otherwise back it with a GL texture.
  if (window_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, Stage::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas_) renderer_ = SDL_CreateSoftwareRenderer(canvas_);
  return renderer_ != nullptr;
}

// The order matters: the context and the life token go while the renderer still exists, the
// texture goes before its renderer, the software renderer before the canvas it draws on, and the
// window last.
Screen::~Screen() {
  if (textInput_) SDL_StopTextInput();
  ctx_.reset();
  life_.reset();  // cached textures learn that their renderer is gone
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (canvas_) SDL_FreeSurface(canvas_);
  if (handCursor_) SDL_FreeCursor(handCursor_);
  if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string Screen::outputName() const {
  if (!window_) return "headless";
  if (canvas_) return "software";
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
  return "gpu";
}

Transform Screen::fit(double w, double h) {
  // The smaller ratio keeps the whole stage visible. An output of 2560 × 1080 gives min(1.33, 1) =
  // 1 and a left margin of (2560 - 1920) / 2 = 320.
  double s = std::min(w / Stage::kWidth, h / Stage::kHeight);
  // Written as a negation so that NaN is caught as well as zero. A scale of 0 could not be
  // inverted by toStage.
  if (!(s > 0)) s = 1;
  return {s, s, (w - Stage::kWidth * s) / 2, 0};
}

void Screen::layout() {
  layoutDue_ = false;
  int w = Stage::kWidth, h = Stage::kHeight;
  if (target_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else if (window_) {
    // Pixels, not window units: on a high-DPI display the two differ, and the window's surface is
    // measured in pixels.
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
  layoutFor(w, h);
}

void Screen::layoutFor(int w, int h) {
  outputWidth_ = w;
  outputHeight_ = h;
  viewport_ = fit(w, h);
  Rect r = viewport_.apply(kStageRect);
  // Both edges are rounded, then subtracted. At 1366 × 768 the scale is 0.7111 and the picture
  // spans 0.33 to 1365.67, which becomes 0 to 1366.
  double l = std::round(r.x), t = std::round(r.y);
  viewportRect_ = {l, t, std::round(r.right()) - l, std::round(r.bottom()) - t};
}

void Screen::invalidate() {
  redrawAll_ = true;
  reshow();
}

// Only flags are set, so a burst of resize events costs one layout, done by the next
// renderIfNeeded.
void Screen::reshow() {
  reshowAll_ = true;
  layoutDue_ = true;
}

bool Screen::renderIfNeeded(Stage& stage) {
  if (!redrawAll_ && !reshowAll_ && !stage.needsRender()) return false;
  if (layoutDue_) layout();
  damage_.clear();
  DamageTracker::collect(stage, Transform{}, kStageRect, redrawAll_, damage_);
  redrawAll_ = false;
  // With reshowAll_ set an empty damage goes on: the loop below draws nothing and the existing
  // picture is presented again.
  if (damage_.empty() && !reshowAll_) {
    stage.clearChanged();  // what changed does not show
    return false;
  }
  for (const Rect& r : damage_.rects()) {
    ctx_->begin(Transform{}, r);
    stage.render(*ctx_);
  }
  stage.clearChanged();
  // SDL may hold drawing commands back in a batch. The software path reads the canvas pixels
  // directly, so they must be finished first.
  SDL_RenderFlush(renderer_);
  present();
  // Cleared after present, which reads the flag and may set it itself on a size change.
  reshowAll_ = false;
  ++presents_;
  return true;
}

void Screen::present() {
  if (!window_) return;
  if (canvas_) {
    presentToWindowSurface();
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  // The black clear fills the margins the picture leaves, and is repeated because the back
  // buffer's content is undefined after a present.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect into = covering(viewportRect_);
  SDL_RenderCopy(renderer_, target_, nullptr, &into);
  SDL_RenderPresent(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
}

void Screen::presentToWindowSurface() {
  // Fetched at each present, since a resize makes an earlier surface pointer invalid.
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out) {
    diag(std::string("the window shows nothing: ") + SDL_GetError());
    return;
  }
  if (out->w != outputWidth_ || out->h != outputHeight_) {
    // Resized since the layout: show everything at the new size.
    layoutFor(out->w, out->h);
    // Takes effect in this same call: the branches below then copy the whole picture. The picture
    // itself needs no new drawing, as its size does not depend on the window.
    reshowAll_ = true;
  }
  if (!sameLayout(*canvas_, *out)) {
    // An unusual window format: SDL converts, less smoothly, the whole picture each time.
    SDL_Rect into = covering(viewportRect_);
    SDL_BlitScaled(canvas_, nullptr, out, &into);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
  shown_.clear();
  if (reshowAll_) {
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    scaler_.copy(*canvas_, *out, viewport_, viewportRect_);
  } else {
    // At 1280 × 720 the scale is 2/3. A change at 30 to 60 grows to 29 to 61, maps to 19.33 to
    // 40.67, and is reported to the window as 19 to 41.
    for (const Rect& r : damage_.rects()) {
      // A smooth copy reads one picture pixel around each output pixel: a changed pixel reaches one more.
      const Rect area = viewport_.apply(Rect{r.x - 1, r.y - 1, r.width + 2, r.height + 2}).intersected(viewportRect_);
      if (area.isEmpty()) continue;
      scaler_.copy(*canvas_, *out, viewport_, area);
      shown_.push_back(covering(area));
    }
  }
  // The surface has to be unlocked before SDL is asked to update the window from it.
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (reshowAll_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!shown_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
  }
}

std::shared_ptr<BitmapData> Screen::capture() {
  // Commands still waiting in SDL's batch would be missing from the canvas read below.
  SDL_RenderFlush(renderer_);
  if (canvas_) return BitmapData::fromSurface(canvas_);
  SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, Stage::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  // Failure gives an image of 0 × 0 rather than null, and captureOutput does the same.
  if (!read) return std::make_shared<BitmapData>(0, 0);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch);
  auto image = BitmapData::fromSurface(read);
  SDL_FreeSurface(read);
  return image;
}

std::shared_ptr<BitmapData> Screen::captureOutput() {
  if (!window_) return capture();
  if (canvas_) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    return out ? BitmapData::fromSurface(out) : std::make_shared<BitmapData>(0, 0);
  }
  // Reading pixels takes them from the bound target, so the picture is unbound to reach the
  // window's own output.
  SDL_SetRenderTarget(renderer_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (read) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch);
  SDL_SetRenderTarget(renderer_, target_);
  // The target was switched without ctx_ taking part, so it is told before it draws again.
  ctx_->targetChanged();
  auto image = read ? BitmapData::fromSurface(read) : std::make_shared<BitmapData>(0, 0);
  if (read) SDL_FreeSurface(read);
  return image;
}

Point Screen::toStage(double windowX, double windowY) const {
  int w = Stage::kWidth, h = Stage::kHeight;
  // Window units here, unlike layout, because pointer positions come in them. In a 1280 × 720
  // window the point 640, 360 divides by 2/3 to 960, 540. Headless, the mapping changes nothing.
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return fit(w, h).applyInverse({windowX, windowY});
}

void Screen::setHandCursor(bool hand) {
  if (hand == hand_ || !window_) return;
  hand_ = hand;
  // A cursor that could not be created is null, and the current one then stays.
  if (SDL_Cursor* c = hand ? handCursor_ : arrowCursor_) SDL_SetCursor(c);
}

void Screen::setTextInput(bool on) {
  // textInput_ mirrors what was last asked of SDL, so repeated calls do nothing and the destructor
  // knows whether to stop it.
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace platform
