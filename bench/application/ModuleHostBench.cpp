// The lobby hosting the Tolvane module (run by hand; the release preset gives the figures): the scene of
// VantorGame, built on libkov as the program is, on the real clock.
// - RoomClickToModuleHall: from a room click to the module's hall (the module built its hall and asked the
//   host to hide the room strip), against the test peer's dealer run as its own process; beside it, in the
//   same run, the limit: GameKov.lbx read and opened by the module loader alone (moduleFile_ms) and the
//   module's two asset packages read by the package loader alone (packages_ms); and the part of the road
//   up to the module's main object made and handed its start (clickToModuleMade_ms).
// - HundredVisitsMemory: the heap the lobby holds after 100 room visits (in, out) beside before the first
//   and after the first, with no network (the module loads its packages, fails to connect, leaves by
//   itself): the goal is a growth under 2 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/event/Raise.h"
#include "app/interfaces/GameModuleEntry.h"
#include "app/interfaces/IGameHost.h"
#include "app/model/RoomInfo.h"
#include "application/control/http/Http.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/common/PublicFunction.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "bench/support/Figures.h"
#include "bench/support/Iterations.h"
#include "platform/assets/PackageLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "platform/system/MemoryRelease.h"
#include "platform/system/ModuleLoader.h"
#include "platform/system/Settings.h"
#include "tests/application/LobbyArt.h"
#include "tests/support/PumpUntil.h"

extern char** environ;

