/*
 * Plays a scenario's steps against a connected client on a thread of its own and stops at the
 * first that fails. Each step goes through variable substitution and runStep to the method for its
 * kind, which returns an empty string on success or a text saying what went wrong. Steps wait on
 * the peer's recorder, and cursors per link, for events and for web calls remember what earlier
 * steps have used up. result_ is shared with the callers under mutex_. stopping_ ends the waits
 * early, so the predicates have to test it.
 */
#include "tools/peer/scenario/ScenarioRunner.h"

#include <stdexcept>

#include "tools/peer/Tracer.h"
#include "tools/peer/scenario/Variables.h"
#include "tools/peer/web/SamplePictures.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace peer {
namespace {

using nlohmann::json;

// Gives "5/3" for main 5 and sub 3, the form the ignore list uses; an absent number counts as 0.
std::string kindOf(const json& body) {
  return std::to_string(body.value("main", 0)) + "/" + std::to_string(body.value("sub", 0));
}

// The order matters: stepKind takes the first of these keys that a step contains. As "note" is
// last, a step with both "expect" and "note" runs as an expect and the note is only a remark.
const char* kStepKinds[] = {"send",        "expect", "expectWeb",   "expectNone", "waitConnect",
                            "expectClose", "close",  "setWebReply", "wait",       "note"};

// An empty result stands for a step that is no object or has none of the known keys.
std::string stepKind(const json& step) {
  if (!step.is_object()) return "";
  for (const char* k : kStepKinds) {
    if (step.contains(k)) return k;
  }
  return "";
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace

// run passes the step as written, before substitution, so the log shows ${name} and not its value.
std::string describeStep(const json& step) {
  std::string kind = stepKind(step);
  if (kind.empty()) return "unknown step";
  const json& b = step[kind];
  if (kind == "send" || kind == "expect") {
    std::string what = b.contains("hex") ? "raw" : kindOf(b);
    return kind + " " + b.value("link", std::string("?")) + " " + what;
  }
  if (kind == "expectWeb")
    return "expectWeb " + b.value("method", std::string("")) + " " + b.value("path", std::string("?"));
  if (kind == "wait") return "wait " + b.dump() + " ms";
  if (b.is_string()) return kind + " " + b.get<std::string>();
  if (b.is_object() && b.contains("link")) return kind + " " + b["link"].get<std::string>();
  return kind;
}

ScenarioRunner::ScenarioRunner(Peer& peer, Scenario scenario, json variables)
    : peer_(peer), scenario_(std::move(scenario)) {
  const Ports& p = peer_.ports();
  // Three layers, each overwriting the one before: the scenario's defaults, the peer's real host
  // and ports, then the caller's variables. A gamePort given by the caller therefore beats the
  // peer's own.
  variables_ = scenario_.variables;
  variables_.update(json{{"host", Peer::host()},
                         {"loginPort", p.login},
                         {"gamePort", p.game},
                         {"cameraPort", p.camera},
                         {"smallGamePort", p.smallGame},
                         {"webPort", p.web},
                         {"feedbackPort", p.feedback},
                         {"webBase", peer_.webBaseUrl()}});
  if (variables.is_object()) variables_.update(variables);
}

// The thread works on this object's members, so it has to be joined before they go.
ScenarioRunner::~ScenarioRunner() { stop(); }

// Does nothing while a thread exists. The scenario's web replies are in place before the thread
// starts, so a call the client makes during the first step already finds its reply.
void ScenarioRunner::start() {
  if (thread_.joinable()) return;
  for (auto it = scenario_.web.begin(); it != scenario_.web.end(); ++it) {
    json reply = it.value();
    // Turns the entry "x": {...} into the form of a setWebReply step, {"call": "x", ...}, so one
    // method serves both.
    reply["call"] = it.key();
    setWebReply(reply);
  }
  thread_ = std::thread([this] { run(); });
}

void ScenarioRunner::stop() {
  // Set before the wake, so that a waiting step finds it true when it tests its predicate again.
  stopping_ = true;
  peer_.recorder().wake();
  if (thread_.joinable()) thread_.join();
}

// A failing step adds a log line too, so the count alone is not enough: when step 3 fails the log
// has three entries, yet waitForSteps(3) is false.
bool ScenarioRunner::waitForSteps(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return done_.wait_for(lock, timeout, [&] { return result_.finished || result_.log.size() >= count; }) &&
         result_.log.size() >= count && result_.failure.empty();
}

// On a timeout this returns a copy of the result so far, with finished still false.
ScenarioResult ScenarioRunner::wait(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait_for(lock, timeout, [this] { return result_.finished; });
  return result_;
}

void ScenarioRunner::run() {
  for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
    if (stopping_) break;
    const json& step = scenario_.steps[i];
    std::string problem;
    std::string description = describeStep(step);
    try {
      // Substituted just before the step runs, so it sees values that earlier steps captured.
      // mutex_ is not held here, which lets callers read the progress during a long wait.
      problem = runStep(substituteVariables(step, variables_));
    } catch (const std::exception& e) {
      // A missing key, a bad type or an unknown link throws; it becomes an ordinary step failure
      // instead of ending the process from this thread.
      problem = e.what();
    }
    // Lives for one round of the loop, so it is released by the break as well, before the lock
    // after the loop is taken.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!problem.empty()) {
      result_.failedStep = static_cast<int>(i + 1);
      result_.failure =
          "scenario \"" + scenario_.name + "\" step " + std::to_string(i + 1) + " (" + description + "): " + problem;
      result_.log.push_back(result_.failure);
      break;
    }
    result_.log.push_back("step " + std::to_string(i + 1) + " " + description + ": ok");
    done_.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A stop counts as a failure only if steps were left: with all of them in the log the scenario
  // has still passed.
  if (stopping_ && result_.failure.empty() && result_.log.size() < scenario_.steps.size()) {
    result_.failure = "scenario \"" + scenario_.name + "\" was stopped";
  }
  result_.passed = result_.failure.empty();
  result_.finished = true;
  done_.notify_all();
}

bool ScenarioRunner::ignored(const Packet& p) const {
  for (const std::string& k : scenario_.ignore) {
    if (k == p.kind()) return true;
  }
  return false;
}

// The step's own timeoutMs comes first, then the scenario's. A step whose body is a plain string
// has no place for one and uses the scenario's.
std::chrono::milliseconds ScenarioRunner::timeoutOf(const json& body) const {
  return std::chrono::milliseconds(body.is_object() ? body.value("timeoutMs", scenario_.timeoutMs)
                                                    : scenario_.timeoutMs);
}

// Accepts the short form, a string naming the link, and the object form, which names it under key.
Link ScenarioRunner::linkOf(const json& body, const char* key) {
  std::string name = body.is_string() ? body.get<std::string>() : body.value(key, std::string());
  Link link;
  if (!parseLink(name, link))
    throw std::invalid_argument("unknown link \"" + name + "\" (login, game, camera, smallGame)");
  return link;
}

std::string ScenarioRunner::runStep(const json& step) {
  std::string kind = stepKind(step);
  if (kind.empty()) return "unknown step " + step.dump();
  const json& b = step[kind];
  if (kind == "send") return send(b);
  if (kind == "expect") return expect(b);
  if (kind == "expectWeb") return expectWeb(b);
  if (kind == "expectNone") return expectNone(b);
  if (kind == "waitConnect") return waitConnect(b);
  if (kind == "expectClose") return expectClose(b);
  if (kind == "close") return close(b);
  if (kind == "setWebReply") return setWebReply(b);
  if (kind == "wait") return wait(b.get<int>());
  return "";  // note
}

// Waits for a client first, so a send may stand at the start of a scenario, before anyone has
// connected. The packet goes to the newest connection of the link.
std::string ScenarioRunner::send(const json& b) {
  Link link = linkOf(b);
  TcpServer& server = peer_.server(link);
  bool connected = peer_.recorder().waitUntil(
      [&](const Recorder::State&) { return stopping_ || server.latestConnection() != 0; }, timeoutOf(b));
  if (stopping_) return "stopped";
  if (!connected) return std::string("no client is connected to the ") + linkName(link) + " server";
  int connection = server.latestConnection();
  // Sent exactly as written, without building a packet, so header and length are up to the
  // scenario. sendBytes adds no entry to the record.
  if (b.contains("hex")) {
    server.sendBytes(connection, parseHex(b["hex"].get<std::string>()));
    return "";
  }
  int main = b.at("main").get<int>();
  int sub = b.at("sub").get<int>();
  Bytes payload;
  // The payload comes from the first that applies: payloadHex, the sample picture, or the fields
  // encoded with the message's layout.
  if (b.contains("payloadHex")) {
    payload = parseHex(b["payloadHex"].get<std::string>());
  } else if (b.value("jpeg", false)) {
    payload = sampleJpeg();
  } else {
    const Layout* layout = findLayout(main, sub, Direction::ToClient);
    if (!layout) return "the peer knows no layout for " + kindOf(b) + " to a client; give payloadHex";
    payload = MessageCodec::encode(*layout, b.value("fields", json::object()));
  }
  Packet p = makePacket(static_cast<std::uint32_t>(main), static_cast<std::uint32_t>(sub), b.value("remain", 0u),
                        std::move(payload));
  if (b.contains("total")) p.total = b["total"].get<std::uint32_t>();  // a deliberately wrong length
  server.send(connection, p);
  return "";
}

// Returns the next packet of this link that no earlier step has consumed, or nothing on a timeout
// or stop. Packets that accept refuses are consumed too and counted in skipped.
std::optional<RecordedPacket> ScenarioRunner::nextPacket(Link link, std::chrono::milliseconds timeout,
                                                         const std::function<bool(const Packet&)>& accept,
                                                         int& skipped) {
  std::size_t& cursor = cursor_[link];
  std::optional<RecordedPacket> found;
  peer_.recorder().waitUntil(
      [&](const Recorder::State& st) {
        // Every test walks the record from its start and passes over the first cursor packets of
        // this link. With cursor 2, seen reaches 2 at the third packet, which is examined and
        // moves cursor to 3. Packets of other links do not count.
        std::size_t seen = 0;
        for (const RecordedPacket& p : st.received) {
          if (p.link != link || seen++ < cursor) continue;
          ++cursor;
          // Consumed without being counted, so ignored kinds do not show up in the "skipped"
          // number of a message.
          if (ignored(p.packet)) continue;
          if (!accept(p.packet)) {
            ++skipped;
            continue;
          }
          found = p;
          return true;
        }
        return stopping_.load();
      },
      timeout);
  return found;
}

std::string ScenarioRunner::expect(const json& b) {
  Link link = linkOf(b);
  bool skipOthers = b.value("skipOthers", false);
  bool untilMatch = b.value("skipUntilMatch", false);
  int main = b.at("main").get<int>();
  int sub = b.at("sub").get<int>();
  // One deadline for the whole step: each further try gets only the time left, so a stream of
  // packets that do not fit cannot prolong it.
  auto deadline = std::chrono::steady_clock::now() + timeoutOf(b);
  int skipped = 0;
  std::string lastDifference;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    std::optional<RecordedPacket> found = nextPacket(
        link, left < std::chrono::milliseconds(0) ? std::chrono::milliseconds(0) : left,
        [&](const Packet& p) {
          // Without skipOthers the next packet is taken whatever its kind, and check reports a
          // wrong one.
          return !skipOthers ||
                 (p.main == static_cast<std::uint32_t>(main) && p.sub == static_cast<std::uint32_t>(sub));
        },
        skipped);
    if (stopping_) return "stopped";
    if (!found) {
      // Only a skipUntilMatch step gets here with a difference; the last mismatch says more than a
      // bare timeout.
      if (!lastDifference.empty())
        return lastDifference + " (no matching packet within " + std::to_string(timeoutOf(b).count()) + " ms)";
      std::string more = skipped == 0 ? "" : " (skipped " + std::to_string(skipped) + " others)";
      return "nothing arrived within " + std::to_string(timeoutOf(b).count()) + " ms" + more;
    }
    std::string difference = check(b, *found);
    // skipUntilMatch: frames and other repeated packets may come between; the first that fits wins.
    if (difference.empty() || !untilMatch) return difference;
    lastDifference = difference;
  }
}

