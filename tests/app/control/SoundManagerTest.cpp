// The sound rules on the program's sound player, under SDL's dummy audio driver (real mixing, no card).
#include "app/control/SoundManager.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/model/single/GameSetData.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/media/SoundPlayer.h"
#include "tests/support/TestPaths.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A request for the effect list. The high loop count matters because the tests ask whether a
// channel is still playing, and a short beep could end by itself and look like one that was
// stopped.
SoundInfo effect(const std::string& name) {
  SoundInfo info;
  info._linkName = name;
  info._isTemp = true;
  info._loopNum = 1000;  // plays on for the whole test
  return info;
}

// Differs from an effect only in the flag that picks the list, so the two kinds can share a file
// name.
SoundInfo music(const std::string& name) {
  SoundInfo info = effect(name);
  info._isMusic = true;
  return info;
}

// A loop count of -1 makes a request that only stops a sound of its name: it plays nothing and
// adds no entry.
SoundInfo stopOnly(SoundInfo info) {
  info._loopNum = -1;
  return info;
}

// Runs the manager against a real player. The manager is given only the scope, not the player,
// which is why a test can take the player away and go on sending requests.
class SoundManagerTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() / ("sound-manager-" + std::to_string(getpid()));
  platform::ManualClock clock;
  platform::Loop loop{clock};
  std::unique_ptr<platform::SoundPlayer> player;
  platform::Scope scope;
  // The settings are one shared instance that tests change directly; TearDown disposes it so that
  // switches and volumes do not carry over into the next test.
  std::shared_ptr<GameSetData> settings = GameSetData::instance();
  std::shared_ptr<SoundManager> sounds;

  void SetUp() override {
    fs::create_directories(folder);
    const fs::path beep = fs::path(testsupport::sourceDir()) / "tests/platform/media/fixtures/beep.mp3";
    // All three names hold the same beep, since the rules under test go by name and list, not by
    // content.
    for (const char* name : {"a.mp3", "b.mp3", "m.mp3"}) {
      fs::copy_file(beep, folder / name, fs::copy_options::overwrite_existing);
    }
    player = std::make_unique<platform::SoundPlayer>(loop, folder.string());
    // A fatal failure here keeps the test body from running; without an audible player the checks
    // on playing channels would mean nothing.
    ASSERT_TRUE(player->audible());
    sounds = std::make_shared<SoundManager>(scope);
  }

  void TearDown() override {
    // The manager goes first, while the player it has sounds in still exists, then the player, and
    // last the folder it plays from.
    sounds->dispose();
    settings->dispose();
    player.reset();
    fs::remove_all(folder);
  }

  // Asks the player, not the manager's lists, so a copied entry can still be checked after its
  // list has dropped it.
  bool playing(const SoundManager::PlayEntry& entry) const { return player->isPlaying(entry.soundChannel); }
};

TEST_F(SoundManagerTest, ARequestPlaysAtItsListsVolumeAndIsWritten) {
  settings->_soundVolume = 40;
  testsupport::captureDiagnostics();
  sounds->playSound(effect("a.mp3"));
  const std::string log = testsupport::capturedDiagnostics();
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_TRUE(sounds->musicList().empty());
  EXPECT_TRUE(playing(sounds->soundList()[0]));
  // The settings count in percent and the entry from 0 to 1: 40 becomes 0.4.
  EXPECT_DOUBLE_EQ(sounds->soundList()[0].volume, 0.4);
  EXPECT_EQ(sounds->soundList()[0].soundName, "a.mp3");
  EXPECT_NE(log.find("播放声音:::::::: a.mp3"), std::string::npos) << log;
}

TEST_F(SoundManagerTest, WithTheEffectSwitchOffAStopOnlyRequestIsDroppedTooSoTheEffectPlaysOn) {
  sounds->playSound(effect("a.mp3"));
  settings->_isOpenSound = false;
  // The switch is tested before the stop part of a request, so this one never reaches a.mp3. The
  // request for b.mp3 is dropped too, which leaves the single entry.
  sounds->playSound(stopOnly(effect("a.mp3")));
  sounds->playSound(effect("b.mp3"));
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_TRUE(playing(sounds->soundList()[0]));
}

