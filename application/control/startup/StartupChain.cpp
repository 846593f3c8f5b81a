/*
 * Carries the lobby from the end of loading to the game. Progress events move the loading bar, and
 * each completion event picks the next phase by its typer. The version check ends either in goOn,
 * which asks for the small-game list, or in quitting. The version reply stores downloadUrl before
 * a question is shown, and upgrade reads it once the player agrees.
 */
#include "application/control/startup/StartupChain.h"

#include "app/event/HasDataEvent.h"
#include "application/control/Control.h"
#include "application/control/LibManager.h"
#include "application/control/LobbyLog.h"
#include "application/control/http/Http.h"
#include "application/control/startup/UpdateFile.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/view/windows/BusyView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/codec/Random.h"

namespace application {

StartupChain::StartupChain(platform::Scope& owner, const std::shared_ptr<Control>& control,
                           WindowsCommonListView& windows, Lobby lobby, double installed,
                           std::vector<std::string> portalHosts)
    : scope_(owner),
      control_(*control),
      windows_(windows),
      lobby_(std::move(lobby)),
      installed_(installed),
      portalHosts_(std::move(portalHosts)) {
  scope_.listen(control, Events::LOAD_GLOBAL_PROGRESS, this, &StartupChain::onProgress);
  scope_.listen(control, Events::LOAD_GLOBAL_COMPLETE, this, &StartupChain::onComplete);
}

void StartupChain::onProgress(platform::Event& event) {
  // An event without LoadGlobalData leaves the bar where it is.
  if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<LoadGlobalData>()) {
    lobby_.handleLoad(data->percent);
  }
}

void StartupChain::onComplete(platform::Event& event) {
  const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<LoadGlobalData>();
  lobby_.handleLoad(100);
  const std::string typer = data != nullptr ? data->typer : std::string();
  if (typer == LibManager::CHECK_UPDATE) {
    checkUpdate();
  } else if (typer == LibManager::START_LOAD_LITTLE_GAME) {
    windows_.ShowBusy(LITTLE_GAME_BUSY);
  } else {
    // Reached for a typer that names neither phase; the busy window comes down before the game
    // starts.
    windows_.ClearWindow(BusyView::BUSY_NAME);
    lobby_.startGame();
  }
}

void StartupChain::checkUpdate() {
  windows_.ShowBusy(CHECK_UPDATE_BUSY);
  // The random number makes each address differ, so a cache keyed by the whole address cannot
  // answer with an old reply.
  Http::getInstance().sendEvent(
      std::string(Http::CHECK_UPDATE) + "?rdn=" + std::to_string(platform::sharedRandom().nextDouble()),
      scope_.guard([this](const std::string& text) { versionReply(text); }),
      scope_.guard([this](const platform::HttpFailure&) { versionFault(); }));
}

void StartupChain::versionReply(const std::string& text) {
  windows_.ClearWindow(BusyView::BUSY_NAME);
  const auto file = UpdateFile::read(text);
  // An unreadable reply counts as no newer version, like a failed request, so neither keeps the
  // player out.
  if (!file) {
    goOn();
    return;
  }
  // Stored before asking, because the answer arrives in a later callback that carries only the
  // forced flag.
  downloadUrl = file->url;
  switch (file->question(installed_)) {
    case UpdateFile::Question::Forced:
      askUpgrade(true, UpdateFile::FORCED_TEXT);
      break;
    case UpdateFile::Question::Suggested:
      askUpgrade(false, UpdateFile::SUGGESTED_TEXT);
      break;
    case UpdateFile::Question::None:
      goOn();
      break;
  }
}

void StartupChain::versionFault() {
  windows_.ClearWindow(BusyView::BUSY_NAME);
  goOn();
}

void StartupChain::askUpgrade(bool forced, const std::string& text) {
  // Both questions share this window; declining a forced upgrade quits, declining a suggested one
  // goes on.
  windows_.showAskWindow(text, scope_.guard([this, forced](platform::Event&) { upgrade(forced); }),
                         scope_.guard([this, forced](platform::Event&) { forced ? lobby_.quit() : goOn(); }));
}

void StartupChain::upgrade(bool forced) {
  // The address comes from the web: only a page of the portal opens, and only as an address.
  std::vector<std::string> portal = portalHosts_;
  // Added to a local copy, so portalHosts_ does not grow with each call.
  portal.push_back(Http::getInstance().baseUrl);
  if (!UpdateFile::isDownloadAddress(downloadUrl, portal)) {
    LobbyLog::line("update.xml: the download address is not a page of the portal; nothing opens");
    // A refused address has the same outcome as declining the question.
    forced ? lobby_.quit() : goOn();
    return;
  }
  lobby_.openAddress(downloadUrl);
  // Agreeing ends the lobby for a suggested upgrade too.
  lobby_.afterFrames(EXIT_FRAMES, [this] { lobby_.quit(); });
}

void StartupChain::goOn() { control_.lib().loadLittleGame(); }

}  // namespace application
