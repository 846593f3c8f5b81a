/*
 * Plays short sounds through SDL_mixer and checks handles, ownership, end notices and failures.
 * Sound runs in real time on the mixer while end notices arrive through the loop, so tests pump
 * the loop to hear of an end. A handle pairs a channel with a generation, which tells a finished
 * sound from a later one on the same channel. Sounds that cannot be loaded or heard still give
 * valid handles, marked silent, and their end notices come on a later loop step, so callers need
 * not treat them apart.
 */
#include "platform/media/SoundPlayer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"

using namespace platform;
using namespace std::chrono_literals;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

std::string fixtures() { return testsupport::sourceDir() + "/tests/platform/media/fixtures"; }

// Runs under SDL's dummy audio driver (the test main selects it): real mixing, no sound card.
class SoundPlayerTest : public testing::Test {
 protected:
  // The order matters: members are destroyed in reverse, so the player goes first, while the
  // owner, the loop and the clock it works with still exist.
  ManualClock clock;
  Loop loop{clock};
  Scope owner;
  SoundPlayer player{loop, fixtures()};
  int ends = 0;
  // The handler refers to the fixture, which outlives the sounds played by its own player.
  SoundPlayer::EndHandler countEnd() {
    return [this] { ++ends; };
  }
};

TEST_F(SoundPlayerTest, PlaysAFileToItsEndAndNotifiesOnTheLoop) {
  ASSERT_TRUE(player.audible());
  SoundHandle h = player.play("beep.mp3", 1, 1.0, owner, countEnd());
  ASSERT_TRUE(h.valid());
  ASSERT_FALSE(h.silent());
  EXPECT_TRUE(player.isPlaying(h));
  EXPECT_EQ(ends, 0);
  // A sound counts in its owner from the play until its end notice is delivered, not just until
  // the channel falls quiet.
  EXPECT_EQ(owner.liveCount(), 1u);
  ASSERT_TRUE(pumpUntil(loop, [&] { return ends == 1; }));
  EXPECT_FALSE(player.isPlaying(h));
  EXPECT_EQ(owner.liveCount(), 0u);
  EXPECT_EQ(player.cachedCount(), 1u);
  player.play("beep.mp3", 0, 1.0, owner);
  EXPECT_EQ(player.cachedCount(), 1u) << "a second play decodes nothing";
}

TEST_F(SoundPlayerTest, AnEndedHandleNeverTouchesALaterSoundOnItsChannel) {
  SoundHandle first = player.play("beep.mp3", 1, 1.0, owner, countEnd());
  ASSERT_TRUE(pumpUntil(loop, [&] { return ends == 1; }));
  // The high play count keeps this sound going while the checks below look at it.
  SoundHandle later = player.play("beep.mp3", 100, 0.5, owner, countEnd());
  ASSERT_EQ(later.channel, first.channel) << "the freed channel is taken again";
  ASSERT_NE(later.generation, first.generation);

  // Both calls name the channel that later is using. The outdated generation is what turns them
  // away; going by the channel alone, they would stop and mute the new sound.
  player.stop(first);
  player.setVolume(first, 0.0);
  EXPECT_TRUE(player.isPlaying(later));
  EXPECT_EQ(Mix_Playing(later.channel), 1);
  // A volume of -1 asks SDL_mixer for the current value without changing it. The scale runs to
  // 128, so 0.5 reads as 64 and 0.25 as 32.
  EXPECT_EQ(Mix_Volume(later.channel, -1), MIX_MAX_VOLUME / 2);

  player.setVolume(later, 0.25);
  EXPECT_EQ(Mix_Volume(later.channel, -1), MIX_MAX_VOLUME / 4);
  player.stop(later);
  EXPECT_FALSE(player.isPlaying(later));
  EXPECT_EQ(Mix_Playing(later.channel), 0);
  // Gives a notice time to arrive if one had been queued by mistake; checking at once would prove
  // nothing.
  pumpFor(loop, 50ms);
  EXPECT_EQ(ends, 1) << "a stopped sound raises no end notice";
}

TEST_F(SoundPlayerTest, SoundsOfOneOwnerStopWhenItIsDisposed) {
  Scope other;
  SoundHandle a = player.play("beep.mp3", 100, 1.0, owner, countEnd());
  SoundHandle b = player.play("beep.mp3", 100, 1.0, owner, countEnd());
  SoundHandle c = player.play("beep.mp3", 100, 1.0, other, countEnd());
  EXPECT_NE(a.channel, b.channel) << "sounds play side by side";
  EXPECT_EQ(owner.liveCount(), 2u);
  // Disposing stops both sounds at once, with no loop step in between. Sound c belongs to another
  // scope and plays on.
  owner.dispose();
  EXPECT_FALSE(player.isPlaying(a));
  EXPECT_FALSE(player.isPlaying(b));
  EXPECT_EQ(Mix_Playing(a.channel), 0);
  EXPECT_TRUE(player.isPlaying(c));
  EXPECT_EQ(owner.liveCount(), 0u);
  EXPECT_FALSE(player.play("beep.mp3", 1, 1.0, owner).valid()) << "a disposed owner plays nothing";
  pumpFor(loop, 50ms);
  EXPECT_EQ(ends, 0);
}

