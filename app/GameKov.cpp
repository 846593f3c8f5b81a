/*
 * Connects the module's controller hub, its view and the optional host. Load, connection and
 * server events come from the hub and go on to the view, while requests, sound, quit and alert
 * events are raised on this object and go to the hub or the host. A session starts in
 * selfLoadComplete() when hosted or in doTest() from the test button, and both fill the shared
 * room and player data before loading begins. Completed loading opens the socket, and a successful
 * connection sends the login and shows the list. Calls into the host can dispose the module, so
 * code that continues after one checks isDisposed() again.
 */
#include "app/GameKov.h"

#include "app/GameKovSettings.h"
#include "app/control/Control.h"
#include "app/control/DebugLog.h"
#include "app/control/LibManager.h"
#include "app/control/SoundManager.h"
#include "app/control/http/Http.h"
#include "app/control/socket/SocketLink.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/SendRequest.h"
#include "app/interfaces/IGameHost.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/Protocol.h"
#include "app/model/wire/SocketData.h"
#include "app/view/View.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/display/LabelButton.h"
#include "platform/display/PointerEvent.h"

namespace app {

std::shared_ptr<GameKov> GameKov::create(platform::Scope& owner, platform::Loop* loop, platform::NetService* net) {
  auto game = std::make_shared<GameKov>(owner, loop, net);
  game->init();
  return game;
}

GameKov::GameKov(platform::Scope& owner, platform::Loop* loop, platform::NetService* net)
    : ScopedView(owner), loop_(loop), net_(net), http_(Http::instance()) {
  setName("GameKov");
  // The web client comes from instance() instead of being built here, so it must be bound to this
  // module's scope and loop. Its base address follows later, in selfLoadComplete().
  http_->bind(scope(), loop_, net_);
}

GameKov::~GameKov() = default;

void GameKov::init() {
  _control = Control::create(scope(), loop_, net_);
  _view = View::create(scope(), loop_);
  addChild(_view);

  const auto control = std::static_pointer_cast<platform::EventDispatcher>(_control);
  listenTo(control, Events::LOAD_PROGRESS, this, &GameKov::onLoadProgress);
  listenTo(control, Events::LOAD_COMPLETE, this, &GameKov::onLoadComplete);
  listenTo(control, Events::LOAD_ERROR, this, &GameKov::onLoadError);
  listenTo(control, Events::CONNECT_STATES, this, &GameKov::onConnectStates);
  listenTo(control, Events::GET_DATA_FROM_SERVER, this, &GameKov::onGetData);
  // The module listens to itself so that its own requests and those of its views take one path:
  // sendLogin() raises SEND_DATA_TO_SERVER here instead of calling the socket directly.
  const auto me = std::static_pointer_cast<platform::EventDispatcher>(self());
  listenTo(me, Events::SEND_DATA_TO_SERVER, this, &GameKov::sendDataHandle);
  listenTo(me, Events::PLAY_VOICE, this, &GameKov::onPlayVoice);
  listenTo(me, Events::CHANGE_VOICE, this, &GameKov::onChangeVoice);
  listenTo(me, Events::QUIT_GAME, this, &GameKov::onQuitGame);
  listenTo(me, Events::REQUEST_GLOBAL_WINDOW, this, &GameKov::onRequestGlobalWindow);
  listenTo(me, Events::UPDATE_USER_INFO, this, &GameKov::onUpdateUserInfo);

  testButton_ = platform::LabelButton::create(TEST_LABEL);
  testButton_->setName(TEST_LABEL);
  addChild(testButton_);
  testListener_ = scope().listen(testButton_, platform::PointerEvent::kClick, [this](platform::Event&) {
    // Retired before the test starts, so the button is already hidden and deaf to clicks while
    // doTest() runs.
    retireTestButton();
    doTest();
  });
}

void GameKov::stopTestButton() {
  // An id of 0 means that no listener is registered. This lets dispose() call the method again
  // after the button has been retired.
  if (testListener_ != 0) {
    testButton_->removeEventListener(testListener_);
    testListener_ = 0;
  }
}

// Once the module has started, the button has done its work: left shown, it would only cover the top-left
// seat's head without doing anything.
void GameKov::retireTestButton() {
  stopTestButton();
  testButton_->setVisible(false);
  testButton_->setMouseEnabled(false);
}

// Takes the host in, despite the name. Whether _parent is set decides later where alerts appear
// and whether quitGame() does anything. A disposed module refuses the host, since dispose() has
// already dropped its reference and nothing would release a new one.
void GameKov::getParent(std::shared_ptr<IGameHost> host) {
  if (isDisposed()) {
    return;
  }
  _parent = std::move(host);
  DebugLog::debug("已经获取到父级容器，即GameList的View");
}

void GameKov::selfLoadComplete(std::shared_ptr<RoomInfo> roomInfo, const HostUserInfo& userInfo,
                               const std::string& banWord, bool isUserAgreeCamera, const std::string& webBaseUrl) {
  // Done ahead of the check, so the button disappears even when the call is turned down because a
  // session is already running.
  retireTestButton();
  if (isDisposed() || started_) {
    return;
  }
  // Not set back anywhere, so one object runs one session: the first of selfLoadComplete() and
  // doTest() wins, and a later call changes neither room nor player.
  started_ = true;
  _constData->_roomInfo = std::move(roomInfo);
  _constData->_banWord = banWord;
  DebugLog::debug(std::string("isUserAgreeCamera=") + (isUserAgreeCamera ? "true" : "false"));
  _fightData->_isUserAgreeCamera = isUserAgreeCamera;
  auto user = std::make_shared<UserInfo>();
  user->_chrId = userInfo._chrId;
  user->_nikeName = userInfo._nikeName;
  user->_isFamale = userInfo._isFamale;
  user->gold(userInfo._gold);
  user->_picType = userInfo._picType;
  user->_picUrl = userInfo._picUrl;
  _mineData->_userInfo = std::move(user);
  // Loading ends in the login, which reads the player's id and the room's port, so both records
  // have to be stored before this call.
  _control->startup();
  http_->init(webBaseUrl);
}

// Starts a session without a host. The room and player are fixed here except for the server
// address and the nickname, which come from the settings; no web address is passed to http_ on
// this path.
void GameKov::doTest() {
  if (isDisposed() || started_) {
    return;
  }
  started_ = true;
  const GameKovSettings& settings = GameKovSettings::current();
  auto room = std::make_shared<RoomInfo>();
  room->_roomId = 1;
  room->_gameId = 1;
  room->_gameType = 1;
  room->_isRuning = false;
  room->_isGoldRoom = true;
  room->_isMatchRoom = false;
  room->_isCanWatch = false;
  room->_gameName = "Tolvane";
  room->_roomName = "Tolvane金币房间";
  room->_version = "1.0.0";
  room->_serverIp = settings.testServer;
  room->_cameraIp = settings.testServer;
  room->_cameraPort = 0;
  room->_serverPort = 10001;
  room->_deskCount = 120;
  room->_chairCount = 3;
  room->_onLineCount = 2;
  room->_maxCount = 410;
  room->_basePoint = 0;
  room->_baseRate = 2;
  room->_powerType = 0;
  room->_taxRate = 0;
  room->_roomType = PublicStaticData::ROOM_TYPE_VIP;
  _constData->_roomInfo = std::move(room);
  _fightData->_isUserAgreeCamera = true;
  auto user = std::make_shared<UserInfo>();
  user->_chrId = 80358;
  user->_nikeName = settings.testNickname;
  user->_isFamale = true;
  user->gold(9720);
  _mineData->_userInfo = std::move(user);
  _control->singleGame();
}

void GameKov::onLoadProgress(HasDataEvent& event) {
  if (isDisposed()) {
    return;
  }
  if (const auto* data = event.dataAs<LoadProgressData>()) {
    _view->handleLoad(data->percent);
  }
}

// The connection is opened only after the art is loaded and decoded, so the list shown on success
// and the server data that follows meet a view that can draw them.
void GameKov::onLoadComplete(HasDataEvent&) {
  if (isDisposed()) {
    return;
  }
  DebugLog::debug("资源加载完毕...");
  _view->decodeTableArt();
  _control->socketLink().Connect();
}

// The module cannot run without its art: the player is told, and a hosted module goes back to the room list.
// Alone it builds nothing of the room it never entered.
void GameKov::onLoadError(HasDataEvent&) {
  if (isDisposed()) {
    return;
  }
  if (_parent) {
    alertAndLeave(LOAD_FAILED_TEXT);
  } else {
    _view->showLoadFailure(LOAD_FAILED_TEXT);
  }
}

void GameKov::onConnectStates(HasDataEvent& event) {
  const auto* state = event.dataAs<ConnectStatesData>();
  if (isDisposed() || state == nullptr) {
    return;
  }
  // The host may dispose the module from any of its callbacks.
  const auto keep = self();
  // Types other than "success" and "error" are ignored.
  if (state->type == "success") {
    sendLogin();
    // The login is raised as an event, and what its listeners do may end the module, after which
    // the view must not be shown.
    if (isDisposed()) {
      return;
    }
    // The module's own list is up before the host hides its room list, so the player is not left
    // without either.
    _view->showList();
    if (_parent) {
      _parent->showRoomList(false);
    }
  } else if (state->type == "error") {
    alertAndLeave(state->reason);
  }
}

// With a host: its alert, its room list, then leave. Alone: the module's own alert over its views.
void GameKov::alertAndLeave(const std::string& text) {
  const auto keep = self();
  if (_parent) {
    // A second reference to the host: if showAlert() or showRoomList() disposes the module,
    // dispose() resets _parent, and without this copy the host could be destroyed inside its own
    // call.
    const auto host = _parent;
    host->showAlert(text);
    if (isDisposed()) {
      return;
    }
    host->showRoomList(true);
    if (isDisposed()) {
      return;
    }
    quitGame();
  } else {
    // showList() comes first, so that the alert opens over the module's views.
    _view->showList();
    _view->windows()->ShowWindow(text);
  }
}

void GameKov::sendLogin() {
  const auto& own = _mineData->_userInfo;
  const auto& room = _constData->_roomInfo;
  // Without a player or a room there is nothing to log in with, and the connection stays open with
  // no login sent.
  if (!own || !room) {
    return;
  }
  DebugLog::debug("使用父亲容器传送过来的账号信息登录:userId=" + std::to_string(own->_chrId) +
                  ",serverIp=" + room->_serverIp);
  SendRequest login;
  login.command = Protocol::IDM_ROOM;
  login.subCommand = Protocol::IDA_ENTER_ROOM;
  // The order of the items is part of the message: the player's id, then the room's server port,
  // not its room id. Test mode therefore sends 80358 and 10001.
  login.sendData = std::vector<SendItem>{SendItem::longValue(own->_chrId), SendItem::longValue(room->_serverPort)};
  raise(*this, Events::SEND_DATA_TO_SERVER, login);
}

void GameKov::onGetData(HasDataEvent& event) {
  if (isDisposed()) {
    return;
  }
  if (const auto* data = event.dataAs<SocketDataEventData>()) {
    _view->handleGetData(data->socketData);
  }
}

// Sends a request, then records it by its main command: game requests in the fight list, room
// requests in the hall's debug list. Other commands are sent without a record, and a request
// without sendData is dropped.
void GameKov::sendDataHandle(HasDataEvent& event) {
  const auto* request = event.dataAs<SendRequest>();
  if (isDisposed() || request == nullptr || !request->sendData) {
    return;
  }
  // Sent before anything else, because a leave request makes the module quit below and the socket
  // may be closed by then.
  _control->socketLink().sendData(*request);
  // A leave request is not recorded. With a host it ends the module; alone it is just sent and the
  // module stays.
  if (request->command == Protocol::IDM_ROOM && request->subCommand == Protocol::IDA_LEAVE_ROOM) {
    if (_parent) {
      quitGame();
    }
    return;
  }
  if (request->command == Protocol::IDM_GAME) {
    _fightData->_fightSendListArr.push_back(*request);
  } else if (request->command == Protocol::IDM_ROOM) {
    _hallData->pushDebugSendArray(*request);
    const auto& items = *request->sendData;
    // The size is tested before item 1, the action, is read, so a request with a single item is
    // recorded but not examined. Standing up switches the table's input off at once, without
    // waiting for the server's answer.
    if (request->subCommand == Protocol::IDA_USER_ACTION && items.size() > 1 &&
        items[1].number() == PublicStaticData::ACTION_STAND_UP) {
      _view->setTableInput(false);
    }
  }
}

void GameKov::onPlayVoice(HasDataEvent& event) {
  if (isDisposed()) {
    return;
  }
  if (const auto* data = event.dataAs<PlayVoiceData>()) {
    _control->soundManager().playSound(data->soundInfo);
  }
}

void GameKov::onChangeVoice(HasDataEvent& event) {
  const auto* data = event.dataAs<ChangeVoiceData>();
  if (isDisposed() || data == nullptr) {
    return;
  }
  // Any type other than "switch" counts as a volume change, with voiceType as its argument.
  if (data->type == "switch") {
    _control->soundManager().switchVoice();
  } else {
    _control->soundManager().changeSoundVolume(data->voiceType);
  }
}

void GameKov::onQuitGame(HasDataEvent&) {
  if (!isDisposed()) {
    quitGame();
  }
}

void GameKov::onRequestGlobalWindow(HasDataEvent& event) {
  const auto* data = event.dataAs<GlobalWindowData>();
  if (isDisposed() || data == nullptr) {
    return;
  }
  // The host's alert takes precedence over the module's own window. With neither a host nor
  // windows the text is dropped.
  if (_parent) {
    _parent->showAlert(data->value);
  } else if (_view->windows()) {
    _view->windows()->ShowWindow(data->value);
  }
}

// Gives the player record and the music setting back to the host, then asks it to remove the
// module. Does nothing without a host.
void GameKov::quitGame() {
  if (!_parent || leaving_ || isDisposed()) {
    return;
  }
  // Set before the first host call, so a quit request raised during one of these calls cannot run
  // the sequence a second time.
  leaving_ = true;
  const auto keep = self();
  const auto host = _parent;
  if (_mineData->_userInfo) {
    host->updateUser(*_mineData->_userInfo);
  }
  if (isDisposed()) {
    return;
  }
  host->setMusic(_gameSetData->_isOpenMusic);
  if (isDisposed()) {
    return;
  }
  // Missing records are logged as id 0 instead of stopping the exit.
  const int chrId = _mineData->_userInfo ? _mineData->_userInfo->_chrId : 0;
  const int roomId = _constData->_roomInfo ? _constData->_roomInfo->_roomId : 0;
  // Logged before quitChild(), which may dispose the module and http_ with it.
  http_->sendLoginLog(chrId, 0, roomId);
  host->quitChild();
}

void GameKov::updateUserInfo(const UserInfo& user) {
  if (_parent && !isDisposed()) {
    _parent->updateUser(user);
  }
}

void GameKov::onUpdateUserInfo(HasDataEvent& event) {
  // Disposal is not tested here because updateUserInfo() does it before it touches the host.
  if (const auto* data = event.dataAs<UserInfoData>(); data && data->user) {
    updateUserInfo(*data->user);
  }
}

void GameKov::rightClick() {
  if (!isDisposed()) {
    _view->rightClick();
  }
}

void GameKov::dispose() {
  // Lets the teardown run once; a repeated call ends here.
  if (!beginDispose()) {
    return;
  }
  DebugLog::debug("释放游戏内存");
  _constData->dispose();
  _fightData->dispose();
  _gameSetData->dispose();
  _hallData->dispose();
  _lib->dispose();
  _mineData->dispose();
  http_->dispose();
  stopTestButton();
  // The hub goes before the view, so that no load or socket event reaches a view already torn
  // down.
  _control->dispose();
  _view->dispose();
  removeChildren();
  PublicFunction::forceGc();
  // Dropped so that the module and a host that holds it do not keep each other alive.
  _parent.reset();
  ScopedView::dispose();
}

}  // namespace app
