#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DamageRegion.h"
#include "platform/display/Geometry.h"
#include "platform/display/RenderContext.h"
#include "platform/display/ScaledCopy.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Rect;

namespace platform {

class BitmapData;
class Stage;

// Where the stage is shown: a resizable window, or, headless, a 1920 × 1080 surface. The stage is drawn into a
// picture of its own size that lasts from frame to frame, and only where something changed (the damage the
// tree reports); each present shows that picture on the output, scaled whole keeping its proportions, centred
// across and aligned to the top. Pointer positions are mapped back to stage coordinates.
//
// The picture is a surface drawn by SDL's software renderer, copied into the window's own surface, unless the
// system has a GPU (or SDL_RENDER_DRIVER names a GPU driver): then it is a target texture of SDL's renderer,
// copied whole at each present. Without a GPU, Mesa's GL runs on the CPU with a thread per core and some
// 90 MB more, and draws no faster.
class Screen {
 public:
  // Needs SDL's video subsystem (SDL_Init(SDL_INIT_VIDEO)). Null, with a diagnostic line, on failure.
  static std::unique_ptr<Screen> open(bool headless, const std::string& title);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  // "headless", "software" (a window fed by SDL's software renderer) or the GPU renderer's name.
  std::string outputName() const;
  // Draws what changed and presents when the stage changed or the output needs it; nothing otherwise.
  // Returns whether it presented.
  bool renderIfNeeded(Stage& stage);
  // Everything is drawn again at the next chance (the renderer lost its textures; benchmarks of whole frames).
  void invalidate();
  // The window changed size or was uncovered: lay out again and show the whole picture at the next chance.
  void reshow();

  // Window pixel coordinates (as SDL reports pointer positions) → stage coordinates.
  Point toStage(double windowX, double windowY) const;
  // The stage → device pixel mapping for a given output size, scaled whole and aligned to the top.
  static Transform fit(double outputWidth, double outputHeight);

  void setHandCursor(bool hand);
  void setTextInput(bool on);
  std::uint64_t presents() const { return presents_; }
  // Stage pixels the last render drew again.
  const DamageRegion& lastDamage() const { return damage_; }
  // The stage's picture as the screen holds it, 1920 × 1080.
  std::shared_ptr<BitmapData> capture();
  // What the window shows, at its size (the picture when headless).
  std::shared_ptr<BitmapData> captureOutput();

 private:
  Screen() = default;
  bool openGpuRenderer(bool named);
  bool openCanvas();
  void layout();
  void layoutFor(int outputWidth, int outputHeight);
  void present();
  void presentToWindowSurface();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // the picture, when SDL's software renderer draws it
  SDL_Texture* target_ = nullptr;  // the picture, when a GPU renderer draws it
  SDL_Cursor* handCursor_ = nullptr;
  SDL_Cursor* arrowCursor_ = nullptr;
  bool hand_ = false;
  bool textInput_ = false;
  std::shared_ptr<RendererLife> life_;
  std::unique_ptr<RenderContext> ctx_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  Transform viewport_;
  Rect viewportRect_;
  bool layoutDue_ = true;
  bool redrawAll_ = true;
  bool reshowAll_ = true;
  DamageRegion damage_;
  ScaledCopy scaler_;
  std::vector<SDL_Rect> shown_;  // window areas updated by a present, kept to allocate nothing per frame
  std::uint64_t presents_ = 0;
};

}  // namespace platform
