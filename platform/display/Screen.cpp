#include "platform/display/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace platform {

std::unique_ptr<Screen> Screen::open(bool headless, const std::string& title) {
  std::unique_ptr<Screen> s(new Screen());
  if (headless) {
    s->surface_ = SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, Stage::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s->surface_) s->renderer_ = SDL_CreateSoftwareRenderer(s->surface_);
  } else {
    s->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (s->window_) {
      s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!s->renderer_) s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_SOFTWARE);
      s->handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
      s->arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    }
  }
  if (!s->renderer_) {
    diag(std::string("the screen could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  s->life_ = std::make_shared<RendererLife>(s->renderer_);
  s->ctx_ = std::make_unique<RenderContext>(s->life_, Transform{}, Rect{});
  s->layout();
  return s;
}

Screen::~Screen() {
  if (textInput_) SDL_StopTextInput();
  ctx_.reset();
  life_.reset();  // cached textures learn that their renderer is gone
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (handCursor_) SDL_FreeCursor(handCursor_);
  if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
  if (window_) SDL_DestroyWindow(window_);
}

Transform Screen::fit(double w, double h) {
  double s = std::min(w / Stage::kWidth, h / Stage::kHeight);
  if (!(s > 0)) s = 1;
  return {s, s, (w - Stage::kWidth * s) / 2, 0};
}

void Screen::layout() {
  int w = Stage::kWidth, h = Stage::kHeight;
  if (window_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_ = fit(w, h);
  Rect r = viewport_.apply(Rect{0, 0, Stage::kWidth, Stage::kHeight});
  double l = std::round(r.x), t = std::round(r.y);
  viewportRect_ = {l, t, std::round(r.right()) - l, std::round(r.bottom()) - t};
}

void Screen::invalidate() { invalid_ = true; }

bool Screen::renderIfNeeded(Stage& stage) {
  if (!invalid_ && !stage.needsRender()) return false;
  if (invalid_) layout();
  invalid_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  ctx_->begin(viewport_, viewportRect_);
  stage.render(*ctx_);
  SDL_RenderPresent(renderer_);
  ++presents_;
  return true;
}

Point Screen::toStage(double windowX, double windowY) const {
  int w = Stage::kWidth, h = Stage::kHeight;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return fit(w, h).applyInverse({windowX, windowY});
}

void Screen::setHandCursor(bool hand) {
  if (hand == hand_ || !window_) return;
  hand_ = hand;
  if (SDL_Cursor* c = hand ? handCursor_ : arrowCursor_) SDL_SetCursor(c);
}

void Screen::setTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace platform
