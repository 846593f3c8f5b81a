// The hall's table list (run by hand): dragging through a room of 10,000 numbered tables drawn with the
// software renderer at 1920 × 1080 (frames per second, rows made and bound), and what the list costs in
// memory (heap bytes of the hall and its table models, per table).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>

#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Screen.h"
#include "platform/display/Stage.h"
#include "platform/display/VirtualList.h"
#include "bench/app/ModuleArt.h"
#include "tests/app/model/single/DropSingletons.h"

namespace {

constexpr int TABLES = 10000;

struct Room {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

  Room() {
    if (auto package = appbench::hallArt()) {
      space.add(package);
    }
    app::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    auto room = std::make_shared<app::RoomInfo>();
    room->_gameName = "Tolvane";
    room->_roomName = "Tolvane金币房间";
    room->_deskCount = TABLES;
    room->_baseRate = 2;
    app::ConstData::instance()->_roomInfo = room;
    auto own = std::make_shared<app::UserInfo>();
    own->_chrId = 80358;
    app::MineData::instance()->_userInfo = own;
  }
  ~Room() { testsupport::dropSingletons(); }
};

// One iteration: the list moves 37 px (a brisk drag) and the screen is drawn; at the end it starts over.
void ScrollTenThousandTables(benchmark::State& state) {
  Room room;
  if (!appbench::hallArt()) {
    state.SkipWithError("gameCommon.lbx not built: build the art first");
    return;
  }
  auto screen = platform::Screen::open(/*headless*/ true, "bench");
  auto hall = app::HallView::create(room.scope, &room.loop);
  room.stage->addChild(hall);
  const auto& list = hall->tableView()->list();
  screen->renderIfNeeded(*room.stage);
  const auto bindsBefore = list->bindCount();
  double position = 0;
  for (auto _ : state) {
    position += 37;
    if (position > list->maxScrollPosition()) {
      position = 0;
    }
    list->setScrollPosition(position);
    screen->renderIfNeeded(*room.stage);
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rows"] = static_cast<double>(list->rowCount());
  state.counters["binds/frame"] =
      static_cast<double>(list->bindCount() - bindsBefore) / static_cast<double>(state.iterations());
  state.counters["presents"] = static_cast<double>(screen->presents());
  hall->dispose();
}
BENCHMARK(ScrollTenThousandTables)->Unit(benchmark::kMillisecond);

// Heap in use by a hall of that many tables, its rows with their art included (the pictures themselves are
// the package's, shared by every row).
void HallMemory(benchmark::State& state) {
  Room room;
  app::ConstData::instance()->_roomInfo->_deskCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    auto hall = app::HallView::create(room.scope, &room.loop);
    const std::size_t after = mallinfo2().uordblks;
    state.counters["bytes"] = static_cast<double>(after - before);
    state.counters["bytes/table"] = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    state.counters["rows"] = static_cast<double>(hall->tableView()->list()->rowCount());
    hall->dispose();
  }
}
BENCHMARK(HallMemory)->Arg(120)->Arg(TABLES)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
