/*
 * Plays sounds through SDL_mixer and reports their ends on the loop. The finish callback only
 * counts and wakes; the loop side later matches the counts to the voices queued per channel, and a
 * voice that ended by itself becomes a pending end whose handler runs from poll(). Starting,
 * stopping and querying a sound match the counts of the channels they look at first, so they do
 * not act on a voice already reported as finished. The device opens at the first play or audible()
 * call, and one State at a time holds it.
 */
#include "platform/media/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/core/LoopInbox.h"
#include "platform/core/RelativePath.h"
#include "platform/core/LoopSource.h"
#include "platform/core/Scope.h"
#include "platform/core/ScopeLink.h"

namespace platform {
namespace {

constexpr int kFirstChannels = 16;

// SDL_mixer reports a finished channel on its audio thread: the report is counted and the loop woken, and
// the loop matches the counts to its voices at the step that the wake-up starts.
std::array<std::atomic<std::uint32_t>, SoundPlayer::kMaxChannels> finishedCount{};
// Set only while the mixer has no finish callback installed, so the audio thread never sees it change.
const LoopInbox* finishWake = nullptr;

// Mix_HaltChannel also calls this, on the thread that halts, so it may do nothing that depends on
// which thread it runs on.
void SDLCALL onChannelFinished(int channel) {
  if (channel >= 0 && channel < SoundPlayer::kMaxChannels) {
    // The release pairs with the acquire load in reap().
    finishedCount[static_cast<std::size_t>(channel)].fetch_add(1, std::memory_order_release);
  }
  if (finishWake != nullptr) finishWake->wake();
}

thread_local SoundPlayer* currentPlayer = nullptr;
// The State that has the mixer open, or null. The mixer and its finish callback are shared by the
// whole process, so a second player that finds this set stays silent.
const void* deviceHolder = nullptr;

// One start of a sound on a channel. It is kept until its finish report is matched, even if the
// sound has ended by then; stopped marks a voice whose report must raise no end notice.
struct Voice {
  std::uint64_t generation = 0;
  bool stopped = false;
  ScopeLink owner;
  std::shared_ptr<SoundPlayer::EndHandler> onEnd;
};

// An end notice waiting for the next poll. It stays registered with its owner so that a dispose before
// the poll drops it (and the handler's code is released before a module could be unloaded).
struct PendingEnd {
  std::uint64_t generation = 0;
  ScopeLink owner;
  std::shared_ptr<SoundPlayer::EndHandler> handler;
};

struct Channel {
  std::deque<Voice> voices;  // in start order; the last one may still be playing
  std::uint32_t seen = 0;    // finish reports already matched to voices
};

}  // namespace

// The working part of a player. It is held by shared_ptr so that the callbacks given to a scope
// can keep a weak_ptr and find the state gone rather than use it after its end.
struct SoundPlayer::State : LoopSource {
  enum class Device { Unopened, Open, Unavailable };

  State(Loop& l, std::string f) : loop(l), inbox(l.inbox()), folder(std::move(f)) {}

  Loop& loop;
  std::shared_ptr<LoopInbox> inbox;
  std::string folder;
  // Unavailable is final, since open() does not try again; close() leads from Open back to
  // Unopened.
  Device device = Device::Unopened;
  int allocated = 0;
  // Starts at 1 because generation 0 means no sound.
  std::uint64_t nextGeneration = 1;
  std::array<Channel, kMaxChannels> channels;
  // Voices in all channels together. start(), reap() and close() must keep it exact, because
  // poll() skips the channels when it is 0.
  std::size_t active = 0;
  // A null entry stands for a sound that failed to load, so the load and its diagnostic are not
  // repeated.
  std::unordered_map<std::string, std::shared_ptr<Mix_Chunk>> cache;
  std::vector<PendingEnd> ends;

