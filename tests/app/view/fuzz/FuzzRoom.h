#pragma once

// A room for the fuzz targets: the module's main view over a room whose records are seeded (the own player
// and two others at one table), on a manual clock, with the built art. Made afresh for every input; the art
// is read once.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/control/fight/FightVideoControl.h"
#include "app/model/RoomInfo.h"
#include "app/model/single/LibData.h"
#include "app/model/wire/SocketData.h"
#include "app/view/View.h"
#include "app/view/fight/FightView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/RoomPackets.h"
#include "tests/app/view/RoomSeed.h"

namespace testsupport {

inline platform::SymbolSpace& art() {
  // Read once for the whole run; kept to the end.
  static testsupport::FakeArt* made = new testsupport::FakeArt;
  return made->space;
}

// A play controller that goes busy for a while on odd game sub commands, as the deal and the animations do,
// so that messages wait in the queue and run when the phase ends.
class BusyControl : public app::FightVideoControl {
 public:
  BusyControl(const std::shared_ptr<app::FightView>& view, platform::Loop& loop, platform::Scope& scope)
      : FightVideoControl(view), loop_(loop), scope_(scope) {}

  void playServerData(const app::SocketData& data, const app::GameMessage& message) override {
    FightVideoControl::playServerData(data, message);
    if ((data.subCommand & 1) != 0 && !isBusying()) {
      isBusying(true);
      scope_.callLater(loop_, 1 + (data.remain & 0x3FF), [this] { handleSaveAct(); });
    }
  }

 private:
  platform::Loop& loop_;
  platform::Scope& scope_;
};

struct FuzzRoom {
  static constexpr int OWN = 80358;
  static constexpr int TABLE = 3;

  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();
  std::shared_ptr<app::View> view;

  // Room type 0 to 2 and whether it is a gold room come from the input's first byte.
  explicit FuzzRoom(std::uint8_t options) {
    platform::SymbolSpace& space = art();
    app::LibData::instance()->setSymbolSource([&space](const std::string& name) { return space.make(name); });
    // Few tables: every input builds the hall again.
    seedRoom(room, {.roomType = options % 3, .goldRoom = (options & 4) != 0, .deskCount = 5, .ownId = OWN});
    view = app::View::create(scope, &loop);
    view->showList();
    view->fightView()->setFightVideoControl(std::make_shared<BusyControl>(view->fightView(), loop, scope));
    // The players exist before the fuzzed messages come.
    using testsupport::playerRecord;
    receive(2, 2, 0, playerRecord({.id = 1001, .nick = "乙", .desk = TABLE, .chair = 0, .status = 2, .gold = 500}));
    receive(2, 2, 0, playerRecord({.id = 1002, .nick = "丙", .desk = TABLE, .chair = 2, .status = 1}));
    receive(2, 2, 1, playerRecord({.id = OWN, .nick = "我", .desk = TABLE, .chair = 1, .status = 1, .gold = 9720}));
    if ((options & 8) != 0) {
      receive(3, 1, 0, {});
    }
  }
  ~FuzzRoom() {
    if (view) {
      view->dispose();
    }
    scope.dispose();
    testsupport::dropSingletons();
  }

  bool gone() const { return !view || view->isDisposed(); }
  void receive(int main, int sub, int remain, std::vector<std::uint8_t> payload) {
    if (!gone()) {
      view->handleGetData(testsupport::message(main, sub, remain, std::move(payload)));
    }
  }
};

}  // namespace testsupport