TEST_F(SoundPlayerTest, AnEndNoticeNotYetDeliveredIsDroppedWithItsOwner) {
  SoundHandle h = player.play("beep.mp3", 1, 1.0, owner, countEnd());
  // Wait on the device itself, not the loop, so the end is seen but its notice not yet delivered.
  for (int i = 0; i < 3000 && Mix_Playing(h.channel) != 0; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(Mix_Playing(h.channel), 0);
  EXPECT_FALSE(player.isPlaying(h));
  EXPECT_EQ(owner.liveCount(), 1u) << "the waiting notice still counts";
  owner.dispose();
  EXPECT_EQ(owner.liveCount(), 0u);
  // The notice was waiting when its owner went away, so this step is where it would have arrived.
  loop.step();
  EXPECT_EQ(ends, 0);
}

TEST_F(SoundPlayerTest, AFileThatFailsToLoadIsSilentAfterOneLine) {
  testsupport::captureDiagnostics();
  SoundHandle broken = player.play("broken.mp3", 1, 1.0, owner, countEnd());
  // The failure is remembered for the file, so a second try gives a new handle but no second line
  // in the diagnostics.
  SoundHandle again = player.play("broken.mp3", 1, 1.0, owner, countEnd());
  SoundHandle missing = player.play("sound/none.mp3", 1, 1.0, owner);
  SoundHandle outside = player.play("../media/fixtures/beep.mp3", 1, 1.0, owner);
  const std::string lines = testsupport::capturedDiagnostics();

  for (SoundHandle h : {broken, again, missing, outside}) {
    EXPECT_TRUE(h.valid());
    EXPECT_TRUE(h.silent());
    EXPECT_FALSE(player.isPlaying(h));
    // Stopping a silent handle does not take back its end notice: the two handlers passed above
    // are still called when the loop settles.
    player.stop(h);
    player.setVolume(h, 0.5);
  }
  EXPECT_NE(broken.generation, again.generation);
  // Counts the places where the text occurs, moving on by one character after each match.
  auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (auto at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("broken.mp3"), 1u);
  EXPECT_EQ(count("sound/none.mp3"), 1u);
  EXPECT_EQ(count("../media"), 1u);
  // One line for each of the three paths, although four sounds were asked for.
  EXPECT_EQ(count("\n"), 3u);
  EXPECT_EQ(ends, 0) << "not inside the call";
  loop.settle();
  EXPECT_EQ(ends, 2) << "a silent sound ends at the next step";
}

TEST_F(SoundPlayerTest, PlaysEncodedBytesCachedUnderTheirKey) {
  std::ifstream in(fixtures() + "/beep.mp3", std::ios::binary);
  // The extra parentheses around the first argument keep the line from being read as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  SoundHandle h = player.playBytes("Sound_card", bytes, 1, 1.0, owner, countEnd());
  EXPECT_FALSE(h.silent());
  // The zeroed bytes could not be decoded as a sound, so the second play can succeed only by
  // finding the first result under its key.
  bytes.assign(bytes.size(), 0);  // decoded already: the caller's bytes are not kept
  SoundHandle again = player.playBytes("Sound_card", bytes, 1, 1.0, owner, countEnd());
  EXPECT_FALSE(again.silent());
  EXPECT_EQ(player.cachedCount(), 1u);
  ASSERT_TRUE(pumpUntil(loop, [&] { return ends == 2; }));
}

TEST_F(SoundPlayerTest, OnlyOnePlayerHoldsTheDevice) {
  // Asking whether the first player is audible also makes it take the device, so it must come
  // before the second player asks.
  ASSERT_TRUE(player.audible());
  testsupport::captureDiagnostics();
  SoundPlayer second(loop, fixtures());
  EXPECT_FALSE(second.audible());
  SoundHandle h = second.play("beep.mp3", 1, 1.0, owner, countEnd());
  EXPECT_NE(testsupport::capturedDiagnostics().find("another player"), std::string::npos);
  EXPECT_TRUE(h.valid());
  EXPECT_TRUE(h.silent());
  loop.settle();
  EXPECT_EQ(ends, 1);
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceEverySoundIsSilent) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  // SDL reads this variable when audio is opened. The player already exists but opens the device
  // on first use, so the change still takes effect here.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testsupport::captureDiagnostics();
  SoundHandle h = player.play("beep.mp3", 1, 1.0, owner, countEnd());
  SoundHandle again = player.play("beep.mp3", 3, 1.0, owner, countEnd());
  const std::string lines = testsupport::capturedDiagnostics();
  // The environment belongs to the whole process, so the driver is put back before the checks and
  // before later tests open audio.
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_FALSE(player.audible());
  EXPECT_TRUE(h.silent());
  EXPECT_TRUE(again.silent());
  // The failed opening is reported once, not for each sound that runs into it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  loop.settle();
  // Each silent sound gives a single notice, even the one asked to play three times.
  EXPECT_EQ(ends, 2);
}

}  // namespace