// A packet of the wrong kind is reported at once, since its content cannot be compared. Otherwise
// the differences are collected, so one run shows them together.
std::string ScenarioRunner::check(const json& b, const RecordedPacket& found) {
  int main = b.at("main").get<int>();
  int sub = b.at("sub").get<int>();
  const Packet& got = found.packet;
  if (got.main != static_cast<std::uint32_t>(main) || got.sub != static_cast<std::uint32_t>(sub)) {
    return "got " + Tracer::describe(got, true) + " instead";
  }
  std::vector<std::string> diffs;
  // The index counts from 0, while the message counts from 1.
  if (b.value("first", false) && found.indexInConnection != 0) {
    diffs.push_back("it was packet " + std::to_string(found.indexInConnection + 1) +
                    " of its connection, not the first");
  }
  if (b.contains("remain") && got.remain != b["remain"].get<std::uint32_t>()) {
    diffs.push_back("remain is " + std::to_string(got.remain) + ", expected " + b["remain"].dump());
  }
  if (b.contains("length") && got.total != b["length"].get<std::uint32_t>()) {
    diffs.push_back("total length is " + std::to_string(got.total) + ", expected " + b["length"].dump());
  }
  if (b.contains("hex")) {
    Bytes want = parseHex(b["hex"].get<std::string>());
    // Encodes the packet again, so "hex" compares header and payload together, whereas
    // "payloadHex" leaves the header out.
    Bytes whole = got.encode();
    if (whole != want) diffs.push_back("bytes are " + formatHex(whole, 64) + ", expected " + formatHex(want, 64));
  }
  if (b.contains("payloadHex")) {
    Bytes want = parseHex(b["payloadHex"].get<std::string>());
    if (got.payload != want)
      diffs.push_back("payload is " + formatHex(got.payload, 64) + ", expected " + formatHex(want, 64));
  }
  if (b.contains("payloadStartsWith")) {
    Bytes want = parseHex(b["payloadStartsWith"].get<std::string>());
    // The size test has to come first: std::equal reads want.size() bytes from the payload and
    // would run past the end of a shorter one.
    if (got.payload.size() < want.size() || !std::equal(want.begin(), want.end(), got.payload.begin())) {
      diffs.push_back("payload begins " + formatHex(got.payload, want.size() + 4) + ", expected " + formatHex(want));
    }
  }
  if (b.contains("fields")) {
    // Layouts depend on the direction, so a kind that send can encode may have none here.
    const Layout* layout = findLayout(main, sub, Direction::ToServer);
    if (!layout) return "the peer knows no layout for " + kindOf(b) + " from a client; use hex or payloadHex";
    json decoded = MessageCodec::decode(*layout, got.payload);
    if (decoded.contains("_missing")) {
      diffs.push_back("payload is " + std::to_string(got.payload.size()) + " bytes, shorter than its " +
                      std::to_string(layout->size()));
    }
    for (std::string& d : MessageCodec::match(*layout, b["fields"], decoded)) diffs.push_back(std::move(d));
  }
  // Only a packet that passed every check is captured, so those rejected on the way to a match
  // leave the variables alone.
  if (diffs.empty() && b.contains("capture")) {
    // {"variable": "field"}: later steps may use what the client chose (the card it played).
    const Layout* layout = findLayout(main, sub, Direction::ToServer);
    json decoded = layout ? MessageCodec::decode(*layout, got.payload) : json::object();
    for (auto it = b["capture"].begin(); it != b["capture"].end(); ++it) {
      std::string field = it.value().get<std::string>();
      if (!decoded.contains(field)) return "cannot capture " + field + ": the packet has no such field";
      variables_[it.key()] = decoded[field];
    }
  }
  return joined(diffs);
}

