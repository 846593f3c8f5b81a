// The lobby as a player meets it (run by hand; the release preset gives the figures), VantorGame in this
// process on the real clock against the test peer's dealer, its screen drawn headless at 1920 × 1080:
// - StartToLoginWindow: from VantorGame made to the first frame that shows the login window (the start-up
//   queue, the version check, the small-game list, the login window), beside the two web round trips of that
//   road made by a plain blocking client in the same run (webRoundTrips_ms).
// - LoginPressToGameList: from the login button's press to the first frame of the game list (the login
//   window gone, the player in the hall), beside the peer's own login round trip on a plain blocking socket
//   in the same run (peerLogin_ms, the limit), and the write of the remembered name that the press makes at
//   once (storeWrite_ms: the local store replaced in one step, with its two fsyncs).
// - GameListMemory: the heap the lobby holds at the game list (from before VantorGame is made), and the
//   process's resident growth; the login window's figure beside it.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/view/common/ArtParts.h"
#include "application/VantorGame.h"
#include "application/VantorGameSettings.h"
#include "application/control/http/Http.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/View.h"
#include "application/view/login/LoginView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "bench/support/Figures.h"
#include "bench/support/Iterations.h"
#include "platform/codec/Md5.h"
#include "platform/core/Loop.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Scope.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Screen.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "platform/system/KeyValueStore.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace {

using bench::median;
using bench::msSince;
using bench::residentKb;
using bench::Steady;

// A plain blocking connection to the peer, for its own round trips.
class Blocking {
 public:
  explicit Blocking(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ok_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~Blocking() { close(fd_); }
  bool ok() const { return ok_; }
  bool sendAll(const std::vector<std::uint8_t>& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Reads until `done` says the bytes so far hold the answer.
  template <typename Done>
  bool readUntil(Done done) {
    std::vector<std::uint8_t> in;
    std::uint8_t chunk[4096];
    while (!done(in)) {
      const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      in.insert(in.end(), chunk, chunk + n);
    }
    return true;
  }

 private:
  int fd_;
  bool ok_ = false;
};

// The peer's login round trip: a login packet of tester, up to its whole 1/3 answer.
double peerLoginRoundTrip(std::uint16_t port) {
  Blocking link(port);
  if (!link.ok()) return -1;
  const auto* layout = peer::findLayout(1, 3, peer::Direction::ToServer);
  const auto packet =
      peer::makePacket(
          1, 3, 0,
          peer::MessageCodec::encode(*layout, {{"userName", "tester"}, {"password", platform::md5Hex("tester1")}}))
          .encode();
  const auto start = Steady::now();
  link.sendAll(packet);
  const bool answered = link.readUntil([](const std::vector<std::uint8_t>& in) {
    if (in.size() < 16) return false;
    const std::uint32_t total = in[12] | (in[13] << 8) | (in[14] << 16) | (static_cast<std::uint32_t>(in[15]) << 24);
    return in.size() >= total;
  });
  return answered ? msSince(start) : -1;
}

// A plain HTTP/1.0 GET to the peer's web service, up to the closed connection.
double webRoundTrip(std::uint16_t port, const std::string& path) {
  Blocking link(port);
  if (!link.ok()) return -1;
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
  const auto start = Steady::now();
  link.sendAll(std::vector<std::uint8_t>(request.begin(), request.end()));
  link.readUntil([](const std::vector<std::uint8_t>&) { return false; });  // ends when the server closes
  return msSince(start);
}

std::uint16_t portOf(const std::string& url) {
  return static_cast<std::uint16_t>(std::atoi(url.c_str() + url.rfind(':') + 1));
}

// VantorGame on the real clock against the dealer, drawn headless.
struct Lobby {
  testsupport::LocalPeer peer{[] {
    testsupport::LocalPeer::Options options;
    options.dealer = true;
    return options;
  }()};
  platform::MonotonicClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
  std::unique_ptr<platform::Scope> scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::unique_ptr<platform::Screen> screen = platform::Screen::open(/*headless*/ true, "bench");
  std::shared_ptr<application::VantorGame> game;
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()));

  Lobby() {
    // The remembered name goes to a store of this run's own.
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    platform::AppFolder::set(VANTOR_BENCH_DIST_DIR);
    application::VantorGameSettings::current().serverConfig = {
        {"serverConfig.webBaseUrl", peer.webBaseUrl()},
        {"serverConfig.loginServerIp", "127.0.0.1"},
        {"serverConfig.loginServerPort", std::to_string(peer.ports().login)}};
  }
  ~Lobby() {
    end();
    ::unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(data);
  }

