// The card table's frames (run by hand, release build): the module's own table view on the packaged art, drawn
// with SDL's software renderer at 1920 × 1080. It prints, each beside the frame budget of 16.7 ms (60 frames a
// second):
//   - a whole frame of a full table in the middle of a hand (three hands, melds, the panel of the own turn, the
//     turn's countdown and the common one), the median of many;
//   - the deal: three hands dealt one card per 30 ms and sorted, each step (the loop's work and the drawing of
//     what changed) timed: its median and worst, the frames a second the deal shows and those its worst step
//     would allow;
//   - a still table after the deal: frame ticks and redraws in ten seconds (goal 0).
//
//   SDL_VIDEODRIVER=dummy out/build/release/bench/app_full_table_bench
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerView.h"
#include "bench/app/ModuleArt.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/FontLibrary.h"
#include "platform/display/Screen.h"
#include "platform/display/Stage.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/fight/MidHand.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double BUDGET_MS = 1000.0 / 60;

std::shared_ptr<app::UserInfo> player(int id, const char* name, int seat) {
  auto p = std::make_shared<app::UserInfo>();
  p->_chrId = id;
  p->_nikeName = name;
  p->_btPlayOrd = seat;
  p->_desk = 3;
  return p;
}

// The module's table view with three players, on a stage, on a manual clock.
struct Table {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<app::FightView> view;

  bool build() {
    for (const char* name : {"gameCommon", "kovFight"}) {
      auto package = appbench::moduleArt(name);
      if (!package) return false;
      space.add(package);
    }
    app::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    app::MineData::instance()->_userInfo = player(4242, "我", 0);
    app::FightData::instance()->_downUserInfo = player(4242, "我", 0);
    view = app::FightView::create(scope, &loop);
    view->setReportSender([](const app::AutoReport&) {});
    stage->addChild(view);
    view->continueInitialize();
    view->userJoinRoom(player(4242, "我", 0));
    view->userJoinRoom(player(7, "张三", 1));
    view->userJoinRoom(player(8, "李四", 2));
    return true;
  }
  ~Table() {
    if (view) view->dispose();
    testsupport::dropSingletons();
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void row(const char* what, double value, const char* unit, const std::string& beside) {
  std::printf("%-62s %9.2f %-4s %s\n", what, value, unit, beside.c_str());
}

std::string budget() {
  char b[48];
  std::snprintf(b, sizeof b, "budget %.1f ms", BUDGET_MS);
  return b;
}

bool startSdl() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  std::string error;
  if (!platform::FontLibrary::initialize(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

int run() {
  const bool once = std::getenv("VANTOR_BENCH_ONCE") != nullptr;
  const int runs = once ? 5 : 200;
  auto screen = platform::Screen::open(/*headless*/ true, "bench");
  if (!screen) return 1;

  {
    Table table;
    const auto made = Clock::now();
    const bool built = table.build();
    row("table view made with its art (with the hall, at the connection)", msSince(made), "ms", "once a module load");
    const auto shown = Clock::now();
    table.view->continueInitialize();
    screen->renderIfNeeded(*table.stage);
    row("table first shown and drawn (the sit-down answer)", msSince(shown), "ms", "goal < 100 ms");
    if (!built) {
      std::fprintf(stderr, "the table's art is missing: build the art\n");
      return 1;
    }
    testsupport::midHand(*table.view);
    table.loop.advance(1000);
    screen->renderIfNeeded(*table.stage);
    std::vector<double> frames;
    for (int i = 0; i < runs; ++i) {
      const auto start = Clock::now();
      screen->invalidate();
      screen->renderIfNeeded(*table.stage);
      frames.push_back(msSince(start));
    }
    row("whole frame, full table mid-hand (software, 1920x1080)", median(frames), "ms", budget());
  }

  std::vector<double> steps;
  Table table;
  if (!table.build()) return 1;
  screen->invalidate();
  screen->renderIfNeeded(*table.stage);
  const int deals = once ? 1 : 20;
  for (int d = 0; d < deals; ++d) {
    table.view->continueInitialize();
    const auto& seats = table.view->playerContain();
    seats[0]->sendCard({0, 0, 0, 1, 2, 3, 4, 4, 6, 7, 9, 10, 11, 13, 15, 15, 19, 5, 8, 12, 14});
    seats[1]->sendCard(std::vector<int>(20, -1));
    seats[2]->sendCard(std::vector<int>(20, -1));
    // 21 cards at 30 ms, then the sort 200 ms after the last.
    for (int t = 0; t < 21 * 30 + 240; t += 10) {
      const auto start = Clock::now();
      table.loop.advance(10);
      if (screen->renderIfNeeded(*table.stage)) steps.push_back(msSince(start));
    }
  }
  const double step = median(steps);
  const double worst = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
  const double dealSeconds = deals * (21 * 30 + 240) / 1000.0;
  row("deal step: a card shown at each seat, drawn (median)", step, "ms", budget());
  row("deal step, worst (the sort into columns among them)", worst, "ms", budget());
  row("deal: frames drawn a second (one card per 30 ms)", static_cast<double>(steps.size()) / dealSeconds, "fps",
      "the deal's own pace");
  row("deal: frames a second its worst step would allow", worst > 0 ? 1000 / worst : 0, "fps", "goal >= 60");

  const std::uint64_t framesBefore = table.loop.frameCount();
  const std::uint64_t presentsBefore = screen->presents();
  for (int t = 0; t < 10000; t += 10) {
    table.loop.advance(10);
    screen->renderIfNeeded(*table.stage);
  }
  row("still table after the deal: frame ticks a second",
      static_cast<double>(table.loop.frameCount() - framesBefore) / 10, "", "goal 0");
  row("still table after the deal: redraws a second", static_cast<double>(screen->presents() - presentsBefore) / 10, "",
      "goal 0");
  return 0;
}

}  // namespace

int main() {
  if (!startSdl()) return 1;
  const int rc = run();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return rc;
}
