#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/peer/Peer.h"
#include "tools/peer/scenario/ScenarioRunner.h"

namespace testsupport {

// The test peer in this process for integration tests: every server on its own free 127.0.0.1
// port, torn down with the object. Load a scenario, start the client under test against
// ports() / webBaseUrl(), then waitForScenario(); the recorded packets and web calls stay readable.
class LocalPeer {
 public:
  struct Options {
    bool dealer = false;  // the dealer plays instead of a scenario (robots, real hands)
    peer::DealerSettings dealerSettings = peer::DealerSettings::defaults().forTests();
    bool trace = false;  // one line per packet on standard error
  };

  LocalPeer();
  explicit LocalPeer(Options options);
  ~LocalPeer();

  peer::Peer& peer() { return *peer_; }
  const peer::Ports& ports() const { return peer_->ports(); }
  static std::string host() { return peer::Peer::host(); }
  std::string webBaseUrl() const { return peer_->webBaseUrl(); }
  // The automatic reports' endpoint on the feedback server.
  std::string feedbackUrl() const;

  // Variables the next scenario sees (${name}); e.g. serverPort when the client's test port differs.
  void setVariable(const std::string& name, nlohmann::json value);
  // Starts a shipped scenario (tools/peer/scenarios/<name>.json), a file, or JSON text.
  void loadScenario(const std::string& name);
  void loadScenarioFile(const std::string& path);
  void loadScenarioText(const std::string& json);
  // passed, or finished == false when the time ran out; failure names the step and the difference.
  peer::ScenarioResult waitForScenario(std::chrono::milliseconds timeout = std::chrono::seconds(30));

  std::vector<peer::RecordedPacket> packets(peer::Link link) const;
  std::vector<peer::WebCall> webCalls() const;
  // The first client packet of that kind on the link (already there or arriving in time).
  std::optional<peer::RecordedPacket> waitForPacket(peer::Link link, int main, int sub,
                                                    std::chrono::milliseconds timeout = std::chrono::seconds(5));
  std::optional<peer::WebCall> waitForWebCall(const std::string& path,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // The named fields of a client packet, by its layout ({} when the peer knows none).
  static nlohmann::json fields(const peer::RecordedPacket& packet);
  // A server message to the newest client of the link, built from named fields.
  void send(peer::Link link, int main, int sub, std::uint32_t remain, const nlohmann::json& fields);

 private:
  void run(peer::Scenario scenario);

  std::unique_ptr<peer::Peer> peer_;
  std::unique_ptr<peer::ScenarioRunner> runner_;
  nlohmann::json variables_ = nlohmann::json::object();
};

}  // namespace testsupport