TEST_F(SoundManagerTest, WithTheMusicSwitchOffAMusicRequestAndItsStopRuleAreDropped) {
  sounds->playSound(effect("a.mp3"));
  settings->_isOpenMusic = false;
  SoundInfo loud = music("m.mp3");
  // Type 1 would stop music and effects alike, so a.mp3 playing on shows that the rule was not
  // applied.
  loud._needStopType = 1;
  sounds->playSound(loud);
  EXPECT_TRUE(sounds->musicList().empty());
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_TRUE(playing(sounds->soundList()[0]));
}

TEST_F(SoundManagerTest, TheSameNameStopsTheEarlierSoundUnlessItMayOverlap) {
  sounds->playSound(effect("a.mp3"));
  // A copy, because the next request takes this entry out of the list; the copy keeps the old
  // channel to ask about.
  const SoundManager::PlayEntry first = sounds->soundList()[0];
  sounds->playSound(effect("a.mp3"));
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_FALSE(playing(first));
  EXPECT_TRUE(playing(sounds->soundList()[0]));

  SoundInfo together = effect("a.mp3");
  // With the overlap flag the request stops nothing and gets an entry of its own beside the
  // earlier one.
  together._isCanOverlap = true;
  sounds->playSound(together);
  ASSERT_EQ(sounds->soundList().size(), 2u);
  EXPECT_TRUE(playing(sounds->soundList()[0]));
  EXPECT_TRUE(playing(sounds->soundList()[1]));
}

TEST_F(SoundManagerTest, AStopOnlyRequestStopsTheOlderOfTwoAndNothingForAnUnknownName) {
  SoundInfo together = effect("a.mp3");
  together._isCanOverlap = true;
  sounds->playSound(together);
  sounds->playSound(together);
  const auto older = sounds->soundList()[0];
  const auto newer = sounds->soundList()[1];

  sounds->playSound(stopOnly(effect("nothing.mp3")));
  EXPECT_EQ(sounds->soundList().size(), 2u);

  // One stop request ends one sound, the oldest of that name, so the newer entry moves up to index
  // 0.
  sounds->playSound(stopOnly(effect("a.mp3")));
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_FALSE(playing(older));
  EXPECT_TRUE(playing(newer));
  EXPECT_EQ(sounds->soundList()[0].soundChannel, newer.soundChannel);
}

TEST_F(SoundManagerTest, TheSameNameRuleKeepsToTheRequestsOwnList) {
  sounds->playSound(music("a.mp3"));
  sounds->playSound(effect("a.mp3"));
  EXPECT_TRUE(playing(sounds->musicList()[0]));
  EXPECT_TRUE(playing(sounds->soundList()[0]));
}

// Type 0 stops nothing, 1 both lists, 2 the music, 3 the effects; an unknown type such as 7 acts
// like 0.
TEST_F(SoundManagerTest, StopRules) {
  struct Case {
    int stopType;
    bool musicPlaysOn;
    bool effectPlaysOn;
  };
  for (const Case c :
       {Case{0, true, true}, Case{1, false, false}, Case{2, false, true}, Case{3, true, false}, Case{7, true, true}}) {
    SCOPED_TRACE("stop type " + std::to_string(c.stopType));
    // Empties both lists, so that index 0 below is this round's sound and not one left from the
    // round before.
    sounds->stopAll();
    sounds->playSound(music("m.mp3"));
    sounds->playSound(effect("a.mp3"));
    const auto m = sounds->musicList()[0];
    const auto e = sounds->soundList()[0];
    // Another name than the running effect's, so that only the stop type, not the same-name rule,
    // can end it.
    SoundInfo next = effect("b.mp3");
    next._needStopType = c.stopType;
    sounds->playSound(next);
    EXPECT_EQ(playing(m), c.musicPlaysOn);
    EXPECT_EQ(playing(e), c.effectPlaysOn);
    EXPECT_EQ(sounds->musicList().size(), c.musicPlaysOn ? 1u : 0u);
    ASSERT_FALSE(sounds->soundList().empty());
    EXPECT_EQ(sounds->soundList().back().soundName, "b.mp3") << "then it plays";
    EXPECT_TRUE(playing(sounds->soundList().back()));
  }
}