  bool open() {
    if (device != Device::Unopened) return device == Device::Open;
    // Set before the attempt, so every early return below leaves the player silent without a new
    // try at each play.
    device = Device::Unavailable;
    if (deviceHolder) {
      diag("sound: another player holds the audio device; this one stays silent");
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      diag(std::string("sound: no audio device (") + SDL_GetError() + "); sounds are silent");
      return false;
    }
    // Not fatal: the device still opens, and sounds in other formats can load.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) diag("sound: MP3 decoding is not available");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      diag(std::string("sound: the audio device did not open (") + Mix_GetError() + "); sounds are silent");
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    // The counters outlive a player and may hold reports from an earlier one. Taking them as seen
    // keeps those from ending this player's voices.
    for (int c = 0; c < kMaxChannels; ++c) {
      channels[static_cast<std::size_t>(c)].seen = finishedCount[static_cast<std::size_t>(c)].load();
    }
    finishWake = inbox.get();
    Mix_ChannelFinished(&onChannelFinished);
    allocated = Mix_AllocateChannels(kFirstChannels);
    deviceHolder = this;
    device = Device::Open;
    return true;
  }

  void close() {
    if (device != Device::Open) return;
    // Halted first so that the mixer no longer reads the chunks released below. Voices and queued
    // ends are dropped, so closing runs no end handler.
    Mix_HaltChannel(-1);
    for (int c = 0; c < allocated; ++c) {
      auto& channel = channels[static_cast<std::size_t>(c)];
      channel.voices.clear();
    }
    active = 0;
    ends.clear();
    cache.clear();  // frees the chunks while the mixer still runs
    Mix_ChannelFinished(nullptr);
    finishWake = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceHolder = nullptr;
    device = Device::Unopened;
  }

  // Matches the finish reports of a channel to its voices, oldest first; natural ends queue their notice.
  void reap(int c) {
    auto& channel = channels[static_cast<std::size_t>(c)];
    const std::uint32_t finished = finishedCount[static_cast<std::size_t>(c)].load(std::memory_order_acquire);
    // With seen at 4, a count of 5 and one voice queued, that voice is taken and seen becomes 5.
    // Only inequality is tested, so a counter that wraps around still works.
    while (channel.seen != finished && !channel.voices.empty()) {
      Voice voice = std::move(channel.voices.front());
      channel.voices.pop_front();
      ++channel.seen;
      --active;
      if (!voice.stopped && voice.onEnd && *voice.onEnd) {
        ends.push_back(PendingEnd{voice.generation, std::move(voice.owner), voice.onEnd});
      }
    }
    // Reports left without a voice are written off; otherwise they would end the next sound on
    // this channel as soon as it starts.
    if (channel.voices.empty()) channel.seen = finished;
  }

