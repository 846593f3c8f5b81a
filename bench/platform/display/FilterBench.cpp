// The frame cost of a filtered subtree: redrawing and filtering happen only when it changes; a still
// one is a single cached texture copy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/DropShadowFilter.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace {

using namespace platform;

struct Scene {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, Stage::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::shared_ptr<RendererLife> life = std::make_shared<RendererLife>(renderer);
  RenderContext ctx{life, Transform{}, Rect{0, 0, Stage::kWidth, Stage::kHeight}};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Sprite> overlay = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> box = std::make_shared<Sprite>();

  // The loading overlay's shape: a 400 x 200 panel with a drop shadow.
  Scene() {
    box->graphics().fillRect({0, 0, 400, 200}, 0x334455);
    overlay->addChild(box);
    overlay->setPosition(760, 440);
    setFilters(*overlay, {std::make_shared<DropShadowFilter>(5, 45, 0x000000, 1, 5, 5, 2)});
    stage->addChild(overlay);
    stage->render(ctx);
  }
  ~Scene() {
    life.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void BM_StillFilteredSubtreeFrame(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.ctx.begin(Transform{}, Rect{0, 0, Stage::kWidth, Stage::kHeight});
    s.overlay->renderTree(s.ctx);  // what a frame draws of it
  }
  auto r = std::dynamic_pointer_cast<FilterRendering>(s.overlay->renderOverride());
  state.counters["redraws"] = static_cast<double>(r->redraws());
}
BENCHMARK(BM_StillFilteredSubtreeFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangingFilteredSubtreeFrame(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.box->markChanged();
    s.ctx.begin(Transform{}, Rect{0, 0, Stage::kWidth, Stage::kHeight});
    s.overlay->renderTree(s.ctx);
  }
}
BENCHMARK(BM_ChangingFilteredSubtreeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
