/*
 * Connects the login server's replies with the lobby's records and screens. create builds the
 * layers, handleSocketData takes in a packet and dispatch hands it to the handler for its sub
 * command, which changes ConfigData's records, the scene or the windows. Game records have to
 * arrive before their rooms, and rooms before their desk settings, because a record whose parent
 * is not found is dropped. Tips can show only after showList has made their control.
 */
#include "application/view/View.h"

#include <string>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "application/control/GetDataControl.h"
#include "application/control/LobbyLog.h"
#include "application/control/http/Http.h"
#include "application/control/socket/Protocol.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/view/common/GlobalTipControl.h"
#include "application/view/common/PublicFunction.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "application/view/loading/LoadingView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "application/view/windows/WindowsControl.h"
#include "platform/display/Sprite.h"

namespace application {

// Building takes two steps because init needs shared_from_this, which works only once a shared_ptr
// owns the view.
std::shared_ptr<View> View::create(platform::Scope& owner, platform::Loop& loop, std::function<void()> exitApp) {
  auto view = std::make_shared<View>(owner, loop);
  view->init(std::move(exitApp));
  return view;
}

View::View(platform::Scope& owner, platform::Loop& loop) : scope_(owner), loop_(loop) {}

View::~View() = default;

void View::init(std::function<void()> exitApp) {
  scene_ = SceneView::create(scope_, loop_);
  // Later children lie above earlier ones, so the order of the addChild calls is the stacking
  // order.
  addChild(scene_);
  loading_ = std::make_shared<LoadingView>();
  loading_->setVisible(false);
  addChild(loading_);
  tipLayer_ = std::make_shared<platform::Sprite>();
  addChild(tipLayer_);
  windows_ = WindowsCommonListView::create(scope_, &loop_, std::move(exitApp));
  addChild(windows_);
  // The hall's sign-in control needs the window stack, so this waits until both exist.
  scene_->gameListHall().setWindows(*windows_);
  const auto self = std::static_pointer_cast<View>(shared_from_this());
  windowsControl_ = std::make_unique<WindowsControl>(scope_, self, windows_);
  scope_.listen(self, Events::SHOW_GLOBAL_TIPS, this, &View::onShowTips);
  // Also catches the SHOW_LOGIN that bubbles up from the hall's login click.
  scope_.listen(self, Events::SHOW_LOGIN, this, &View::onShowLogin);
}

void View::showList() {
  if (!_configData->_myUserInfo) {
    showLogin();
  }
  // Runs even when the login window has just been opened, so the hall is there behind it.
  scene_->showList();
  // Made once and kept over later calls. Its constructor takes the background art, which is why
  // init prepares only the empty layer.
  if (!tipControl_) {
    tipControl_ = std::make_shared<GlobalTipControl>(tipLayer_);
  }
}

void View::showLogin() { windows_->showLogin(); }

void View::showRoomList(bool show) { scene_->showRoomList(show); }

void View::handleLoad(double percent) {
  loading_->update(percent);
  // 99.9 still shows the bar; 100 hides it.
  loading_->setVisible(percent < 100);
}

void View::setInputEnabled(bool on) { setMouseChildren(on); }

void View::handleSocketData(app::SocketData& packet) {
  // Leaves before the busy window is touched: a packet with another main command does not end the
  // wait.
  if (packet.MainCommand != Protocol::IDM_LOGIN) {
    return;
  }
  // Every reply ends the wait, whatever opened the busy window.
  windows_->ClearWindow(BUSY);
  // The busy window has to be closed before this, since a handler may open a new one: a successful
  // registration logs in at once and raises its own. A reply that fails to parse costs only
  // itself, because the handlers parse before they change a record.
  try {
    dispatch(packet);
  } catch (const app::PacketParseError& error) {
    LobbyLog::line("登录服务器消息解析失败，已丢弃: 子命令码=" + std::to_string(packet.subCommand) + "," +
                   error.what());
  }
}

void View::dispatch(app::SocketData& packet) {
  switch (packet.subCommand) {
    case Protocol::IDA_USER_REGISTER:
      registResult(packet);
      return;
    case Protocol::IDA_USER_LOGIN:
      loginResult(packet);
      return;
    case Protocol::IDA_GAME_INFO:
      gameRecord(packet);
      return;
    case Protocol::IDA_ROOM_INFO:
      roomRecord(packet);
      return;
    case Protocol::IDA_UPDATE_LIST:
      setInputEnabled(true);
      scene_->switchGameList();
      return;
    case Protocol::IDA_ONLINE_COUNT:
      scene_->gameListHall().updateCount(*GetDataControl::onLineCount(packet.ByteArr));
      return;
    case Protocol::IDA_DESK_CONFIG:
      deskConfig(packet);
      return;
    default:
      return;
  }
}

void View::registResult(app::SocketData& packet) {
  // An id of 0 or below means the name was refused; the registration window is then not cleared.
  if (GetDataControl::regist(packet.ByteArr).userId <= 0) {
    windows_->ShowWindow(NAME_USED_TEXT);
    return;
  }
  windows_->ClearWindow(REGIST);
  // Logs in with the name and password that ConfigData kept from the registration, so both must
  // still be there when the reply comes.
  PublicFunction::sendLogin(*this, _configData->_registNikeName, _configData->_registPassword);
}

void View::loginResult(app::SocketData& packet) {
  const LoginReply reply = GetDataControl::login(packet.ByteArr);
  // Only 0 logs the player in; 1 to 3 show their own text, and any other code shows nothing.
  switch (reply.loginResult) {
    case 0:
      loggedIn(reply);
      return;
    case 1:
      windows_->ShowWindow(WRONG_ACCOUNT_TEXT);
      return;
    case 2:
      windows_->ShowWindow(WRONG_PASSWORD_TEXT);
      return;
    case 3:
      windows_->ShowWindow(ACCOUNT_IN_USE_TEXT);
      return;
    default:
      return;
  }
}

void View::loggedIn(const LoginReply& reply) {
  windows_->ClearWindow(LOGIN);
  auto user = std::make_shared<UserInfo>();
  user->_chrId = reply.userId;
  user->_nikeName = reply.userName;
  user->_gold = reply.gold;
  user->_isFamale = reply.isFamale;
  user->_level = reply.level;
  user->_nelbChip = reply.nelbChip;
  user->_picType = reply.picType;
  user->_picUrl = reply.picUrl;
  // Must be set before showUserInfo, which reads the player from ConfigData and not from an
  // argument.
  _configData->_myUserInfo = user;
  scene_->gameListHall().showUserInfo();
  Http::getInstance().sendLoginLog(reply.userId);
  app::raise(*this, Events::OPER_WEB, OperWebData{"loginRemeber"});
}

void View::gameRecord(app::SocketData& packet) {
  const GameInfoReply record = GetDataControl::gameInfo(packet.ByteArr);
  auto& games = _configData->_gameConnectArr;
  // The record is parsed before this test so that the line can name the game. With 100 games held,
  // the 101st is dropped.
  if (games.size() >= MAX_GAMES) {
    LobbyLog::line("游戏列表已满，游戏记录已丢弃: gameId=" + std::to_string(record.gameId));
    return;
  }
  auto game = std::make_shared<GameData>();
  game->_gameId = record.gameId;
  game->_gameName = record.gameName;
  game->_gameType = record.gameType;
  game->_gameIconButton = record.gameIconButton;
  game->_gameIcon = record.gameIcon;
  games.push_back(std::move(game));
}

void View::roomRecord(app::SocketData& packet) {
  auto room = GetDataControl::roomInfo(packet.ByteArr);
  if (room->_roomType == -1) {
    return;
  }
  // A room whose game is not yet known is dropped without a line, not kept for later.
  const auto game = _configData->getGameById(room->_gameId);
  if (!game) {
    return;
  }
  if (game->_roomInfoArr.size() >= MAX_ROOMS_PER_GAME) {
    LobbyLog::line("房间列表已满，房间记录已丢弃: roomId=" + std::to_string(room->_roomId));
    return;
  }
  game->_roomInfoArr.push_back(std::move(room));
}

void View::deskConfig(app::SocketData& packet) {
  auto ext = GetDataControl::roomExtInfo(packet.ByteArr);
  for (const auto& game : _configData->_gameConnectArr) {
    if (const auto room = game->findRoom(ext->iRoomID)) {
      // The move empties ext, so the loop has to end here: another round would read iRoomID
      // through a null pointer.
      room->roomExtInfo = std::move(ext);
      return;
    }
  }
}

void View::onShowTips(app::HasDataEvent& event) {
  const auto* tip = event.dataAs<app::TipData>();
  // A tip raised before showList is dropped, as is an event that carries other data.
  if (tip != nullptr && tipControl_) {
    tipControl_->show(tip->text, tip->bgAlpha, tip->target);
  }
}

void View::onShowLogin(app::HasDataEvent&) { showLogin(); }

}  // namespace application
