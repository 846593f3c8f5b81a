/*
 * Assembles the lobby and joins its parts by callbacks and events. The start-up chain reports
 * progress to the root view and calls startGame, which opens the login link. The link's states and
 * packets come back as events on the controller hub: a success sends the first requests, an error
 * leads to quitting, and packets go on to the root view. The same object serves as host to a
 * loaded game module, whose calls change the lobby's data and views.
 */
#include "application/VantorGame.h"

#include <utility>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/model/wire/SocketData.h"
#include "application/control/SendDataControl.h"
#include "application/control/socket/SocketLink.h"
#include "application/control/socket/SocketManager.h"
#include "application/event/EventData.h"
#include "application/model/single/WebData.h"
#include "application/view/common/PublicFunction.h"
#include "app/interfaces/Product.h"
#include "application/control/account/RememberedAccount.h"
#include "application/VantorGameSettings.h"
#include "application/control/Control.h"
#include "application/control/LibManager.h"
#include "application/control/LobbyLog.h"
#include "application/control/SoundManager.h"
#include "application/control/http/Http.h"
#include "application/control/startup/StartupChain.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/view/View.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/hall/HallUserInfo.h"
#include "application/view/game/SceneView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Stage.h"
#include "platform/system/KeyValueStore.h"
#include "platform/system/SecretStore.h"

namespace application {

std::shared_ptr<VantorGame> VantorGame::create(platform::Scope& owner, platform::Loop& loop, platform::NetService* net,
                                               Program program, double installed) {
  // start needs a shared pointer to this object from self(), so it runs after make_shared and not
  // in the constructor.
  auto game = std::make_shared<VantorGame>(owner, loop, net, std::move(program));
  game->start(installed);
  return game;
}

VantorGame::VantorGame(platform::Scope& owner, platform::Loop& loop, platform::NetService* net, Program program)
    : scope_(owner), loop_(loop), net_(net), program_(std::move(program)) {
  setName("VantorGame");
}

VantorGame::~VantorGame() = default;

void VantorGame::start(double installed) {
  // The root view comes first: the loading bar and the windows are there before any package has loaded.
  _view = View::create(scope_, loop_, [this] { quit(); });
  addChild(_view);
  // The scene gets a weak reference, because this object owns the view that owns the scene; a
  // strong one would form a cycle and keep both alive.
  const std::weak_ptr<app::IGameHost> host = std::static_pointer_cast<VantorGame>(self());
  _view->sceneView().setHost(host, net_, program_.settings);
  // The hall's safe quit leaves a hosted game as the module itself does.
  _view->sceneView().gameListHall().quitChild = [this] { quitChild(); };
  Http::getInstance().start(scope_, &loop_, net_);
  _control = Control::create(scope_, loop_, net_);
  secrets_ = std::make_unique<platform::SecretStore>(loop_, app::PRODUCT_SECRET_SCHEMA, "VantorGame");
  // The account works on the store passed by reference. account_ is declared after secrets_, so it
  // is destroyed first.
  account_ =
      std::make_unique<RememberedAccount>(*secrets_, platform::KeyValueStore::dataFolder(app::PRODUCT_DATA_FOLDER));
  _view->windows().setRememberedAccount(account_.get());

  StartupChain::Lobby lobby;
  lobby.handleLoad = [this](int percent) { _view->handleLoad(percent); };
  lobby.startGame = [this] { startGame(); };
  lobby.openAddress = program_.openAddress;
  lobby.afterFrames = program_.afterFrames;
  lobby.quit = [this] { quit(); };
  const VantorGameSettings& settings = VantorGameSettings::current();
  // The two portal hosts are copied into the list here, so a setting changed later does not reach
  // the chain.
  chain_ = std::make_unique<StartupChain>(scope_, _control, _view->windows(), std::move(lobby), installed,
                                          std::vector<std::string>{settings.portalHost1, settings.portalHost2});

  const auto me = std::static_pointer_cast<platform::EventDispatcher>(self());
  // The first four events are heard on the lobby object itself, the next two on the controller
  // hub.
  scope_.listen(me, Events::LIST_PLAY_VOICE, this, &VantorGame::onPlayVoice);
  scope_.listen(me, Events::SEND_DATA_HTO_SERVER, this, &VantorGame::onSendData);
  scope_.listen(me, Events::LOAD_GLOBAL_PROGRESS, this, &VantorGame::onLoadProgress);
  scope_.listen(me, Events::ENTER_ONE_GAME, this, &VantorGame::onEnterGame);
  scope_.listen(_control, Events::CONNECT_STATES, this, &VantorGame::onConnectStates);
  scope_.listen(_control, Events::GET_DATA_FROM_SERVER, this, &VantorGame::onGetData);
  // The key listener belongs on the stage, which is known only once this object has been added to
  // it.
  scope_.listen(me, platform::DisplayEvents::kAddedToStage, [this](platform::Event&) {
    if (stage() != nullptr) {
      scope_.listen(std::static_pointer_cast<platform::EventDispatcher>(stage()->self()), platform::KeyEvent::kKeyDown,
                    this, &VantorGame::onKeyDown);
    }
  });
  // This goes last, so that the chain and all the listeners above are in place before loading
  // begins.
  _control->startup();
}

// The start-up chain calls this through its startGame callback. The outcome of Connect is handled
// in onConnectStates.
void VantorGame::startGame() {
  _view->showList();
  // Input comes back with the end of the lists, or with a link error.
  _view->setInputEnabled(false);
  _control->socketLink().Connect();
}

void VantorGame::onKeyDown(platform::Event& event) {
  // The cast relies on this handler being registered for kKeyDown alone.
  auto& key = static_cast<platform::KeyEvent&>(event);
  if (key.key() != platform::Key::Back) {
    return;
  }
  // The default reaction to the back key is suppressed, so that the answer to the question decides
  // whether the lobby ends.
  key.preventDefault();
  _view->windows().showAskQuit(QUIT_TEXT);
}

void VantorGame::onPlayVoice(platform::Event& event) {
  // The cast assumes that this event is raised as a HasDataEvent. Only the payload's type is
  // checked, and another type gives null and no sound.
  if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<app::PlayVoiceData>()) {
    _control->soundManager().playSound(data->soundInfo);
  }
}

