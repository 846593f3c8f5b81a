/*
 * Applies room messages to the shared models and then to the views that show them. handle() picks
 * a handler by sub command; handlers that read a payload parse a copy of it, and most add the
 * result to the hall's history before they act. Seat actions run in two stages: seatAction()
 * updates the hall's player record and table list, then tableSeatAction() repeats the change at
 * the shown table. A payload or value that is refused throws PacketParseError, which View::drain()
 * catches and logs, so such checks stand before the changes they protect.
 */
#include "app/view/RoomMessageRouter.h"

#include "app/control/DebugLog.h"
#include "app/control/GetDataControl.h"
#include "app/control/fight/FightVideoControl.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/Protocol.h"
#include "app/model/wire/SocketData.h"
#include "app/model/wire/ValueRange.h"
#include "app/view/View.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/common/RichTextSwitch.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/core/Loop.h"

namespace app {
namespace {

using Static = PublicStaticData;

// Room errors that take the player out of the room.
bool leavesTheRoom(int type) { return type == 1 || type == 2 || type == 5; }

}  // namespace

RoomMessageRouter::RoomMessageRouter(View& view)
    : view_(view),
      constData_(ConstData::instance()),
      hallData_(HallData::instance()),
      mineData_(MineData::instance()),
      fightData_(FightData::instance()) {}

RoomMessageRouter::~RoomMessageRouter() = default;

// Without room info the type reads as ROOM_TYPE_NOR, so callers can compare it without a null test
// of their own.
int RoomMessageRouter::roomType() const {
  return constData_->_roomInfo ? constData_->_roomInfo->_roomType : Static::ROOM_TYPE_NOR;
}

void RoomMessageRouter::handle(const SocketData& data) {
  switch (data.subCommand) {
    case Protocol::IDA_USER_INFO:
      return userInfo(data);
    case Protocol::IDA_USER_ACTION:
      return userAction(data);
    case Protocol::IDA_ROOM_ERROR:
      return roomError(data);
    case Protocol::IDA_LEAVE_ROOM:
      return leaveRoom(data);
    case Protocol::IDA_GAME_START:
      return tableStatus(data, true);
    case Protocol::IDA_GAME_OVER:
      return tableStatus(data, false);
    case Protocol::IDA_RECORD_RESULT:
      return recordResult(data);
    case Protocol::IDA_USER_CREATE_TABLE:
      return createTable(data);
    case Protocol::IDA_USER_MODIFY_TABLE:
      return modifyTable(data);
    case Protocol::MSG_DELETE_TABLE:
      return deleteTable(data);
    case Protocol::ACTION_AUTO_BACK:
      return autoBack();
    case Protocol::IDA_TOO_LONG_TIME:
      return tooLongTime();
    default:
      // 2/1 is never received; talk, media and props (2/9 to 2/11) are not shown.
      return;
  }
}

// Adds one player to the room. A record with remain 1 fills the hall's table list and the
// own-player panel; a record with another value just seats its player in the list.
void RoomMessageRouter::userInfo(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  const auto record = GetDataControl::userInfo(bytes);
  // Checked before the history and the list are touched, so a refused player leaves no trace in
  // either.
  if (hallData_->isFullFor(record->_chrId)) {
    throw PacketParseError("the room lists " + std::to_string(HallData::MAX_ROOM_PLAYERS) +
                           " players already, id=" + std::to_string(record->_chrId));
  }
  hallData_->pushDebugArray(data.subCommand, UserInfoMessage{data.remain, record});
  hallData_->userJoin(record);
  if (data.remain != 1) {
    // The hall may be filled already: a later record's seat counts at once (a listed id keeps its record).
    view_.hallView()->tableView()->seatPlayer(hallData_->getUserInfo(record->_chrId));
    return;
  }
  const auto& hall = view_.hallView();
  hall->tableView()->initData();
  // The hall's own record is looked up again instead of using the parsed one: for an id that was
  // listed already, the two are different objects.
  hall->updateMineUserInfo(hallData_->getUserInfo(record->_chrId));
  if (roomType() == Static::ROOM_TYPE_AUTO) {
    // The own record may not be set yet; the id of the record just received then stands in for it.
    // Asking for a seat waits for remain 1, so it goes out after the table list is filled.
    const auto& own = mineData_->_userInfo;
    raise(view_, Events::SEND_DATA_TO_SERVER,
          seatActionRequest(own ? own->_chrId : record->_chrId, Static::ACTION_AUTO_SITDOWN, 0, 0));
  }
}

void RoomMessageRouter::userAction(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  const UserActionMessage action = GetDataControl::userAction(bytes);
  // Sitting down, getting ready and being removed name a chair; the others may report none.
  if (action.actionType == Static::ACTION_SIT_DOWN || action.actionType == Static::ACTION_READY ||
      action.actionType == Static::ACTION_TICK) {
    // Called for its exception alone, the result is not used. Chair 3 throws here, before the
    // history and the seats change, while a stand-up that reports -1 does not come through this
    // check.
    ValueRange::chair(action._btPlayOrd);
  }
  hallData_->pushDebugArray(data.subCommand, action);
  seatAction(action);
}

// Brings the player's hall record and the table list in line with a seat action, then passes it on
// to the shown table. An action for an id the hall does not list is dropped, though userAction()
// has already put it in the history.
void RoomMessageRouter::seatAction(const UserActionMessage& action) {
  const auto& table = view_.hallView()->tableView();
  // A removal names its player by desk and chair, not by userId, so it is settled before the
  // lookup by id. If kickUser() returns nobody, the shown table is left alone too.
  if (action.actionType == Static::ACTION_TICK) {
    if (const auto kicked = table->kickUser(action.desk, action._btPlayOrd)) {
      tableSeatAction(action, kicked);
    }
    return;
  }
  const auto player = hallData_->getUserInfo(action.userId);
  if (!player) {
    return;
  }
  // The old place is kept because the record takes the message's desk and chair next, and a
  // stand-up has to clear the chair the player had before.
  const int previousDesk = player->_desk;
  const int previousChair = player->_btPlayOrd;
  player->_desk = action.desk;
  player->_btPlayOrd = action._btPlayOrd;
  switch (action.actionType) {
    case Static::ACTION_SIT_DOWN:
      player->_statue = Static::USER_STATE_SIT;
      table->userSitDown(player);
      break;
    case Static::ACTION_STAND_UP:
      // In a room of this type standing up means leaving the game, so QUIT_GAME replaces the list
      // and table updates that follow.
      if (roomType() == Static::ROOM_TYPE_AUTO) {
        raise(view_, Events::QUIT_GAME);
        return;
      }
      // The state is tested before it is reset below: a player who was watching leaves the chairs
      // in the table list as they are.
      if (player->_statue != Static::USER_STATE_WATCH) {
        table->userStandUp(previousDesk, previousChair);
      }
      player->_statue = Static::USER_STATE_NONE;
      break;
    case Static::ACTION_WATCH:
      player->_statue = Static::USER_STATE_WATCH;
      break;
    case Static::ACTION_READY:
      player->_statue = Static::USER_STATE_READY;
      // While a hand is played at the desk, the state becomes ready but the chair is not marked.
      if (!table->isTablePlay(action.desk)) {
        table->setChairStatus(true, action.desk, action._btPlayOrd);
      }
      break;
    case Static::ACTION_NET_CUT:
      player->_statue = Static::USER_STATE_CUT;
      break;
    case Static::ACTION_RE_ENTER:
      player->_statue = Static::USER_STATE_PLAY;
      break;
    default:
      break;
  }
  tableSeatAction(action, player);
}

// Repeats a seat action at the shown table. It counts only if the table is visible, its bottom
// player is known and the player's desk is the bottom player's. After seatAction() that desk is
// the one from the message, so a player who moves from desk 4 to desk 7 is handled by the table
// showing desk 7.
void RoomMessageRouter::tableSeatAction(const UserActionMessage& action, const std::shared_ptr<UserInfo>& player) {
  const auto& down = fightData_->_downUserInfo;
  if (!view_.isTableShown() || !down || player->_desk != down->_desk) {
    return;
  }
  const auto& fight = view_.fightView();
  // The table works on a copy, so later changes to the hall's record reach it through explicit
  // calls, as recordResult() does with updateUser().
  const auto copy = PublicFunction::cloneUserInfo(*player);
  const auto& own = mineData_->_userInfo;
  const bool isOwn = own && own->_chrId == player->_chrId;
  switch (action.actionType) {
    case Static::ACTION_SIT_DOWN:
      fight->userJoinRoom(copy);
      // The join may give the player no seat, so the seat is looked up and tested before its
      // countdown starts.
      if (const auto seat = fight->getPlayerFromId(copy->_chrId)) {
        seat->countTime(true, 15);
      }
      break;
    case Static::ACTION_STAND_UP:
      fight->userLeaveRoom(action.userId);
      if (isOwn && roomType() != Static::ROOM_TYPE_AUTO) {
        view_.quitFightView();
      }
      break;
    case Static::ACTION_TICK:
      // The id comes from the player kickUser() found, since the message identifies a removed
      // player by place. The player leaves the seat first; if it is the own player, the whole
      // table is then closed.
      fight->userLeaveRoom(player->_chrId);
      if (isOwn) {
        view_.quitFightView();
      }
      break;
    case Static::ACTION_READY:
      if (!view_.hallView()->tableView()->isTablePlay(action.desk)) {
        fight->userReady(action._btPlayOrd);
      }
      break;
    case Static::ACTION_NET_CUT:
      fight->fightVideoControl()->handleNetStatus(action.userId, true);
      break;
    case Static::ACTION_RE_ENTER:
      fight->fightVideoControl()->handleNetStatus(action.userId, false);
      break;
    default:
      break;
  }
}

// Shows the error text and, for types 1, 2 and 5, leaves the room after LEAVE_DELAY_MS, which
// gives time to read it. Two type 1 errors within that second open two windows but schedule one
// leave.
void RoomMessageRouter::roomError(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  RoomErrorMessage error = GetDataControl::roomError(bytes);
  hallData_->pushDebugArray(data.subCommand, error);
  raise(view_, Events::REQUEST_GLOBAL_WINDOW, GlobalWindowData{error.text});
  // The view is tested after the raise because a listener of that event may have disposed it.
  if (view_.isDisposed() || !leavesTheRoom(error.typer) || leaveScheduled_) {
    return;
  }
  platform::Loop* loop = view_.loop();
  if (loop == nullptr) {
    return;
  }
  // One leave per visit, however many such errors come before it; a module that stays in the room after
  // its leave (test mode) leaves again on the next one.
  leaveScheduled_ = true;
  // The timer belongs to the view's scope, so disposing the view cancels it and the captured
  // router is not used afterwards. The flag is cleared before quitHandle(), so an error that
  // arrives during the leave can schedule the next one.
  view_.scope().callLater(*loop, LEAVE_DELAY_MS, [this] {
    leaveScheduled_ = false;
    if (!view_.isDisposed()) {
      view_.hallView()->quitHandle();
    }
  });
}

void RoomMessageRouter::leaveRoom(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  const int userId = bytes.readI32();
  hallData_->pushDebugArray(data.subCommand, PlayerIdMessage{userId});
  DebugLog::debug("获取到有用户离开房间:userId=" + std::to_string(userId));
  hallData_->userLeave(userId);
}

// Starts or ends play at a table whose index comes in remain; no payload is read. A start moves
// sitting and ready players to playing, an end moves playing ones back to sitting. Other states
// stay: a player marked as cut off keeps that mark through both, until a re-enter action sets
// playing.
void RoomMessageRouter::tableStatus(const SocketData& data, bool isPlay) {
  const int table = data.remain;
  hallData_->pushDebugArray(data.subCommand, TableIndexMessage{table});
  for (const auto& player : hallData_->_userListArr) {
    if (player->_desk != table) {
      continue;
    }
    if (isPlay && (player->_statue == Static::USER_STATE_SIT || player->_statue == Static::USER_STATE_READY)) {
      player->_statue = Static::USER_STATE_PLAY;
    } else if (!isPlay && player->_statue == Static::USER_STATE_PLAY) {
      player->_statue = Static::USER_STATE_SIT;
    }
  }
  const auto& list = view_.hallView()->tableView();
  list->setTableStatus(table, isPlay);
  if (isPlay) {
    // -1 stands where a chair number would, so this call names no single chair.
    list->setChairStatus(false, table, -1);
  }
}

// Books the result of a hand on the player's hall record, then carries it to the own record, the
// hall panel and the shown table. A result for an unlisted player goes into the history and no
// further.
void RoomMessageRouter::recordResult(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  const UserUpdateMessage update = GetDataControl::userUpdate(bytes);
  hallData_->pushDebugArray(data.subCommand, update);
  const auto player = hallData_->getUserInfo(update.userId);
  if (!player) {
    return;
  }
  // Server values: a sum that would leave int stays at its end.
  if (constData_->_roomInfo && constData_->_roomInfo->_isGoldRoom) {
    // For example, 2147483000 + 1000 is added in 64 bits and held at 2147483647.
    player->gold(ValueRange::saturatedSum(player->curGold(), update.addPoint));
  } else {
    player->score(ValueRange::saturatedSum(player->curScore(), update.addPoint));
  }
  // The first flag that is set decides, in the order win, loss, draw, flee, so one message raises
  // at most one counter. With none set, the points still count.
  int* count = update.isWin    ? &player->_winCount
               : update.isLost ? &player->_lostCount
               : update.isDraw ? &player->_dogFall
               : update.isFlee ? &player->_escCount
                               : nullptr;
  if (count != nullptr) {
    *count = ValueRange::saturatedSum(*count, 1);
  }
  const auto& own = mineData_->_userInfo;
  // The own record may be a separate object from the hall's, so the new totals are copied over and
  // not added a second time.
  if (own && own->_chrId == player->_chrId) {
    own->gold(player->curGold());
    own->score(player->curScore());
    view_.hallView()->updateMineUserInfo(player);
    view_.updateUserInfo(*own);
    // updateUserInfo() raises an event, and a listener may dispose the view; the table must not be
    // touched after that.
    if (view_.isDisposed()) {
      return;
    }
  }
  if (view_.isTableShown()) {
    view_.fightView()->updateUser(*player);
  }
}

void RoomMessageRouter::createTable(const SocketData& data) {
  DebugLog::debug("用户创建vip房间");
  ByteBuffer bytes = data.ByteArr;
  const auto desk = GetDataControl::getCreatedDeskData(bytes);
  const auto& room = constData_->_roomInfo;
  // A refusal matters in a VIP room, where the throw keeps the hall from showing a desk the room
  // does not list. In other rooms, or without room info, the desk goes to the hall view whatever
  // addUserDesk() answers.
  if (room && !room->addUserDesk(desk) && room->_roomType == Static::ROOM_TYPE_VIP) {
    throw PacketParseError("desk refused (its table id is listed, or the room has " +
                           std::to_string(RoomInfo::MAX_DESK_COUNT) +
                           " desks): tableId=" + std::to_string(desk->iTableID));
  }
  view_.hallView()->addVipCreatedDesk(desk);
}

void RoomMessageRouter::modifyTable(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  // Parsed before the room is tested, so a malformed payload is reported even when there is no
  // room to change.
  const auto desk = GetDataControl::getCreatedDeskData(bytes);
  if (!constData_->_roomInfo) {
    return;
  }
  // Null means that the room changed no desk, and the hall view then has nothing to redraw.
  if (const auto changed = constData_->_roomInfo->editUserDesk(*desk)) {
    view_.hallView()->editCreatedDesk(changed);
  }
}

void RoomMessageRouter::deleteTable(const SocketData& data) {
  ByteBuffer bytes = data.ByteArr;
  const int roomId = bytes.readI32();
  const int tableId = bytes.readI32();
  const auto& room = constData_->_roomInfo;
  // Table ids are looked up within the current room, so a deletion meant for another room must
  // stop here or it could remove a desk with the same id.
  if (!room || room->_roomId != roomId) {
    return;
  }
  room->removeUserDesk(tableId);
  view_.hallView()->removeDesk(tableId);
}

// The sub command alone carries the meaning: the table list waits for a join again, and the start
// button is hidden meanwhile.
void RoomMessageRouter::autoBack() {
  view_.hallView()->tableView()->setWaitingForJoin();
  view_.fightView()->operateBtnList()->showStartBtn(false);
}

void RoomMessageRouter::tooLongTime() {
  const auto& own = mineData_->_userInfo;
  // The nickname is the player's own typing: it shows as text.
  view_.windows()->ShowWindow(RichTextSwitch::literal(own ? own->_nikeName : std::string()) +
                              "，您好！您在游戏中已经度过了5个小时，请注意休息！");
}

}  // namespace app
