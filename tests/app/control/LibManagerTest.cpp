// The queue of the module's packages: order, overall percent, completion, and a package that fails.
#include "app/control/LibManager.h"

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
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/system/AppFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class LibManagerTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  std::shared_ptr<platform::EventDispatcher> control = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<LibManager> libs = std::make_shared<LibManager>(*control, scope);
  // What the hub heard: "50", "100", "complete", "error gameResource/kov/kovFight.lbx".
  std::vector<std::string> heard;

  void SetUp() override {
    control->addEventListener(LibManager::LOAD_PROGRESS, [this](platform::Event& e) {
      heard.push_back(std::to_string(static_cast<int>(static_cast<HasDataEvent&>(e).dataAs<LoadProgressData>()->percent)));
    });
    control->addEventListener(LibManager::LOAD_COMPLETE, [this](platform::Event&) { heard.push_back("complete"); });
    control->addEventListener(LibManager::LOAD_ERROR, [this](platform::Event& e) {
      heard.push_back("error " + static_cast<HasDataEvent&>(e).dataAs<LoadErrorData>()->url);
    });
  }
  void TearDown() override { libs->dispose(); }

  // Each package reports the given byte steps of its total, one per loop step, then ends.
  void loadInSteps(std::vector<std::size_t> steps, std::size_t total, const std::string& failing = {}) {
    libs->setPackageLoad([this, steps, total, failing](const std::string& url, platform::Scope& owner,
                                                      PackageLoadCallbacks callbacks) {
      order.push_back(url);
      if (url == failing) {
        owner.post(loop, [callbacks] { callbacks.failed("broken"); });
        return;
      }
      for (std::size_t loaded : steps) {
        owner.post(loop, [callbacks, loaded, total] { callbacks.progress(loaded, total); });
      }
      owner.post(loop, [callbacks] { callbacks.done(); });
    });
  }

  void runAll() {
    for (int i = 0; i < 20; ++i) {
      loop.settle();
    }
  }

  std::vector<std::string> order;
};

TEST_F(LibManagerTest, TwoPackagesShareTheBarEqually) {
  loadInSteps({50, 100}, 100);
  libs->loadData();
  EXPECT_TRUE(heard.empty()) << "nothing completes inside the call";
  runAll();
  EXPECT_EQ(order, (std::vector<std::string>{"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"25", "50", "75", "100", "complete"}));
}

TEST_F(LibManagerTest, TestModeLoadsThreePackagesInOrderWithWholePercents) {
  loadInSteps({1}, 1);
  libs->singleGame();
  runAll();
  EXPECT_EQ(order, (std::vector<std::string>{"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx",
                                             "gameResource/kov/hall.lbx"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"33", "66", "100", "complete"}));
  for (const auto& item : libs->items()) {
    EXPECT_EQ(item.title, "lbx");
  }
}

TEST_F(LibManagerTest, TheQueueRunsOnce) {
  loadInSteps({1}, 1);
  libs->loadData();
  libs->loadData();
  libs->singleGame();
  runAll();
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete"), 1);
}

TEST_F(LibManagerTest, AFailingPackageStopsTheQueueAndIsReportedNotCompleted) {
  loadInSteps({1}, 1, "gameResource/kov/kovFight.lbx");
  libs->singleGame();
  runAll();
  EXPECT_EQ(order.size(), 2u) << "the hall package is never tried";
  EXPECT_EQ(heard, (std::vector<std::string>{"33", "error gameResource/kov/kovFight.lbx"}));
}

TEST_F(LibManagerTest, DisposeStopsTheQueue) {
  loadInSteps({1}, 1);
  libs->loadData();
  loop.step();  // the first package reports and ends; the second has started
  ASSERT_EQ(order.size(), 2u);
  libs->dispose();
  runAll();
  EXPECT_EQ(scope.liveCount(), 0u);
  EXPECT_TRUE(std::find(heard.begin(), heard.end(), "complete") == heard.end());
}

TEST_F(LibManagerTest, PackageFilesAreReadFromTheApplicationFolder) {
  const fs::path folder = fs::temp_directory_path() / ("lib-manager-" + std::to_string(getpid()));
  fs::create_directories(folder / "gameResource/kov");
  std::ofstream(folder / "gameResource/kov/gameCommon.lbx") << std::string(PackageFileLoad::PIECE_BYTES * 2, 'x');
  std::ofstream(folder / "gameResource/kov/kovFight.lbx") << "small";
  platform::AppFolder::set(folder);
  libs->loadData();
  runAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"25", "50", "100", "complete"})) << "the big one in two pieces";

  auto again = std::make_shared<LibManager>(*control, scope);
  heard.clear();
  fs::remove(folder / "gameResource/kov/kovFight.lbx");
  again->loadData();
  runAll();
  EXPECT_EQ(heard.back(), "error gameResource/kov/kovFight.lbx");
  again->dispose();
  platform::AppFolder::reset();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace app