  // Without reaping: safe inside the scope's own bookkeeping.
  bool holds(SoundHandle handle) const {
    // A sound that has ended still counts while its notice is queued, because disposing the owner
    // must then drop that notice.
    if (std::any_of(ends.begin(), ends.end(), [&](const PendingEnd& e) { return e.generation == handle.generation; })) {
      return true;
    }
    if (handle.channel < 0 || handle.channel >= allocated) return false;
    const auto& voices = channels[static_cast<std::size_t>(handle.channel)].voices;
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.generation == handle.generation && !v.stopped; });
  }

  // Gives the voice that still plays under this handle, or null if it ended, was stopped or never
  // had a channel. Comparing generations keeps an old handle from reaching a newer sound on the
  // same channel. The pointer leads into the deque, so a later reap of that channel can invalidate
  // it.
  Voice* currentVoice(SoundHandle handle) {
    if (handle.channel < 0 || handle.channel >= allocated || device != Device::Open) return nullptr;
    reap(handle.channel);
    auto& voices = channels[static_cast<std::size_t>(handle.channel)].voices;
    if (voices.empty() || voices.back().generation != handle.generation || voices.back().stopped) return nullptr;
    return &voices.back();
  }

  void stop(SoundHandle handle, bool fromOwner) {
    Voice* voice = currentVoice(handle);
    if (!voice) return;
    // Must come before the halt: the halt raises a finish report, and the reap below would
    // otherwise queue an end notice for a sound that was cut off.
    voice->stopped = true;
    if (fromOwner) voice->owner.release();  // the scope is cancelling it already
    Mix_HaltChannel(handle.channel);
    // Halting a playing channel runs the finish callback before it returns, so this reap can
    // remove the voice at once and free the channel.
    reap(handle.channel);
  }

  // The owner is being disposed: stop the sound, or drop its end notice if it already ended.
  void cancelOwned(SoundHandle handle) {
    // Comes before the search of ends, because its reap may turn a sound that has just finished
    // into a queued notice, which must be dropped too.
    stop(handle, true);
    for (auto& end : ends) {
      if (end.generation == handle.generation) end.owner.release();
    }
    std::erase_if(ends, [&](const PendingEnd& e) { return e.generation == handle.generation; });
  }

  // Finds a channel with no unmatched voice and nothing playing. When all are taken it doubles the
  // mixer's channels, 16 to 32 to 64, and gives the first new one; at the limit it gives -1.
  int freeChannel() {
    for (int c = 0; c < allocated; ++c) {
      reap(c);
      if (channels[static_cast<std::size_t>(c)].voices.empty() && Mix_Playing(c) == 0) return c;
    }
    if (allocated >= kMaxChannels) return -1;
    const int first = allocated;
    allocated = Mix_AllocateChannels(std::min(kMaxChannels, allocated * 2));
    return first < allocated ? first : -1;
  }

  // Stands in for a sound that cannot be heard. The end handler is posted through the owner, so
  // code waiting for the end still goes on, and channel -1 makes later stop and volume calls do
  // nothing.
  SoundHandle silent(Scope& owner, EndHandler onEnd) {
    const std::uint64_t generation = nextGeneration++;
    if (onEnd) owner.post(loop, std::move(onEnd));
    return SoundHandle{-1, generation};
  }

  // Puts a chunk on a free channel and ties its voice to the owner. A null chunk, a full mixer or
  // a refused play becomes a silent sound, while a disposed owner gets the empty handle and its
  // end handler is not run.
  SoundHandle start(const std::shared_ptr<Mix_Chunk>& chunk, int plays, double volume, Scope& owner, EndHandler onEnd,
                    const std::weak_ptr<State>& self) {
    if (owner.isDisposed()) return {};
    if (!chunk) return silent(owner, std::move(onEnd));
    const int c = freeChannel();
    if (c < 0) {
      diag("sound: every channel is busy; a sound is skipped");
      return silent(owner, std::move(onEnd));
    }
    // SDL_mixer counts the repeats after the first pass: 3 plays pass 2, and 1 passes 0. Without
    // the lower bound, 0 plays would pass -1, which loops forever.
    const int repeats = std::max(plays, 1);
    // Set before the sound starts, so that it does not begin at the volume the channel had last. A
    // volume of 0.5 gives 64 of 128.
    Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(c, chunk.get(), repeats - 1) < 0) {
      diag(std::string("sound: cannot play (") + Mix_GetError() + ")");
      return silent(owner, std::move(onEnd));
    }
    const SoundHandle handle{c, nextGeneration++};
    Voice voice;
    voice.generation = handle.generation;
    if (onEnd) voice.onEnd = std::make_shared<EndHandler>(std::move(onEnd));
    voice.owner = ScopeLink(
        owner,
        [self, handle] {
          if (auto s = self.lock()) s->cancelOwned(handle);
        },
        [self, handle] {
          auto s = self.lock();
          return s && s->holds(handle);
        });
    // No reap of this channel may come between Mix_PlayChannel and this line. A very short sound
    // may already have finished, and reap() would write off its report while the queue is empty.
    channels[static_cast<std::size_t>(c)].voices.push_back(std::move(voice));
    ++active;
    return handle;
  }

  // Runs loader only for a key not seen before and keeps the result, null included. Callers prefix
  // the key with "file:" or "data:", so an address and a byte key with the same text do not share
  // an entry.
  template <class Loader>
  std::shared_ptr<Mix_Chunk> load(const std::string& key, const std::string& name, Loader loader) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Mix_Chunk> chunk(loader(), [](Mix_Chunk* c) {
      if (c) Mix_FreeChunk(c);
    });
    if (!chunk.get()) {
      diag("sound: cannot load " + name + " (" + Mix_GetError() + "); it stays silent");
      chunk.reset();
    }
    cache.emplace(key, chunk);
    return chunk;
  }

  void poll() override {
    if (device != Device::Open) {
      deliverEnds();
      return;
    }
    if (active > 0) {
      for (int c = 0; c < allocated; ++c) {
        if (!channels[static_cast<std::size_t>(c)].voices.empty()) reap(c);
      }
    }
    deliverEnds();
  }

  void deliverEnds() {
    if (ends.empty()) return;
    // Moved out first, because a handler may start or stop sounds and so add to ends during the
    // loop. Those later ends wait for the next poll.
    auto due = std::move(ends);
    ends.clear();
    for (auto& end : due) {
      // An earlier handler of this batch may have disposed this owner. cancelOwned() no longer
      // finds the notice in ends by then, so the owner is asked here.
      if (end.owner.ownerAlive()) callGuarded("sound: an end handler", [&] { (*end.handler)(); });
    }
  }

  bool hasPendingWork() const override { return !ends.empty(); }
};