  void start() {
    application::VantorGame::Program program;
    program.exit = [](int) {};
    program.afterFrames = [](int, std::function<void()>) {};
    program.openAddress = [](const std::string&) { return false; };
    scope = std::make_unique<platform::Scope>();
    game = application::VantorGame::create(*scope, loop, &net, std::move(program), 100);
    stage->addChild(game);
  }
  void end() {
    if (!game) return;
    stage->removeChild(game);
    game.reset();
    scope->dispose();
    application::Http::getInstance().unbind();
    auto& config = *application::ConfigData::instance();
    config._gameConnectArr.clear();
    config._myUserInfo.reset();
    application::LibData::instance()->setSymbolSource(nullptr);
    testsupport::dropSingletons();
  }
  std::shared_ptr<application::LoginView> loginView() const {
    return std::dynamic_pointer_cast<application::LoginView>(
        game->view().windows().GetWindow(application::LoginView::NAME));
  }
  // Steps the loop until done, then draws the frame; false when it did not come.
  bool frameWhen(const std::function<bool()>& done) {
    if (!testsupport::pumpUntil(loop, done, std::chrono::seconds(20))) return false;
    screen->renderIfNeeded(*stage);
    return true;
  }
  bool atLoginWindow() {
    return frameWhen([&] { return game->view().mouseChildren() && loginView() != nullptr; });
  }
  void fillLogin() {
    const auto login = loginView();
    login->nameField()->setText("tester");
    login->passwordField()->setText("tester1");
  }
  // The player presses the login button; the frame of the game list once the player is in.
  bool pressLoginUntilGameList() {
    const auto before = application::ConfigData::instance()->_myUserInfo;
    const auto button = app::ArtParts::part(loginView()->art(), "btnOk");
    platform::PointerEvent click(platform::PointerEvent::kClick, button->localToGlobal({1, 1}), true, false);
    button->dispatchEvent(click);
    return frameWhen([&] {
      const auto now = application::ConfigData::instance()->_myUserInfo;
      return now != nullptr && now != before && loginView() == nullptr;
    });
  }
};

void StartToLoginWindow(benchmark::State& state) {
  Lobby lobby;
  std::vector<double> web;
  for (auto _ : state) {
    const auto start = Steady::now();
    lobby.start();
    if (!lobby.atLoginWindow()) {
      state.SkipWithError("no login window (is the art built?)");
      return;
    }
    state.SetIterationTime(msSince(start) / 1000);
    lobby.end();
    const std::uint16_t port = portOf(lobby.peer.webBaseUrl());
    web.push_back(webRoundTrip(port, "/update.xml?rdn=0.5") + webRoundTrip(port, "/littleGame.json"));
  }
  state.counters["webRoundTrips_ms"] = median(web);
}
BENCHMARK(StartToLoginWindow)->UseManualTime()->Iterations(bench::fixedIterations(5))->Unit(benchmark::kMillisecond);

void LoginPressToGameList(benchmark::State& state) {
  Lobby lobby;
  lobby.start();
  if (!lobby.atLoginWindow()) {
    state.SkipWithError("no login window (is the art built?)");
    return;
  }
  std::vector<double> peer;
  std::vector<double> store;
  for (auto _ : state) {
    // A login again while logged in replaces the record: each round is the same road.
    if (!lobby.loginView()) {
      lobby.game->view().showLogin();
      lobby.frameWhen([&] { return lobby.loginView() != nullptr; });
    }
    lobby.fillLogin();
    const auto start = Steady::now();
    if (!lobby.pressLoginUntilGameList()) {
      state.SkipWithError("the game list did not come");
      return;
    }
    state.SetIterationTime(msSince(start) / 1000);
    // The peer refuses a second connection's login of the same account as in use: the answer's length is
    // the same, and so is the peer's work.
    peer.push_back(peerLoginRoundTrip(lobby.peer.ports().login));
    const auto write = Steady::now();
    auto account = platform::KeyValueStore::open("benchAccount", lobby.data);
    account->set("userName", "tester");
    account->flush();
    store.push_back(msSince(write));
  }
  state.counters["peerLogin_ms"] = median(peer);
  state.counters["storeWrite_ms"] = median(store);
}
BENCHMARK(LoginPressToGameList)->UseManualTime()->Iterations(bench::fixedIterations(20))->Unit(benchmark::kMillisecond);

void GameListMemory(benchmark::State& state) {
  Lobby lobby;
  for (auto _ : state) {
    malloc_trim(0);
    const std::size_t heapBefore = mallinfo2().uordblks;
    const long long rssBefore = residentKb();
    lobby.start();
    if (!lobby.atLoginWindow()) {
      state.SkipWithError("no login window (is the art built?)");
      return;
    }
    const std::size_t heapLogin = mallinfo2().uordblks;
    lobby.fillLogin();
    if (!lobby.pressLoginUntilGameList()) {
      state.SkipWithError("the game list did not come");
      return;
    }
    const std::size_t heapList = mallinfo2().uordblks;
    state.counters["heapAtLogin_MB"] = static_cast<double>(heapLogin - heapBefore) / 1e6;
    state.counters["heapAtGameList_MB"] = static_cast<double>(heapList - heapBefore) / 1e6;
    state.counters["rssGrowth_MB"] = static_cast<double>(residentKb() - rssBefore) / 1e3;
    state.counters["rss_MB"] = static_cast<double>(residentKb()) / 1e3;
    lobby.end();
  }
}
BENCHMARK(GameListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
