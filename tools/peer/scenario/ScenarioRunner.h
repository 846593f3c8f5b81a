#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/peer/Peer.h"
#include "tools/peer/scenario/Scenario.h"

namespace peer {

struct ScenarioResult {
  bool finished = false;  // false: still running when the wait ended
  bool passed = false;
  int failedStep = -1;  // 1-based
  // One line: `scenario "room-login" step 2 (expect game 2/1): _serverPort is 10002, expected 10001`.
  std::string failure;
  std::vector<std::string> log;  // one line per step done
};

// Plays a scenario against the peer's servers on a thread of its own.
class ScenarioRunner {
 public:
  // `variables` override the scenario's own; the peer's ports are always known as loginPort,
  // gamePort, cameraPort, smallGamePort, webPort, feedbackPort, with host and webBase.
  ScenarioRunner(Peer& peer, Scenario scenario, nlohmann::json variables = nlohmann::json::object());
  ~ScenarioRunner();  // stops a running scenario

  void start();
  ScenarioResult wait(std::chrono::milliseconds timeout);
  // True once the first `count` steps passed (false when one failed or the time ran out).
  bool waitForSteps(std::size_t count, std::chrono::milliseconds timeout);
  const Scenario& scenario() const { return scenario_; }
  void stop();

 private:
  void run();
  // Each returns "" when the step passed, else what went wrong.
  std::string runStep(const nlohmann::json& step);
  // The next packet of the link that no ignore rule drops and `accept` takes (the others are
  // skipped and counted); nothing when none came in time.
  std::optional<RecordedPacket> nextPacket(Link link, std::chrono::milliseconds timeout,
                                           const std::function<bool(const Packet&)>& accept, int& skipped);
  std::string send(const nlohmann::json& body);
  std::string expect(const nlohmann::json& body);
  // The differences between an expect step and one packet ("" when it fits).
  std::string check(const nlohmann::json& body, const RecordedPacket& packet);
  std::string expectWeb(const nlohmann::json& body);
  std::string expectNone(const nlohmann::json& body);
  std::string waitConnect(const nlohmann::json& body);
  std::string expectClose(const nlohmann::json& body);
  std::string close(const nlohmann::json& body);
  std::string setWebReply(const nlohmann::json& body);
  std::string wait(int ms);

  bool ignored(const Packet& p) const;
  std::chrono::milliseconds timeoutOf(const nlohmann::json& body) const;
  static Link linkOf(const nlohmann::json& body, const char* key = "link");

  Peer& peer_;
  Scenario scenario_;
  nlohmann::json variables_;
  std::map<Link, std::size_t> cursor_;  // received packets of each link already looked at
  std::size_t eventCursor_ = 0;
  std::vector<bool> webUsed_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable done_;
  ScenarioResult result_;
};

// A short description of a step for logs and failures: "expect game 2/1".
std::string describeStep(const nlohmann::json& step);

}  // namespace peer