SoundPlayer::SoundPlayer(Loop& loop, std::string applicationFolder)
    : state_(std::make_shared<State>(loop, std::move(applicationFolder))) {
  loop.addSource(*state_);
  currentPlayer = this;
}

// The state leaves the loop's sources before it is released, so the loop keeps no reference to a
// dead source.
SoundPlayer::~SoundPlayer() {
  state_->close();
  state_->loop.removeSource(*state_);
  if (currentPlayer == this) currentPlayer = nullptr;
}

SoundPlayer* SoundPlayer::current() { return currentPlayer; }

bool SoundPlayer::audible() { return state_->open(); }

SoundHandle SoundPlayer::play(const std::string& address, int plays, double volume, Scope& owner, EndHandler onEnd) {
  State& s = *state_;
  // silent() does not check the owner itself, so a disposed one is turned away here, as start()
  // does.
  if (!s.open()) return owner.isDisposed() ? SoundHandle{} : s.silent(owner, std::move(onEnd));
  std::shared_ptr<Mix_Chunk> chunk;
  // A refused address leaves chunk null, so start() still gives a silent handle and posts the end.
  if (!isPlainRelativePath(address)) {
    diag("sound: refused the address " + address + " (not a plain relative path)");
  } else {
    const std::string path = s.folder.empty() ? address : s.folder + "/" + address;
    chunk = s.load("file:" + address, address, [&path] { return Mix_LoadWAV(path.c_str()); });
  }
  return s.start(chunk, plays, volume, owner, std::move(onEnd), state_);
}

SoundHandle SoundPlayer::playBytes(const std::string& key, std::span<const std::uint8_t> bytes, int plays,
                                   double volume, Scope& owner, EndHandler onEnd) {
  State& s = *state_;
  if (!s.open()) return owner.isDisposed() ? SoundHandle{} : s.silent(owner, std::move(onEnd));
  auto chunk = s.load("data:" + key, key, [bytes]() -> Mix_Chunk* {
    // The bytes are read in place, but the chunk is fully decoded before the load returns, so they
    // need to last only for this call. The 1 makes the mixer close rw, also on failure. A cached
    // key does not look at bytes at all.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  });
  return s.start(chunk, plays, volume, owner, std::move(onEnd), state_);
}

void SoundPlayer::stop(SoundHandle handle) { state_->stop(handle, false); }

void SoundPlayer::setVolume(SoundHandle handle, double volume) {
  // Without this check an ended handle would change the volume of a later sound on the same
  // channel.
  if (state_->currentVoice(handle)) {
    Mix_Volume(handle.channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
  }
}

// Not a pure read despite the const: the lookup reaps the channel and may queue an end notice,
// whose handler still waits for a poll.
bool SoundPlayer::isPlaying(SoundHandle handle) const { return state_->currentVoice(handle) != nullptr; }

// Includes the sounds that failed to load.
std::size_t SoundPlayer::cachedCount() const { return state_->cache.size(); }

}  // namespace platform
