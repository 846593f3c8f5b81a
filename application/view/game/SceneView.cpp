/*
 * Runs the lobby's scene: turns a room click into a loaded game module and clears up when the game
 * leaves. The hall's event reaches onEnterGame(), enterGame() checks gold, module and host, and
 * the module host then reports back through onProgress() and either onLoaded() or onLoadFailed().
 * Whether a click counts depends on the module host's state, while the hall's mouse input is
 * switched off for the length of a load. setHost() has to come before the first room click, or no
 * game is started.
 */
#include "application/view/game/SceneView.h"

#include <string>

#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/interfaces/IGame.h"
#include "app/interfaces/IGameHost.h"
#include "app/model/RoomInfo.h"
#include "application/control/DeferredRelease.h"
#include "application/control/LobbyLog.h"
#include "application/control/http/Http.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/PublicStaticData.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/common/PublicFunction.h"
#include "application/view/game/GameListHall.h"
#include "platform/display/Sprite.h"
#include "platform/media/Camera.h"
#include "platform/system/Settings.h"

namespace application {
namespace {

constexpr const char* GAME_TYPER = "game";

}  // namespace

// The way to make a scene: the constructor alone attaches neither hall nor container and listens
// to nothing; init() does that.
std::shared_ptr<SceneView> SceneView::create(platform::Scope& owner, platform::Loop& loop) {
  auto scene = std::make_shared<SceneView>(owner, loop);
  scene->init();
  return scene;
}

SceneView::SceneView(platform::Scope& owner, platform::Loop& loop)
    : scope_(owner),
      loop_(loop),
      hall_(GameListHall::create(scope_, loop)),
      container_(std::make_shared<platform::Sprite>()),
      module_(scope_, loop),
      consent_(scope_) {}

SceneView::~SceneView() = default;

void SceneView::init() {
  addChild(hall_);
  addChild(container_);
  scope_.listen(hall_, Events::ENTER_ONE_GAME, this, &SceneView::onEnterGame);
  // A room clicked while a game loads or is hosted records nothing and writes no visit log.
  hall_->enterBlocked = [this] { return !idle(); };
}

void SceneView::setHost(std::weak_ptr<app::IGameHost> host, platform::NetService* net,
                        const platform::Settings* settings) {
  host_ = std::move(host);
  net_ = net;
  settings_ = settings;
}

void SceneView::showList() {
  hall_->showList();
  if (!_configData->_isOpenCamera) {
    return;
  }
  // A maker that was set wins over the "camera" setting; with neither maker nor settings the kind
  // is "none".
  if (cameraMaker_) {
    consent_.probe(cameraMaker_(loop_));
  } else {
    const std::string kind = settings_ != nullptr ? settings_->getString("camera", "none") : "none";
    consent_.probe(platform::makeCamera(loop_, platform::cameraKindFromSetting(kind)));
  }
}

void SceneView::showRoomList(bool show) { hall_->showRoomList(show); }

void SceneView::switchGameList() { hall_->updateList(); }

void SceneView::onEnterGame(platform::Event& event) {
  // With nobody logged in the main class opens the login window.
  if (!_configData->_myUserInfo || !idle()) {
    return;
  }
  // The cast relies on ENTER_ONE_GAME being raised as a HasDataEvent. The payload supplies only
  // the type; the game id and room are read from the shared config, which must be set before the
  // event.
  const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<EnterGameData>();
  if (data == nullptr) {
    return;
  }
  const int gameId = _configData->_curSelectGameId;
  // The small-game branch ("littleGame") goes here.
  if (data->typer == GAME_TYPER && gameId < PublicStaticData::LITTLE_GAME_ID_START) {
    enterGame(gameId);
  }
}

void SceneView::enterGame(int gameId) {
  const std::shared_ptr<app::RoomInfo> room = _configData->_curRoomInfo;
  const std::shared_ptr<UserInfo> user = _configData->_myUserInfo;
  if (!room) {
    return;
  }
  // Written so that a gold that is no number never passes.
  if (room->_isGoldRoom && !(user->_gold >= room->_basePoint)) {
    alert(GOLD_NEEDED_TEXT + std::to_string(room->_basePoint) + GOLD_TEXT);
    return;
  }
  const auto stem = PublicStaticData::moduleStem(gameId);
  if (!stem) {
    LobbyLog::line("no game module for game id " + std::to_string(gameId));
    return;
  }
  // A module without a host could never leave.
  if (host_.expired()) {
    LobbyLog::line("no host to hand a game module");
    return;
  }
  // Must stay ahead of setMouseChildren(false), since clearGameLoader() turns the hall's input
  // back on.
  clearGameLoader();
  room_ = room;
  user_ = user;
  // -1 means no progress has been reported yet, which onLoadFailed() tells apart from a bar
  // already showing.
  lastPercent_ = -1;
  hall_->setMouseChildren(false);
  ModuleHost::Callbacks callbacks;
  callbacks.progress = [this](std::uint64_t loaded, std::uint64_t total) { onProgress(loaded, total); };
  callbacks.complete = [this] { onLoaded(); };
  callbacks.failed = [this](const std::string& reason) { onLoadFailed(reason); };
  module_.load(std::string(*stem), settings_, net_, std::move(callbacks));
}

void SceneView::onProgress(std::uint64_t loaded, std::uint64_t total) {
  // Rounded down, so 999 of 1000 bytes gives 99 and 100 appears only at the end. An unknown total
  // of 0 counts as 100 and avoids the division; the 128-bit product cannot overflow for huge
  // sizes.
  lastPercent_ =
      total == 0 || loaded >= total ? 100 : static_cast<int>(static_cast<unsigned __int128>(loaded) * 100 / total);
  app::raise(*this, Events::LOAD_GLOBAL_PROGRESS, LoadGlobalData{"progress", lastPercent_});
}

void SceneView::onLoaded() {
  hall_->setMouseChildren(true);
  const std::shared_ptr<app::IGame> game = module_.game();
  if (const auto display = game->displayObject()) {
    container_->addChild(display);
  }
  // Moved into locals so the members are already empty if the module leaves, or another load
  // begins, during the calls below.
  const std::shared_ptr<app::RoomInfo> room = std::move(room_);
  const std::shared_ptr<UserInfo> user = std::move(user_);
  const DeferredRelease::ModuleCode inModule;
  // The module gets its host before its start data. This call may lead to quitGame(), which
  // empties module_.game(); the local `game` keeps the object alive for the comparison that
  // follows.
  game->getParent(host_.lock());
  // The module may have left already, inside its own first call.
  if (module_.game() == game) {
    game->selfLoadComplete(room, *user, _lib->_banWord.value_or(""), consent_.agreed(), Http::getInstance().baseUrl);
  }
}

// Reached when the package cannot be loaded and also when its entry makes no game. In the second
// case the module is still unloading, so idle() can stay false, and clicks do nothing, for a while
// after the alert.
void SceneView::onLoadFailed(const std::string& reason) {
  LobbyLog::line("game package not loaded: " + reason);
  room_.reset();
  user_.reset();
  // The loading bar shows only below 100.
  if (lastPercent_ >= 0 && lastPercent_ < 100) {
    app::raise(*this, Events::LOAD_GLOBAL_PROGRESS, LoadGlobalData{"progress", 100});
  }
  alert(LOAD_FAILED_TEXT);
  clearGameLoader();
}

void SceneView::quitGame() {
  // The small game's frame goes first (its initialize).
  module_.quit();
  // A cancelled load calls neither onLoaded() nor onLoadFailed(), so this is what gives the hall
  // its input back.
  clearGameLoader();
  PublicFunction::forceGc();
}

void SceneView::clearGameLoader() {
  container_->removeChildren();
  hall_->setMouseChildren(true);
}

void SceneView::alert(const std::string& text) { app::raise(*this, Events::SHOW_GLOBAL_ALERT, app::AlertData{text}); }

}  // namespace application