TEST_F(SoundManagerTest, StoppingAllMusicWhileOnlyEffectsPlayStopsNothingAndPlays) {
  sounds->playSound(effect("a.mp3"));
  SoundInfo next = music("m.mp3");
  // Type 2 finds the music list empty; that must neither touch the effect nor keep the new music
  // from starting.
  next._needStopType = 2;
  sounds->playSound(next);
  EXPECT_TRUE(playing(sounds->soundList()[0]));
  ASSERT_EQ(sounds->musicList().size(), 1u);
  EXPECT_TRUE(playing(sounds->musicList()[0]));
}

TEST_F(SoundManagerTest, VolumeChangesReachEveryEntryOfTheirListAlsoEndedOnes) {
  sounds->playSound(effect("missing.mp3"));  // silent: it has ended by the next step
  sounds->playSound(effect("a.mp3"));
  sounds->playSound(music("m.mp3"));
  loop.settle();
  settings->_soundVolume = 50;
  settings->_musicVolume = 20;
  // New volumes in the settings reach running entries only through this call. Type 1 updates the
  // effects; type 0, used below, reaches the music as well.
  sounds->changeSoundVolume(1);
  ASSERT_EQ(sounds->soundList().size(), 2u) << "an ended sound keeps its entry";
  EXPECT_DOUBLE_EQ(sounds->soundList()[0].volume, 0.5);
  EXPECT_DOUBLE_EQ(sounds->soundList()[1].volume, 0.5);
  EXPECT_DOUBLE_EQ(sounds->musicList()[0].volume, 1.0) << "type 1 leaves the music";
  sounds->changeSoundVolume(0);
  EXPECT_DOUBLE_EQ(sounds->musicList()[0].volume, 0.2);
}

TEST_F(SoundManagerTest, SwitchVoiceStopsWhatIsSwitchedOffAndDisposeStopsEverything) {
  sounds->playSound(music("m.mp3"));
  sounds->playSound(effect("a.mp3"));
  const auto m = sounds->musicList()[0];
  const auto e = sounds->soundList()[0];
  settings->_isOpenMusic = false;
  // Changing the switch alone stops nothing; this call brings the lists in line with it, and here
  // only the music is off.
  sounds->switchVoice();
  EXPECT_FALSE(playing(m));
  EXPECT_TRUE(sounds->musicList().empty());
  EXPECT_TRUE(playing(e));
  EXPECT_GT(scope.liveCount(), 0u);
  sounds->dispose();
  EXPECT_FALSE(playing(e));
  EXPECT_TRUE(sounds->soundList().empty());
  EXPECT_EQ(scope.liveCount(), 0u) << "nothing of the module's is left in the player";
  // After dispose a request is dropped without leaving even a silent entry.
  sounds->playSound(effect("a.mp3"));
  EXPECT_TRUE(sounds->soundList().empty());
}

TEST_F(SoundManagerTest, WithoutASoundPlayerRequestsAreSilentEntries) {
  player.reset();
  // Without a player the request still gets its entry, but with an invalid channel, which stopAll
  // then has to cope with.
  sounds->playSound(effect("a.mp3"));
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_FALSE(sounds->soundList()[0].soundChannel.valid());
  sounds->stopAll();
  EXPECT_TRUE(sounds->soundList().empty());
}

}  // namespace
}  // namespace app
