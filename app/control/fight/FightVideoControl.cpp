#include "app/control/fight/FightVideoControl.h"

#include "app/event/Events.h"
#include "app/model/game/FightRecords.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerView.h"

namespace app {

FightVideoControl::FightVideoControl(const std::shared_ptr<FightView>& fightView) : fightView_(fightView) {}

FightVideoControl::~FightVideoControl() = default;

void FightVideoControl::handleServerData(const SocketData&) {}

void FightVideoControl::reconnect(const TableSnapshot&) {}

void FightVideoControl::handleNetStatus(int userId, bool isCut) {
  if (const auto view = fightView()) {
    if (const auto seat = view->getPlayerFromId(userId)) {
      seat->showNetCut(isCut);
    }
  }
}

void FightVideoControl::handleSaveAct() {
  _isBusying = false;
  if (const auto view = fightView()) {
    raise(*view, Events::BUSYING_OVER);
  }
}

void FightVideoControl::initialize() { _isBusying = false; }

void FightVideoControl::dispose() {
  fightView_.reset();
  GetSingleClassSprite::dispose();
}

}  // namespace app