namespace {

using bench::median;
using bench::msSince;
using bench::residentKb;
using bench::Steady;

// vantor-peer --dealer in a process of its own, every server on a free port of 127.0.0.1.
class PeerProcess {
 public:
  PeerProcess() {
    folder_ = std::filesystem::temp_directory_path() / ("host-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::ifstream in(std::string(VANTOR_BENCH_SOURCE_DIR) + "/tools/peer/config/dealer.json");
    nlohmann::json config = nlohmann::json::parse(in);
    for (auto& room : config["rooms"]) room["port"] = 0;
    std::ofstream(folder_ / "dealer.json") << config.dump();
    const std::string peer = std::string(VANTOR_BENCH_DIST_DIR) + "/vantor-peer";
    std::vector<std::string> args{peer, "--dealer", "--quiet", "--config", (folder_ / "dealer.json").string()};
    for (const char* name : {"login", "game", "camera", "smallGame", "web", "feedback"}) {
      args.push_back("--port");
      args.push_back(std::string(name) + "=0");
    }
    args.push_back("--ports-file");
    args.push_back((folder_ / "ports.json").string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, peer.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // A process of its own announces nothing to this loop: its ports file is looked for.
    for (int i = 0; i < 1000 && pid_ > 0 && ports_.is_null(); ++i) {
      std::ifstream file(folder_ / "ports.json");
      std::stringstream text;
      text << file.rdbuf();
      ports_ = nlohmann::json::parse(text.str(), nullptr, false);
      if (ports_.is_discarded() || !ports_.contains("gamePorts")) ports_ = nullptr;
      if (ports_.is_null()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~PeerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(folder_);
  }
  bool ready() const { return !ports_.is_null(); }
  // The first room of the configuration: 金币房间, a gold room of base point 100.
  int gamePort() const { return ports_["gamePorts"][0].get<int>(); }
  std::string webBase() const { return ports_["webBase"].get<std::string>(); }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  nlohmann::json ports_;
};

// The lobby's main class as the module meets it.
class Host : public app::IGameHost {
 public:
  explicit Host(application::SceneView& scene) : scene_(scene) {}
  void showAlert(const std::string&) override {}
  void showRoomList(bool show) override {
    hallShown = hallShown || !show;
    scene_.showRoomList(show);
  }
  void updateUser(const app::IGameUser&) override {}
  void setMusic(bool) override {}
  void quitChild() override {
    ++quits;
    scene_.quitGame();
    application::PublicFunction::forceGc();
    scene_.showRoomList(true);
  }
  bool hallShown = false;
  int quits = 0;

 private:
  application::SceneView& scene_;
};

struct Lobby {
  platform::MonotonicClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
  platform::Scope scope;
  platform::Settings settings;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
  std::shared_ptr<application::SceneView> scene;
  std::shared_ptr<Host> host;
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();

  explicit Lobby(bool network) {
    platform::AppFolder::set(VANTOR_BENCH_DIST_DIR);
    testsupport::addLobbyArt(space);
    application::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    scene = application::SceneView::create(scope, loop);
    root->addChild(scene);
    host = std::make_shared<Host>(*scene);
    scene->setHost(host, network ? &net : nullptr, &settings);
    auto& config = *application::ConfigData::instance();
    config._myUserInfo = std::make_shared<application::UserInfo>();
    config._myUserInfo->_chrId = 80358;
    config._myUserInfo->_nikeName = "tester";
    config._myUserInfo->_gold = 9720;
    room->_roomId = 1;
    room->_gameId = 1;
    room->_isGoldRoom = true;
    room->_basePoint = 100;
    room->_baseRate = 2;
    room->_deskCount = 20;
    room->_chairCount = 3;
    room->_serverIp = "127.0.0.1";
    room->_roomName = "金币房间";
  }
  ~Lobby() {
    scene->quitGame();
    idle();
    scope.dispose();
    application::LibData::instance()->setSymbolSource(nullptr);
    application::ConfigData::instance()->_myUserInfo.reset();
    application::ConfigData::instance()->_curRoomInfo.reset();
    platform::AppFolder::reset();
  }
  void click() {
    auto& config = *application::ConfigData::instance();
    config._curRoomInfo = room;
    config._curSelectGameId = room->_gameId;
    app::raise(scene->gameListHall(), application::Events::ENTER_ONE_GAME, application::EnterGameData{"game"});
  }
  bool idle() {
    return testsupport::pumpUntil(
        loop, [&] { return scene->idle(); }, std::chrono::seconds(20));
  }
  // One visit with no network: in, then out by the module itself.
  bool visit() {
    const int quits = host->quits;
    click();
    return testsupport::pumpUntil(
               loop, [&] { return host->quits > quits; }, std::chrono::seconds(60)) &&
           idle();
  }

  // The module's file alone, as the scene loads it, then let go again.
  double moduleFileMs() {
    platform::ModuleLoader loader(loop);
    platform::Scope owner;
    std::shared_ptr<platform::LoadedModule> module;
    bool failed = false;
    platform::ModuleLoadCallbacks callbacks;
    callbacks.complete = [&](std::shared_ptr<platform::LoadedModule> m) { module = std::move(m); };
    callbacks.failed = [&](const std::string&) { failed = true; };
    const auto start = Steady::now();
    loader.load({"GameKov.lbx", app::GAME_MODULE_ABI_SYMBOL, app::GAME_MODULE_ABI, app::GAME_MODULE_ENTRY},
                std::move(callbacks), owner);
    testsupport::pumpUntil(loop, [&] { return module != nullptr || failed; });
    const double ms = msSince(start);
    if (module) {
      bool gone = false;
      module->unload([&](platform::MemoryUse) { gone = true; });
      testsupport::pumpUntil(loop, [&] { return gone; });
    }
    return ms;
  }
  // The module's two asset packages alone, read as its loader reads them.
  double packagesMs() {
    platform::Scope owner;
    platform::PackageLoader loader(loop, owner);
    const auto start = Steady::now();
    for (const char* address : {"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"}) {
      bool done = false;
      loader.load(
          address, nullptr, [&](std::shared_ptr<const platform::Package>) { done = true; },
          [&](const std::string&) { done = true; });
      testsupport::pumpUntil(loop, [&] { return done; });
    }
    return msSince(start);
  }
};

void RoomClickToModuleHall(benchmark::State& state) {
  PeerProcess peer;
  if (!peer.ready()) {
    state.SkipWithError("the peer did not start (is vantor-peer built?)");
    return;
  }
  Lobby lobby(true);
  lobby.room->_serverPort = peer.gamePort();
  application::Http::getInstance().baseUrl = peer.webBase();
  std::vector<double> file;
  std::vector<double> packages;
  std::vector<double> made;
  for (auto _ : state) {
    lobby.host->hallShown = false;
    const auto start = Steady::now();
    lobby.click();
    double madeAt = 0;
    const auto hallOrMade = [&] {
      if (madeAt == 0 && lobby.scene->game()) madeAt = msSince(start);
      return lobby.host->hallShown;
    };
    if (!testsupport::pumpUntil(lobby.loop, hallOrMade, std::chrono::seconds(60))) {
      state.SkipWithError("the module's hall did not come");
      return;
    }
    state.SetIterationTime(msSince(start) / 1000);
    made.push_back(madeAt);
    // Leaving through the host's own controls.
    lobby.scene->quitGame();
    if (!lobby.idle()) {
      state.SkipWithError("the module was not unloaded");
      return;
    }
    file.push_back(lobby.moduleFileMs());
    packages.push_back(lobby.packagesMs());
  }
  state.counters["moduleFile_ms"] = median(file);
  state.counters["packages_ms"] = median(packages);
  state.counters["limit_ms"] = median(file) + median(packages);
  state.counters["clickToModuleMade_ms"] = median(made);
}
BENCHMARK(RoomClickToModuleHall)
    ->UseManualTime()
    ->Iterations(bench::fixedIterations(10))
    ->Unit(benchmark::kMillisecond);

void HundredVisitsMemory(benchmark::State& state) {
  Lobby lobby(false);
  const int visits = bench::fixedIterations(100);
  for (auto _ : state) {
    malloc_trim(0);
    const std::size_t before = platform::heapBytesInUse();
    const long long rssBefore = residentKb();
    if (!lobby.visit()) {
      state.SkipWithError("the first visit did not end");
      return;
    }
    malloc_trim(0);
    const std::size_t afterFirst = platform::heapBytesInUse();
    for (int i = 1; i < visits; ++i) {
      if (!lobby.visit()) {
        state.SkipWithError("a visit did not end");
        return;
      }
    }
    malloc_trim(0);
    const std::size_t after = platform::heapBytesInUse();
    const auto mb = [](std::size_t to, std::size_t from) {
      return (static_cast<double>(to) - static_cast<double>(from)) / 1e6;
    };
    state.counters["visits"] = visits;
    state.counters["heapGrowth_MB"] = mb(after, before);
    state.counters["heapGrowthAfterFirst_MB"] = mb(after, afterFirst);
    state.counters["rssGrowth_MB"] = static_cast<double>(residentKb() - rssBefore) / 1e3;
    state.counters["goal_MB"] = 2;
  }
}
BENCHMARK(HundredVisitsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
