/*
 * Runs the hall screen: it shows game 1's rooms, keeps the player panel and the sign-in button up
 * to date, and turns a room click into a request to enter a game. Calls may come before showList
 * has built the art, so the methods test the parts they need, and the wanted state is kept in
 * members or in ConfigData until then. ConfigData owns the list of games; the hall shares its
 * records, so changes made there are seen by the strip.
 */
#include "application/view/game/GameListHall.h"

#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/RoomInfo.h"
#include "app/view/common/ArtParts.h"
#include "application/control/http/Http.h"
#include "application/control/sign/SignControl.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/PublicStaticData.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/game/hall/HallUserInfo.h"
#include "application/view/game/hall/HtouchScroll.h"
#include "application/view/game/hall/RoomListViewCtrl.h"
#include "application/view/game/hall/RoomRender.h"
#include "platform/display/PointerEvent.h"

namespace application {

std::shared_ptr<GameListHall> GameListHall::create(platform::Scope& owner, platform::Loop& loop) {
  return std::make_shared<GameListHall>(owner, loop);
}

GameListHall::GameListHall(platform::Scope& owner, platform::Loop& loop)
    : scope_(owner), loop_(loop), userInfo_(std::make_shared<HallUserInfo>(scope_, loop, *this)) {}

GameListHall::~GameListHall() = default;

void GameListHall::setWindows(WindowsCommonListView& windows) {
  // The first window stack stays: a later call changes nothing.
  if (signControl_) {
    return;
  }
  signControl_ =
      std::make_unique<SignControl>(scope_, windows,
                                    SignControl::Hall{[this] { getSignConfigSess(); },
                                                      [this] { userInfo_->updateUserInfo(_configData->_myUserInfo); }});
}

void GameListHall::showList() {
  // Guards the listeners as well as the art: adding them again on a second call could handle one
  // click twice.
  if (!art_) {
    art_ = _lib->getClass(ART);
    addChild(art_);
    roomList_ = std::make_unique<RoomListViewCtrl>(scope_, app::ArtParts::part(art_, "mcRoomInfo"));
    userInfo_->setArt(app::ArtParts::part(art_, "mcUserinfo"));
    btnQd_ = app::ArtParts::part(art_, "btnQd");
    scope_.listen(btnQd_, platform::PointerEvent::kClick, this, &GameListHall::onSignPress);
    scope_.listen(self(), RoomRender::ENTER_ROOM_CLICK, this, &GameListHall::EnterRoomHandle);
  }
  // getSignConfigSess cannot show a button that is not made yet, so the flag in ConfigData decides
  // here.
  if (btnQd_) btnQd_->setVisible(_configData->signGetSess);
  _configData->_curSelectGameId = SHOWN_GAME_ID;
  // Applies a choice made before the strip existed: after showRoomList(false), a first showList
  // keeps it hidden.
  roomList_->showRoomList(roomListShown_);
  rebuildStrip();
}

void GameListHall::showRoomList(bool show) {
  roomListShown_ = show;
  if (roomList_) roomList_->showRoomList(show);
  if (show) rebuildStrip();
}

void GameListHall::rebuildStrip() {
  // Gives null while game 1's record has not arrived, and shownRooms is then empty.
  shownGame_ = _configData->getGameById(SHOWN_GAME_ID);
  if (roomList_) roomList_->setGameData(shownGame_);
}

void GameListHall::updateCount(const app::RoomInfo& count) {
  const auto game = _configData->getGameById(count._gameId);
  if (!game) {
    return;
  }
  // Runs on after a match, so records that share the room id all take the count. This works
  // without the strip too; the count then waits in the record.
  for (const auto& room : game->_roomInfoArr) {
    if (room->_roomId == count._roomId) {
      room->_onLineCount = count._onLineCount;
    }
  }
  // Compares the record itself, so a count for another game does not redraw the strip.
  if (roomList_ && roomList_->gameData() == game) {
    roomList_->updateRooms();
  }
}

void GameListHall::showUserInfo() {
  userInfo_->updateUserInfo(_configData->_myUserInfo);
  if (signControl_) signControl_->getSignconfig();
}

void GameListHall::loginClickHandle() { app::raise(*this, Events::SHOW_LOGIN); }

void GameListHall::getSignConfigSess() {
  if (btnQd_) btnQd_->setVisible(true);
}

void GameListHall::doSign() {
  if (signControl_) signControl_->doSign();
}

void GameListHall::onSignPress(platform::Event&) { doSign(); }

void GameListHall::EnterRoomHandle(app::HasDataEvent& event) {
  const auto* data = event.dataAs<EnterRoomClickData>();
  // A click that ends a drag of the strip must not enter a room, and neither must one made while a
  // game loads or is hosted.
  if (!data || !data->item || (roomList_ && roomList_->scroller().dragged()) || (enterBlocked && enterBlocked())) {
    return;
  }
  const auto& room = data->item;
  const auto user = _configData->_myUserInfo;
  // With nobody logged in the event still goes up, but nothing is recorded or logged, so
  // _curRoomInfo does not tell which room was clicked.
  if (!user) {
    app::raise(*this, ENTER_ONE_GAME, EnterGameData{GAME_TYPER});
    return;
  }
  // ConfigData is filled in before the event is raised, because the event carries only the kind of
  // game and not the room.
  _configData->_curRoomInfo = room;
  Http::getInstance().sendLoginLog(user->_chrId, 1, room->_roomId);
  _configData->_curSelectGameId = room->_gameId;
  std::string typer = GAME_TYPER;
  // The start id itself still counts as an ordinary game. For a little game the entry is looked up
  // by room id, and _curRoomInfo is emptied again so that it does not pass for an ordinary room.
  if (room->_gameId > PublicStaticData::LITTLE_GAME_ID_START) {
    typer = LITTLE_GAME_TYPER;
    _configData->_curLittleGameData = _configData->getLittleGameById(room->_roomId);
    _configData->_curRoomInfo.reset();
  }
  app::raise(*this, ENTER_ONE_GAME, EnterGameData{typer});
}

const std::vector<std::shared_ptr<app::RoomInfo>>& GameListHall::shownRooms() const {
  // A lasting empty list, so that a reference can be returned even when no game is shown.
  static const std::vector<std::shared_ptr<app::RoomInfo>> none;
  return shownGame_ ? shownGame_->_roomInfoArr : none;
}

const std::shared_ptr<UserInfo>& GameListHall::shownUser() const { return userInfo_->shownUser(); }

void GameListHall::dispose() {
  // The scope ends first, so its listeners are gone before the controls they use. userInfo_ is
  // disposed but not reset, since shownUser and userInfo still read through it.
  scope_.dispose();
  signControl_.reset();
  roomList_.reset();
  userInfo_->dispose();
  GetSingleClassSprite::dispose();
}

}  // namespace application