// Unlike packets, web calls may be matched in any order. Each call satisfies one step at most, and
// a call that does not fit stays available for later steps.
std::string ScenarioRunner::expectWeb(const json& b) {
  std::string path = b.at("path").get<std::string>();
  std::string method = b.value("method", std::string());
  std::string server = b.value("server", std::string());
  std::optional<WebCall> found;
  std::vector<std::string> closest;
  auto compare = [&](const WebCall& call) {
    std::vector<std::string> diffs;
    for (const char* part : {"form", "query"}) {
      if (!b.contains(part)) continue;
      const auto& have = std::string(part) == "form" ? call.form : call.query;
      for (auto it = b[part].begin(); it != b[part].end(); ++it) {
        auto h = have.find(it.key());
        if (h == have.end()) {
          diffs.push_back(std::string(part) + " field " + it.key() + " is missing");
          continue;
        }
        const json& want = it.value();
        json actual = h->second;
        bool ok = false;
        // An object describes a test on the text instead of a fixed value; if it holds none of
        // these keys the field does not match.
        if (want.is_object()) {
          if (want.contains("contains")) ok = h->second.find(want["contains"].get<std::string>()) != std::string::npos;
          // Searching backwards from position 0 can only match at the very start.
          if (want.contains("startsWith")) ok = h->second.rfind(want["startsWith"].get<std::string>(), 0) == 0;
          if (want.contains("any")) ok = true;
        } else {
          // Form and query values are text, so a wanted number is compared in its written form: 7
          // matches "7".
          ok = h->second == (want.is_string() ? want.get<std::string>() : want.dump());
        }
        if (!ok)
          diffs.push_back(std::string(part) + " field " + it.key() + " is " + actual.dump() + ", expected " +
                          want.dump());
      }
    }
    return diffs;
  };
  auto look = [&](const Recorder::State& st) {
    // Runs parallel to the recorded calls; new entries start unused and older marks are kept.
    if (webUsed_.size() < st.webCalls.size()) webUsed_.resize(st.webCalls.size(), false);
    for (std::size_t i = 0; i < st.webCalls.size(); ++i) {
      const WebCall& call = st.webCalls[i];
      if (webUsed_[i] || call.path != path) continue;
      if (!method.empty() && call.method != method) continue;
      if (!server.empty() && call.server != server) continue;
      std::vector<std::string> diffs = compare(call);
      if (diffs.empty()) {
        webUsed_[i] = true;
        found = call;
        return true;
      }
      // Reached by calls with the right path, method and server but other fields. The last one's
      // differences explain the failure if nothing fits in time.
      closest = diffs;
    }
    return stopping_.load();
  };
  peer_.recorder().waitUntil(look, timeoutOf(b));
  if (stopping_) return "stopped";
  if (found) return "";
  if (!closest.empty()) return joined(closest);
  std::string seen;
  for (const WebCall& c : peer_.recorder().webCalls()) seen += (seen.empty() ? "" : ", ") + c.method + " " + c.path;
  return "no " + (method.empty() ? std::string("call") : method) + " " + path + " arrived within " +
         std::to_string(timeoutOf(b).count()) + " ms" + (seen.empty() ? "" : " (seen: " + seen + ")");
}

