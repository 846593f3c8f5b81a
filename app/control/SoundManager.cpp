/*
 * Turns sound requests into player calls and remembers what was started, music in one list and
 * effects in the other. A request passes its switch, then its stop rule, then the same-name rule,
 * and only then is started and recorded. Later stops and volume changes work through the handles
 * in those lists. Changes to the settings reach running sounds only when switchVoice or
 * changeSoundVolume is called.
 */
#include "app/control/SoundManager.h"

#include <algorithm>

#include "app/control/DebugLog.h"
#include "app/model/PublicStaticData.h"
#include "app/model/single/GameSetData.h"
#include "platform/media/SoundPlayer.h"

namespace app {
namespace {

// Settings hold percentages while the player takes 0 to 1: 35 gives 0.35, and 150 is held to 1.
double volumeOf(int percent) { return std::clamp(percent, 0, 100) / 100.0; }

}  // namespace

SoundManager::SoundManager(platform::Scope& owner) : ScopedView(owner) {}

void SoundManager::playSound(const SoundInfo& request) {
  if (isDisposed()) {
    return;
  }
  // A request its switch turns off is dropped whole, its stop rule too.
  if (!switchedOn(request)) {
    return;
  }
  // The stop rule runs before the new entry is listed, so a request cannot stop the sound it is
  // about to start.
  switch (request._needStopType) {
    case PublicStaticData::STOP_VOICE_1:
      stopList(_musicListArr);
      stopList(_soundListArr);
      break;
    case PublicStaticData::STOP_VOICE_2:
      stopList(_musicListArr);
      break;
    case PublicStaticData::STOP_VOICE_3:
      stopList(_soundListArr);
      break;
    default:
      break;
  }
  auto& list = request._isMusic ? _musicListArr : _soundListArr;
  // The name is looked up only in the request's own list, so music and an effect may share a name.
  // Just the first match is stopped and removed.
  if (!request._isCanOverlap) {
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const PlayEntry& entry) { return entry.soundName == request._linkName; });
    if (same != list.end()) {
      stopEntry(*same);
      list.erase(same);
    }
  }
  // A loop number of -1 makes the request a pure stop: the two rules above have run, and nothing
  // is started or listed.
  if (request._loopNum == -1) {
    return;
  }
  const double volume = volumeFor(request);
  PlayEntry entry{start(request, volume), request._isMusic, request._linkName, volume};
  if (writesPlayLine()) {
    DebugLog::debug("播放声音:::::::: " + request._linkName);
  }
  list.push_back(std::move(entry));
}

bool SoundManager::switchedOn(const SoundInfo& request) const {
  return request._isMusic ? _gameSetData->_isOpenMusic : _gameSetData->_isOpenSound;
}

double SoundManager::volumeFor(const SoundInfo& request) const {
  return volumeOf(request._isMusic ? _gameSetData->_musicVolume : _gameSetData->_soundVolume);
}

// A sound that cannot be made stays silent; its entry is kept like any other.
platform::SoundHandle SoundManager::start(const SoundInfo& request, double volume) {
  platform::SoundPlayer* player = platform::SoundPlayer::current();
  if (player == nullptr) {
    // The flag limits this line to one per manager, however many requests come without a player.
    if (!noPlayerReported_) {
      noPlayerReported_ = true;
      DebugLog::debug("no sound player: the module's sounds are silent");
    }
    return {};
  }
  if (!request._isTemp) {
    // The packages hold no sound symbols: the module's sounds are files.
    DebugLog::debug("no sound symbol named " + request._linkName);
    return {};
  }
  // Loop counts below 1 are raised to 1, so a request with 0 is passed on as 1. The scope ties the
  // sound to this manager.
  return player->play(request._linkName, std::max(request._loopNum, 1), volume, scope());
}

void SoundManager::stopEntry(const PlayEntry& entry) {
  if (platform::SoundPlayer* player = platform::SoundPlayer::current()) {
    player->stop(entry.soundChannel);
  }
}

void SoundManager::stopList(std::vector<PlayEntry>& list) {
  // The entries are moved out first, so the member list is already empty while the player is
  // called and a change to it cannot disturb this loop.
  const auto stopping = std::move(list);
  list.clear();
  for (const PlayEntry& entry : stopping) {
    stopEntry(entry);
  }
}

void SoundManager::stopAll() {
  stopList(_musicListArr);
  stopList(_soundListArr);
}

void SoundManager::switchVoice() {
  if (!_gameSetData->_isOpenMusic) {
    stopList(_musicListArr);
  }
  if (!_gameSetData->_isOpenSound) {
    stopList(_soundListArr);
  }
}

// Reads the settings directly, as switchVoice does, so overrides of volumeFor and switchedOn have
// no say in either.
void SoundManager::changeSoundVolume(int type) {
  const bool music = type == 0;
  const double volume = volumeOf(music ? _gameSetData->_musicVolume : _gameSetData->_soundVolume);
  platform::SoundPlayer* player = platform::SoundPlayer::current();
  for (PlayEntry& entry : music ? _musicListArr : _soundListArr) {
    // The entry takes the new volume even when there is no player to pass it to.
    entry.volume = volume;
    if (player != nullptr) {
      player->setVolume(entry.soundChannel, volume);
    }
  }
}

void SoundManager::dispose() {
  if (isDisposed()) {
    return;
  }
  // Both lists are stopped and emptied before disposal begins; the test above makes a repeated
  // call do nothing.
  stopAll();
  beginDispose();
  ScopedView::dispose();
}

}  // namespace app