void VantorGame::onSendData(platform::Event& event) {
  const auto* request = static_cast<app::HasDataEvent&>(event).dataAs<LobbySendRequest>();
  // Without a login socket manager the request is dropped; it is not queued for a later
  // connection.
  if (request != nullptr && _control->socketLink().loginSocketManager()) {
    _control->socketLink().loginSocketManager()->sendDataToServer(request->sendData, request->command,
                                                                  request->subCommand);
  }
}

void VantorGame::onConnectStates(platform::Event& event) {
  const auto* state = static_cast<app::HasDataEvent&>(event).dataAs<app::ConnectStatesData>();
  if (state == nullptr) {
    return;
  }
  if (state->type == "success") {
    const VantorGameSettings& settings = VantorGameSettings::current();
    const std::string& domain = _webData->_curDomain;
    // An empty domain or an exact match with either portal host asks for the games and rooms at
    // once. A different domain, even another subdomain of the portal, is sent to the server
    // instead.
    if (domain.empty() || domain == settings.portalHost1 || domain == settings.portalHost2) {
      SendDataControl::requestGameAndRoom(*this);
    } else {
      SendDataControl::sendDomain(*this, domain);
    }
    // The web login follows whichever request was sent above, using the name and password held in
    // ConfigData.
    if (_configData->_isWebLogin) {
      PublicFunction::sendLogin(*this, _configData->_loginNikeName, _configData->_loginPassword, true);
    }
  } else if (state->type == "error") {
    // There is no reconnection: both answers end the lobby.
    _view->setInputEnabled(true);
    // startGame switched input off, so it is back on before the question appears.
    _view->windows().showAskWindow(
        state->reason, [this](platform::Event&) { quit(); }, [this](platform::Event&) { quit(); });
  }
}

void VantorGame::onGetData(platform::Event& event) {
  const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<app::SocketDataEventData>();
  if (data == nullptr || !data->socketData) {
    return;
  }
  const app::SocketData& packet = *data->socketData;
  // This condition limits only the log. A packet with either command at 0 is left out of it but
  // still reaches the view below.
  if (packet.MainCommand != 0 && packet.subCommand != 0) {
    // The logged length leaves out 16 of dataLen, so 20 is shown as 4. Widening to a signed 64-bit
    // value first keeps a smaller length from wrapping: 10 is shown as -6.
    LobbyLog::line("获取到消息包:mainCommand=" + std::to_string(packet.MainCommand) + ",subCommand=" +
                   std::to_string(packet.subCommand) + ",len=" + std::to_string(std::int64_t{packet.dataLen} - 16));
  }
  _view->handleSocketData(*data->socketData);
}

void VantorGame::onLoadProgress(platform::Event& event) {
  if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<LoadGlobalData>()) {
    _view->handleLoad(data->percent);
  }
}

void VantorGame::onEnterGame(platform::Event&) {
  // The scene loads the game for a logged-in player.
  if (!_configData->_myUserInfo) {
    _view->showLogin();
  }
}

void VantorGame::showAlert(const std::string& text) {
  _view->windows().ClearAllWindow();
  _view->windows().ShowWindow(text);
}

void VantorGame::showRoomList(bool show) { _view->showRoomList(show); }

void VantorGame::updateUser(const app::IGameUser& user) {
  if (!_configData->_myUserInfo) {
    return;
  }
  // The gold goes into the lobby's own record first, since the panel is then updated from that
  // record.
  _configData->_myUserInfo->_gold = user.curGold();
  _view->sceneView().gameListHall().userInfo().updateUserInfo(_configData->_myUserInfo);
}

void VantorGame::setMusic(bool on) { _configData->_isOpenSound = on; }

void VantorGame::quitChild() {
  // The module is unloaded before memory is released, and the room list returns last.
  _view->sceneView().quitGame();
  PublicFunction::forceGc();
  showRoomList(true);
}

void VantorGame::quit() {
  if (quitting_) {
    return;
  }
  // Set before the unload, so that a quit arriving while the game is closing returns at once and
  // exit is requested a single time.
  quitting_ = true;
  if (_view->sceneView().game()) {
    _view->sceneView().quitGame();
  }
  program_.exit(0);
}

// The value is only written to the log; nothing is sent.
void VantorGame::sendScore(const std::string& value) { LobbyLog::line("par=" + value); }

}  // namespace application
