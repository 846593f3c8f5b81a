// Every shipped scenario, played against a mirror client that sends exactly what the scenario
// expects and reads what it sends: the files parse, name known fields and agree with themselves.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>

#include "tests/tools/peer/RawClient.h"
#include "tools/peer/Peer.h"
#include "tools/peer/scenario/ScenarioRunner.h"
#include "tools/peer/scenario/Variables.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace {

using nlohmann::json;
using testsupport::RawClient;

// What a client would send for an expectation: matchers become a value they accept.
json concrete(const json& v) {
  // Matchers are told from plain objects by their key, so a field group must not itself have a
  // member named like one, such as min or any. Anything else is rebuilt member by member, with
  // matchers resolved at every depth.
  if (v.is_object()) {
    if (v.contains("oneOf")) return v["oneOf"][0];
    if (v.contains("startsWith")) return v["startsWith"];
    if (v.contains("contains")) return v["contains"];
    if (v.contains("min")) return v["min"];
    // Null stands for "no particular value": an enclosing object leaves the member out, and
    // formText writes x in its place.
    if (v.contains("any")) return nullptr;
    json out = json::object();
    for (auto it = v.begin(); it != v.end(); ++it) {
      json c = concrete(it.value());
      if (!c.is_null()) out[it.key()] = c;
    }
    return out;
  }
  if (v.is_array()) {
    json out = json::array();
    // A null element stays in the array, unlike a null member of an object, so the elements after
    // it keep their positions.
    for (const json& e : v) out.push_back(concrete(e));
    return out;
  }
  return v;
}

// Builds a URL-encoded query or form body from the expected fields. Only values are escaped, keys
// go in as they stand. Members come out in key order: {"userid": 80358, "style": "2"} gives
// style=2&userid=80358.
std::string formText(const json& form) {
  std::string out;
  for (auto it = form.begin(); it != form.end(); ++it) {
    json c = concrete(it.value());
    // Strings are taken out with get because dump would wrap them in quotes; numbers and booleans
    // go through dump, so 80358 becomes the text 80358.
    std::string value = c.is_null() ? "x" : (c.is_string() ? c.get<std::string>() : c.dump());
    out += (out.empty() ? "" : "&") + it.key() + "=" + httplib::detail::encode_query_param(value);
  }
  return out;
}

// Plays the client's half of a scenario: what the runner expects is sent, what the runner sends is
// read. play walks the steps in order, step handles one of them, and client keeps one connection
// per link between steps. The peer and the runner are held by reference and must outlive the
// mirror.
class Mirror {
 public:
  Mirror(peer::Peer& p, peer::ScenarioRunner& runner, json variables)
      : peer_(p), runner_(runner), variables_(std::move(variables)) {}

