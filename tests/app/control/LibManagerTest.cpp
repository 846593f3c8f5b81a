// The queue of the module's packages, on the built art: order, overall percent, completion, the symbols it
// hands the module, and a package that fails.
#include "app/control/LibManager.h"
#include "app/event/Events.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/model/single/LibData.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/system/AppFolder.h"
#include "tests/support/TestPaths.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Each test works on its own copy of the packages, so one can be removed or broken without
// touching the built art. The listeners on control only record what arrives, and the manual clock
// keeps loading still until a test runs the loop.
class LibManagerTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() / ("lib-manager-" + std::to_string(getpid()));
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  std::shared_ptr<platform::EventDispatcher> control = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<LibManager> libs;
  std::vector<int> percents;
  int completes = 0;
  std::vector<std::string> errors;

  void SetUp() override {
    fs::create_directories(folder / "gameResource/kov");
    for (const char* name : {"gameCommon.lbx", "kovFight.lbx", "hall.lbx"}) {
      fs::copy_file(fs::path(testsupport::distDir()) / "gameResource/kov" / name, folder / "gameResource/kov" / name,
                    fs::copy_options::overwrite_existing);
    }
    platform::AppFolder::set(folder);
    control->addEventListener(Events::LOAD_PROGRESS, [this](platform::Event& e) {
      // The cast to int cuts the fraction off, so a third of the bar is recorded as 33 and two
      // thirds as 66, never 67.
      percents.push_back(static_cast<int>(static_cast<HasDataEvent&>(e).dataAs<LoadProgressData>()->percent));
    });
    control->addEventListener(Events::LOAD_COMPLETE, [this](platform::Event&) { ++completes; });
    control->addEventListener(Events::LOAD_ERROR, [this](platform::Event& e) {
      errors.push_back(static_cast<HasDataEvent&>(e).dataAs<LoadErrorData>()->url);
    });
    libs = std::make_shared<LibManager>(*control, scope, &loop);
  }

  void TearDown() override {
    // The symbols live in a process-wide LibData, so they are dropped here as well; otherwise the
    // first test's check that fightView_link is unknown before loading would depend on the order
    // of the tests.
    libs->dispose();
    LibData::instance()->dispose();
    platform::AppFolder::reset();
    fs::remove_all(folder);
  }

  bool contains(int percent) const { return std::find(percents.begin(), percents.end(), percent) != percents.end(); }
};

TEST_F(LibManagerTest, TheTwoPackagesLoadInOrderSharingTheBarAndTheirSymbolsAreFound) {
  // The queue is already filled by the constructor, before loadData is called.
  EXPECT_EQ(libs->queue(),
            (std::vector<std::string>{"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"}));
  EXPECT_EQ(LibData::instance()->getClass("fightView_link"), nullptr);
  libs->loadData();
  EXPECT_TRUE(percents.empty()) << "nothing completes inside the call";
  loop.settle();
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  // Two packages get half the bar each: the first runs up to 50, the second from there to 100.
  EXPECT_TRUE(contains(50)) << "the first package's last byte";
  EXPECT_EQ(percents.back(), 100);
  EXPECT_NE(LibData::instance()->getClass("fightView_link"), nullptr) << "a symbol of the table art";
  EXPECT_EQ(LibData::instance()->getClass("no_such_link"), nullptr);
}

TEST_F(LibManagerTest, TestModeAddsTheHallPackageAndReportsWholeThirds) {
  // singleGame both adds the third package and starts the queue, so no loadData follows.
  libs->singleGame();
  EXPECT_EQ(libs->queue().back(), "gameResource/kov/hall.lbx");
  loop.settle();
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(contains(33));
  EXPECT_TRUE(contains(66));
  EXPECT_EQ(percents.back(), 100);
}

TEST_F(LibManagerTest, TheQueueRunsOnce) {
  libs->loadData();
  libs->loadData();
  // A started queue ignores further calls: hall.lbx is not added, the size stays 2 and completion
  // is reported once.
  libs->singleGame();
  loop.settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(libs->queue().size(), 2u);
}

TEST_F(LibManagerTest, AMissingOrBrokenPackageStopsTheQueueAndIsReportedNeverCompleted) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "broken" : "missing");
    // In the second round the file is already gone; fs::remove then just returns false.
    fs::remove(folder / "gameResource/kov/kovFight.lbx");
    if (broken) {
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // queue reads it.
      std::ofstream(folder / "gameResource/kov/kovFight.lbx") << "not a package";
    }
    // The fixture's own manager stays idle here. The new one reports through the same control, so
    // the fixture's listeners record its events.
    auto failing = std::make_shared<LibManager>(*control, scope, &loop);
    errors.clear();
    completes = 0;
    failing->singleGame();
    loop.settle();
    // Exactly one error: the queue has stopped at its second package, and hall.lbx behind it
    // brings neither an error nor a completion.
    EXPECT_EQ(errors, std::vector<std::string>{"gameResource/kov/kovFight.lbx"});
    EXPECT_EQ(completes, 0);
    failing->dispose();
  }
}

TEST_F(LibManagerTest, DisposeStopsTheQueueAndReleasesTheArt) {
  libs->loadData();
  // One step lets the loading get under way but must not finish it, or completes would already be
  // 1. TearDown disposes the same manager again, so dispose has to bear a second call.
  loop.step();
  libs->dispose();
  loop.settle();
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(scope.liveCount(), 0u);
  EXPECT_EQ(LibData::instance()->getClass("fightView_link"), nullptr);
}

}  // namespace
}  // namespace app
