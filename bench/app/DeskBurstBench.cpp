// Created desks in a burst (run by hand): 10,000 desk messages (2/12) through the main view's queue into the
// hall of a room of created tables, in ascending, descending and scattered table ids, and 10,000 removals
// (2/14), each against the cost of building the hall's list of 10,000 desks once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/View.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/VirtualList.h"
#include "bench/app/ModuleArt.h"
#include "bench/support/Iterations.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/RoomPackets.h"

namespace {

constexpr int DESKS = 10000;
constexpr int ROOM_ID = 7;

// Unscoped, so the values convert to the benchmark's integer arguments and come back through
// state.range(0).
enum Order { ASCENDING, DESCENDING, SCATTERED };

std::vector<int> tableIds(int order) {
  std::vector<int> ids;
  for (int i = 1; i <= DESKS; ++i) {
    // Descending turns i = 1 into 10000 and i = 10000 into 1, so both directions hold the same ids
    // once.
    ids.push_back(order == DESCENDING ? DESKS + 1 - i : i);
  }
  if (order == SCATTERED) {
    // The fixed seed repeats the same shuffle on each call, so the scattered benchmarks share one
    // sequence.
    std::shuffle(ids.begin(), ids.end(), std::minstd_rand(7));
  }
  return ids;
}

std::vector<std::shared_ptr<app::SocketData>> created(const std::vector<int>& ids) {
  std::vector<std::shared_ptr<app::SocketData>> packets;
  for (int id : ids) {
    // Id 7 is sent with 1007 beside it, and the last argument is true for every tenth id, 1,000 of
    // the 10,000.
    packets.push_back(
        testsupport::message(2, 12, 0, testsupport::desk(ROOM_ID, 1000 + id, id, "desk", {}, id % 10 == 0)));
  }
  return packets;
}

// A room of created tables with the module's main view built over it.
struct Room {
  // The member order matters: loop is built on clock, and view, declared last, is released before
  // the scope and loop it was created with.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();
  std::shared_ptr<app::View> view;

  Room() {
    if (auto package = appbench::hallArt()) {
      space.add(package);
    }
    // The lambda reads this Room's space, so the symbol source may be used only while the Room
    // lives.
    app::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    room->_roomId = ROOM_ID;
    room->_roomType = app::PublicStaticData::ROOM_TYPE_VIP;
    room->_deskCount = 120;
    app::ConstData::instance()->_roomInfo = room;
    auto own = std::make_shared<app::UserInfo>();
    own->_chrId = 80358;
    app::MineData::instance()->_userInfo = own;
  }
  void show() {
    // Kept out of the constructor so that BuildTheListOnce can fill the room first and time this
    // step alone.
    view = app::View::create(scope, &loop);
    view->showList();
  }
  ~Room() {
    // The view is disposed while the singletons still exist; it is null if show never ran.
    if (view) {
      view->dispose();
    }
    testsupport::dropSingletons();
  }
};

// Keeps a burst that was not fully handled from passing as a fast one. The loop is not advanced
// between the last packet and this count, so the desks must be listed without a further tick. On
// false the caller leaves its benchmark loop.
bool listsAll(benchmark::State& state, const Room& room, std::size_t tables) {
  if (room.view->hallView()->tableView()->list()->itemCount() == tables) {
    return true;
  }
  state.SkipWithError("the hall does not list the desks it was sent");
  return false;
}

// Arg: the order of the table ids.
void CreatedDeskBurst(benchmark::State& state) {
  const auto packets = created(tableIds(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // Each iteration needs a fresh Room. The timer runs only while packets are handled; the inner
    // block ends before timing resumes, so tearing the Room down is not counted.
    state.PauseTiming();
    {
      Room room;
      room.show();
      state.ResumeTiming();
      for (const auto& packet : packets) {
        room.view->handleGetData(packet);
      }
      state.PauseTiming();
      if (!listsAll(state, room, DESKS)) {
        break;
      }
    }
    state.ResumeTiming();
  }
  // Three iterations would count 30,000 desks, which the rate flag divides by the measured time.
  state.counters["desks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * DESKS, benchmark::Counter::kIsRate);
}
BENCHMARK(CreatedDeskBurst)
    ->Arg(ASCENDING)
    ->Arg(DESCENDING)
    ->Arg(SCATTERED)
    ->Iterations(bench::fixedIterations(3))
    ->Unit(benchmark::kMillisecond);

void RemovedDeskBurst(benchmark::State& state) {
  const auto ids = tableIds(SCATTERED);
  std::vector<std::shared_ptr<app::SocketData>> removals;
  for (int id : ids) {
    removals.push_back(testsupport::message(2, 14, 0, testsupport::Payload().dword(ROOM_ID).dword(id).bytes()));
  }
  // Creations and removals use one id sequence, so desks go in the order they came; filling the
  // hall is untimed.
  const auto creations = created(ids);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Room room;
      room.show();
      for (const auto& packet : creations) {
        room.view->handleGetData(packet);
      }
      state.ResumeTiming();
      for (const auto& packet : removals) {
        room.view->handleGetData(packet);
      }
      state.PauseTiming();
      if (!listsAll(state, room, 0)) {
        break;
      }
    }
    state.ResumeTiming();
  }
}
BENCHMARK(RemovedDeskBurst)->Iterations(bench::fixedIterations(3))->Unit(benchmark::kMillisecond);

// The baseline: the room holds the 10,000 desks already and the hall builds its list of them once.
void BuildTheListOnce(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Room room;
      for (int id : tableIds(SCATTERED)) {
        auto desk = std::make_shared<app::CreateRoomData>();
        desk->iRoomID = ROOM_ID;
        desk->iTableID = id;
        desk->szTableName = "desk";
        // The desks go straight into the room's data before a view exists, so no packet handling
        // enters the baseline.
        room.room->addUserDesk(desk);
      }
      state.ResumeTiming();
      // The timed step creates the whole main view as well as the list.
      room.show();
      state.PauseTiming();
      if (!listsAll(state, room, DESKS)) {
        break;
      }
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BuildTheListOnce)->Iterations(bench::fixedIterations(3))->Unit(benchmark::kMillisecond);

}  // namespace