// Accepts any packet, so the first one not on the ignore list fails the step at once. One that
// came earlier and was not consumed by a previous step counts as well.
std::string ScenarioRunner::expectNone(const json& b) {
  Link link = linkOf(b);
  int skipped = 0;
  std::optional<RecordedPacket> got = nextPacket(
      link, std::chrono::milliseconds(b.value("forMs", 500)), [](const Packet&) { return true; }, skipped);
  if (stopping_) return "stopped";
  return got ? "got " + Tracer::describe(got->packet, true) + ", expected nothing" : "";
}

std::string ScenarioRunner::waitConnect(const json& b) {
  Link link = linkOf(b);
  bool ok = peer_.recorder().waitUntil(
      [&](const Recorder::State& st) {
        // One cursor serves the events of all links, and everything before the match is used up.
        // If camera connects before login, a step waiting for login passes over the camera event,
        // so these steps have to follow the order of the connects.
        for (; eventCursor_ < st.events.size(); ++eventCursor_) {
          const LinkEvent& e = st.events[eventCursor_];
          if (e.link == link && e.kind == LinkEvent::Kind::Connected) {
            // The return skips the loop's own increment; without this the next step would find the
            // same connect again.
            ++eventCursor_;
            return true;
          }
        }
        return stopping_.load();
      },
      timeoutOf(b));
  if (stopping_) return "stopped";
  return ok ? "" : std::string("no client connected to the ") + linkName(link) + " server";
}

