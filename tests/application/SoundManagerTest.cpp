// The lobby's sound player under SDL's dummy audio driver: one switch, full volume, no diagnostic line.
#include "application/control/SoundManager.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <unistd.h>

#include <filesystem>

#include "app/model/single/GameSetData.h"
#include "application/model/SoundInfo.h"
#include "application/model/single/ConfigData.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/media/SoundPlayer.h"
#include "tests/support/TestPaths.h"
#include "tests/app/model/single/DropSingletons.h"

namespace application {
namespace {

namespace fs = std::filesystem;

// Requests built here go to a SoundManager, while a SoundPlayer on a manually clocked loop takes
// its files from a temporary folder. The tests read the manager's two lists, effects and music,
// and ask the player whether a listed channel still plays. The switch they flip lives in the
// ConfigData singleton, so TearDown turns it back on for whatever test runs next.
SoundInfo request(const std::string& name, bool isMusic, int stopType = 0) {
  SoundInfo info;
  info._linkName = name;
  info._isTemp = true;
  info._isMusic = isMusic;
  info._needStopType = stopType;
  info._loopNum = 1000;
  return info;
}

class LobbySoundTest : public ::testing::Test {
 protected:
  // The process id keeps two runs at the same time apart, since TearDown removes the whole folder.
  fs::path folder = fs::temp_directory_path() / ("lobby-sound-" + std::to_string(getpid()));
  platform::ManualClock clock;
  platform::Loop loop{clock};
  std::unique_ptr<platform::SoundPlayer> player;
  platform::Scope scope;
  std::shared_ptr<SoundManager> sounds;

  void SetUp() override {
    fs::create_directories(folder);
    const fs::path beep = fs::path(testsupport::sourceDir()) / "tests/platform/media/fixtures/beep.mp3";
    for (const char* name : {"a.mp3", "m.mp3"}) {
      fs::copy_file(beep, folder / name, fs::copy_options::overwrite_existing);
    }
    player = std::make_unique<platform::SoundPlayer>(loop, folder.string());
    ASSERT_TRUE(player->audible());
    sounds = std::make_shared<SoundManager>(scope);
  }
  void TearDown() override {
    ConfigData::instance()->_isOpenSound = true;
    // The manager is disposed while the player still exists, and the player goes before the folder
    // it was given is deleted.
    sounds->dispose();
    player.reset();
    testsupport::dropSingletons();
    fs::remove_all(folder);
  }
};

TEST_F(LobbySoundTest, EverySoundPlaysAtFullVolumeWithoutALineWhateverTheModulesVolumes) {
  // These two settings belong to the modules. A manager that read them would give a volume other
  // than 1 and an empty music list.
  app::GameSetData::instance()->_soundVolume = 10;
  app::GameSetData::instance()->_isOpenMusic = false;
  testsupport::captureDiagnostics();
  sounds->playSound(request("a.mp3", false));
  sounds->playSound(request("m.mp3", true));
  const std::string log = testsupport::capturedDiagnostics();
  ASSERT_EQ(sounds->soundList().size(), 1u);
  ASSERT_EQ(sounds->musicList().size(), 1u) << "no music switch of its own";
  EXPECT_DOUBLE_EQ(sounds->soundList()[0].volume, 1);
  EXPECT_TRUE(player->isPlaying(sounds->musicList()[0].soundChannel));
  EXPECT_EQ(log.find("播放声音"), std::string::npos) << log;
}

TEST_F(LobbySoundTest, WithTheSwitchOffNeitherMusicNorEffectsPlayAndNoStopRuleRuns) {
  sounds->playSound(request("a.mp3", false));
  ConfigData::instance()->_isOpenSound = false;
  sounds->playSound(request("m.mp3", true, 1));
  // Stop type 3 clears the effects, so the one effect left from the first call shows that this
  // request was turned away before its stop rule.
  sounds->playSound(request("a.mp3", false, 3));
  ASSERT_EQ(sounds->soundList().size(), 1u);
  EXPECT_TRUE(sounds->musicList().empty());
  EXPECT_TRUE(player->isPlaying(sounds->soundList()[0].soundChannel)) << "the stop rules did not run";
  ConfigData::instance()->_isOpenSound = true;
  // The same stop type with the switch on again: now the rule runs and the effect goes.
  sounds->playSound(request("m.mp3", true, 3));
  EXPECT_TRUE(sounds->soundList().empty()) << "stop type 3 stops the effects";
  sounds->stopAll();
  EXPECT_TRUE(sounds->musicList().empty());
}

}  // namespace
}  // namespace application
