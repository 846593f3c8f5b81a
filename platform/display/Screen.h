#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/RenderContext.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Cursor;

namespace platform {

class Stage;

// Where the stage is shown: a resizable window with SDL's renderer, or, headless, SDL's software renderer
// drawing into a 1920 × 1080 surface. The stage is scaled whole to the output keeping its proportions,
// centred across and aligned to the top; pointer positions are mapped back to stage coordinates.
class Screen {
 public:
  // Needs SDL's video subsystem (SDL_Init(SDL_INIT_VIDEO)). Null, with a diagnostic line, on failure.
  static std::unique_ptr<Screen> open(bool headless, const std::string& title);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  // Draws and presents when the stage changed or the output needs it (resized, exposed); nothing otherwise.
  // Returns whether it presented.
  bool renderIfNeeded(Stage& stage);
  // The window changed size or was uncovered: lay out again and draw at the next chance.
  void invalidate();

  // Window pixel coordinates (as SDL reports pointer positions) → stage coordinates.
  Point toStage(double windowX, double windowY) const;
  // The stage → device pixel mapping for a given output size, scaled whole and aligned to the top.
  static Transform fit(double outputWidth, double outputHeight);

  void setHandCursor(bool hand);
  void setTextInput(bool on);
  std::uint64_t presents() const { return presents_; }

 private:
  Screen() = default;
  void layout();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Cursor* handCursor_ = nullptr;
  SDL_Cursor* arrowCursor_ = nullptr;
  bool hand_ = false;
  bool textInput_ = false;
  std::shared_ptr<RendererLife> life_;
  std::unique_ptr<RenderContext> ctx_;
  Transform viewport_;
  Rect viewportRect_;
  bool invalid_ = true;
  std::uint64_t presents_ = 0;
};

}  // namespace platform