// Looks at the connections open now, not at past events: it waits until none is left on the link,
// and succeeds at once if there was none.
std::string ScenarioRunner::expectClose(const json& b) {
  Link link = linkOf(b);
  TcpServer& server = peer_.server(link);
  bool ok = peer_.recorder().waitUntil(
      [&](const Recorder::State&) { return stopping_ || server.openConnections().empty(); }, timeoutOf(b));
  if (stopping_) return "stopped";
  return ok ? "" : std::string("the client kept its ") + linkName(link) + " connection open";
}

std::string ScenarioRunner::close(const json& b) {
  peer_.close(linkOf(b));
  return "";
}

std::string ScenarioRunner::setWebReply(const json& b) {
  WebReply r;
  r.status = b.value("status", 200);
  r.contentType = b.value("contentType", std::string("text/plain; charset=utf-8"));
  // Both branches yield a temporary, which this reference keeps alive to the end of the method.
  const json& body = b.contains("body") ? b["body"] : json("");
  if (body.is_string()) {
    r.body = body.get<std::string>();
  } else {
    r.body = body.dump();
    // A body that is not a string goes out as JSON text and is labelled so, unless the scenario
    // names a content type itself.
    if (!b.contains("contentType")) r.contentType = "application/json; charset=utf-8";
  }
  peer_.webReplies().set(b.at("call").get<std::string>(), r);
  return "";
}

std::string ScenarioRunner::wait(int ms) {
  // Waiting on the recorder instead of sleeping lets stop cut the pause short.
  peer_.recorder().waitUntil([&](const Recorder::State&) { return stopping_.load(); }, std::chrono::milliseconds(ms));
  return stopping_ ? "stopped" : "";
}

}  // namespace peer
