/*
 * Runs the peer inside the test process and plays one scenario at a time against it. Each load
 * call turns its source into a Scenario for run(), which replaces the runner and hands it the
 * variables set so far. What the client sent is read back from the peer's recorder, while fields()
 * and send() translate payloads to and from named fields by the message's layout.
 */
#include "tests/support/peer/LocalPeer.h"

#include <stdexcept>

#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace testsupport {
namespace {

peer::PeerOptions peerOptions(const LocalPeer::Options& o) {
  peer::PeerOptions p;
  p.dealer = o.dealer;
  p.dealerSettings = o.dealerSettings;
  p.trace = o.trace;
  return p;  // every port 0: free ports
}

}  // namespace

LocalPeer::LocalPeer() : LocalPeer(Options{}) {}

LocalPeer::LocalPeer(Options options) : peer_(std::make_unique<peer::Peer>(peerOptions(options))) {}

// The runner was built on a reference to the peer, so it has to go first.
LocalPeer::~LocalPeer() {
  runner_.reset();
  peer_.reset();
}

std::string LocalPeer::feedbackUrl() const {
  return "http://127.0.0.1:" + std::to_string(peer_->ports().feedback) + "/feedback/index/ajaxSubmit.html";
}

// Nothing clears the variables, so a value stays for later scenarios too; setting the same name
// again replaces it.
void LocalPeer::setVariable(const std::string& name, nlohmann::json value) { variables_[name] = std::move(value); }

void LocalPeer::run(peer::Scenario scenario) {
  // The old runner ends before the new one is built, so the two never share the peer.
  runner_.reset();
  runner_ = std::make_unique<peer::ScenarioRunner>(*peer_, std::move(scenario), variables_);
  runner_->start();
}

void LocalPeer::loadScenario(const std::string& name) { run(peer::Scenario::shipped(name)); }

void LocalPeer::loadScenarioFile(const std::string& path) { run(peer::Scenario::load(path)); }

void LocalPeer::loadScenarioText(const std::string& json) {
  run(peer::Scenario::parse(nlohmann::json::parse(json), peer::Scenario::shippedFolder()));
}

peer::ScenarioResult LocalPeer::waitForScenario(std::chrono::milliseconds timeout) {
  if (!runner_) throw std::logic_error("no scenario was loaded");
  return runner_->wait(timeout);
}

std::vector<peer::RecordedPacket> LocalPeer::packets(peer::Link link) const { return peer_->recorder().received(link); }

std::vector<peer::WebCall> LocalPeer::webCalls() const { return peer_->recorder().webCalls(); }

std::optional<peer::RecordedPacket> LocalPeer::waitForPacket(peer::Link link, int main, int sub,
                                                             std::chrono::milliseconds timeout) {
  std::optional<peer::RecordedPacket> found;
  // The search covers the whole record, so a packet that came before the call counts too, and a
  // second call with the same arguments finds the same first packet again. When the time runs out,
  // found stays empty.
  peer_->recorder().waitUntil(
      [&](const peer::Recorder::State& st) {
        for (const peer::RecordedPacket& p : st.received) {
          if (p.link == link && p.packet.main == static_cast<std::uint32_t>(main) &&
              p.packet.sub == static_cast<std::uint32_t>(sub)) {
            found = p;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

std::optional<peer::WebCall> LocalPeer::waitForWebCall(const std::string& path, std::chrono::milliseconds timeout) {
  std::optional<peer::WebCall> found;
  peer_->recorder().waitUntil(
      [&](const peer::Recorder::State& st) {
        for (const peer::WebCall& c : st.webCalls) {
          if (c.path == path) {
            found = c;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

nlohmann::json LocalPeer::fields(const peer::RecordedPacket& p) {
  // The layout depends on the direction as well as on main and sub, so packets the peer sent can
  // be read here too.
  const peer::Layout* layout = peer::findLayout(static_cast<int>(p.packet.main), static_cast<int>(p.packet.sub),
                                                p.fromClient ? peer::Direction::ToServer : peer::Direction::ToClient);
  return layout ? peer::MessageCodec::decode(*layout, p.packet.payload) : nlohmann::json::object();
}

void LocalPeer::send(peer::Link link, int main, int sub, std::uint32_t remain, const nlohmann::json& fields) {
  const peer::Layout* layout = peer::findLayout(main, sub, peer::Direction::ToClient);
  // Where fields() answers an unknown message with an empty object, this throws before anything is
  // sent.
  if (!layout) throw std::invalid_argument("the peer knows no layout for this message");
  peer_->send(link, peer::makePacket(static_cast<std::uint32_t>(main), static_cast<std::uint32_t>(sub), remain,
                                     peer::MessageCodec::encode(*layout, fields)));
}

}  // namespace testsupport