  // "" when every step went as the scenario says.
  std::string play() {
    const auto& steps = runner_.scenario().steps;
    // i is also the number of steps that must be done before this one. The first message therefore
    // names the previous step counting from 1, while the second adds 1 to name the current step.
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // The client acts only once the peer has done the steps before, as a real one would.
      if (!runner_.waitForSteps(i, std::chrono::seconds(10)))
        return "the peer did not get past step " + std::to_string(i);
      // Variables are filled in just before each step rather than once at the start, because an
      // earlier step may have captured a value this one uses.
      std::string problem = step(peer::substituteVariables(steps[i], variables_));
      if (!problem.empty()) return "step " + std::to_string(i + 1) + ": " + problem;
    }
    return "";
  }

 private:
  // Gives the connection for a link, opening one when there is none yet or when fresh asks for it.
  // The reference is good only until a fresh connection replaces that client.
  RawClient& client(const std::string& link, bool fresh) {
    peer::Link l;
    peer::parseLink(link, l);
    auto& c = clients_[link];
    // The new client connects before the assignment destroys the old one, so the peer may see both
    // connections for a moment.
    if (!c || fresh) c = std::make_unique<testsupport::RawClient>(peer_.server(l).port());
    return *c;
  }

  // Acts out one step according to the key it carries and returns "" or the problem. A step with
  // none of the keys handled here counts as done.
  std::string step(const json& s) {
    if (s.contains("expect")) {
      const json& b = s["expect"];
      // With "first" the message must open a connection, so an existing one is replaced instead of
      // reused.
      RawClient& c = client(b["link"], b.value("first", false));
      // Raw bytes go out untouched, without a layout or a header made here.
      if (b.contains("hex")) {
        c.send(peer::parseHex(b["hex"].get<std::string>()));
        return "";
      }
      int main = b["main"], sub = b["sub"];
      json fields = concrete(b.value("fields", json::object()));
      // A layout is required even when the payload is given in hex, since a capture decodes the
      // payload with it.
      const peer::Layout* layout = peer::findLayout(main, sub, peer::Direction::ToServer);
      if (!layout) return "no client layout for " + std::to_string(main) + "/" + std::to_string(sub);
      // An exact payload wins over a prefix, and a prefix wins over fields. With neither form of
      // hex, the fields are encoded, as an empty object if the step names none.
      peer::Bytes payload = b.contains("payloadHex") ? peer::parseHex(b["payloadHex"].get<std::string>())
                            : b.contains("payloadStartsWith")
                                ? peer::parseHex(b["payloadStartsWith"].get<std::string>())
                                : peer::MessageCodec::encode(*layout, fields);
      // The length counts the 16-byte header, so 24 leaves 8 payload bytes; the payload is cut or
      // padded with zeros to fit. The length must be at least 16, as the subtraction is unsigned.
      if (b.contains("length")) payload.resize(b["length"].get<std::size_t>() - 16, 0);
      c.send(peer::makePacket(main, sub, b.value("remain", 0u), payload));
      if (b.contains("capture")) {
        // Captures read the payload as it was sent, after any resizing. Each entry maps a variable
        // name to the field it takes its value from.
        json decoded = peer::MessageCodec::decode(*layout, payload);
        for (auto it = b["capture"].begin(); it != b["capture"].end(); ++it)
          variables_[it.key()] = decoded[it.value().get<std::string>()];
      }
      return "";
    }
    if (s.contains("send")) {
      const json& b = s["send"];
      // Takes the very next packet on the link, so the order of sends counts. Only the kind is
      // compared, and for a raw hex send any whole packet will do.
      std::optional<peer::Packet> p = client(b["link"], false).read();
      if (!p) return "nothing came on " + b["link"].get<std::string>();
      if (b.contains("hex")) return "";
      std::string want = std::to_string(b["main"].get<int>()) + "/" + std::to_string(b["sub"].get<int>());
      return p->kind() == want ? "" : "got " + p->kind() + ", expected " + want;
    }
    if (s.contains("expectWeb")) {
      const json& b = s["expectWeb"];
      std::uint16_t port =
          b.value("server", std::string("web")) == "feedback" ? peer_.ports().feedback : peer_.ports().web;
      httplib::Client web("127.0.0.1", port);
      std::string path = b["path"];
      if (b.contains("query")) path += "?" + formText(b["query"]);
      auto r =
          b.value("method", std::string("GET")) == "POST"
              ? web.Post(path.c_str(), formText(b.value("form", json::object())), "application/x-www-form-urlencoded")
              : web.Get(path.c_str());
      // Any HTTP answer is enough here, even an error status; only a call that got no response is
      // a problem.
      return r ? "" : "the web call failed";
    }
    // A link that an earlier step opened is kept.
    if (s.contains("waitConnect")) client(s["waitConnect"], !clients_.count(s["waitConnect"]));
    // Here the mirror is the side that hangs up. The closed client stays in clients_, so a later
    // expect on this link needs "first" to get a working connection.
    if (s.contains("expectClose")) client(s["expectClose"], false).close();
    // Packets still on their way are read and dropped until the server's close shows up.
    if (s.contains("close")) return client(s["close"], false).closedByServer() ? "" : "the server kept the link open";
    return "";
  }

  peer::Peer& peer_;
  peer::ScenarioRunner& runner_;
  json variables_;
  std::map<std::string, std::unique_ptr<testsupport::RawClient>> clients_;
};

TEST(PeerScenario, EveryShippedScenarioAgreesWithAMirrorClient) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(peer::Scenario::shippedFolder())) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps runs and their output comparable.
  std::sort(names.begin(), names.end());
  // Without a lower bound, an empty or wrong folder would let the loop below pass without playing
  // anything.
  ASSERT_GE(names.size(), 11u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Each scenario gets its own peer. The runner and the mirror refer to it and are declared
    // later, so they are destroyed first.
    peer::Peer p;
    peer::Scenario scenario = peer::Scenario::shipped(name);
    peer::ScenarioRunner runner(p, scenario);
    json variables = scenario.variables;
    // The values of this run replace those of the same name in the scenario, so steps see the
    // ports the peer really listens on.
    variables.update(json{{"host", "127.0.0.1"},
                          {"gamePort", p.ports().game},
                          {"loginPort", p.ports().login},
                          {"cameraPort", p.ports().camera},
                          {"smallGamePort", p.ports().smallGame},
                          {"webPort", p.ports().web},
                          {"feedbackPort", p.ports().feedback},
                          {"webBase", p.webBaseUrl()}});
    runner.start();
    Mirror mirror(p, runner, variables);
    EXPECT_EQ(mirror.play(), "");
    // The mirror checks only kinds and connections; whether the sent fields matched is the
    // runner's verdict, so both have to agree.
    peer::ScenarioResult result = runner.wait(std::chrono::seconds(20));
    EXPECT_TRUE(result.passed) << result.failure;
  }
}

}  // namespace
