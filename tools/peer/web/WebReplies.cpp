/*
 * Chooses the answer to an HTTP call. The request path is reduced to a call name, a reply set
 * under that name wins, and otherwise a built-in one is made from the settings and the form
 * fields. Sign-ins are remembered between calls, so the answers to signin and get_signin depend on
 * what came before. One mutex covers settings, overrides and sign-ins.
 */
#include "tools/peer/web/WebReplies.h"

#include <nlohmann/json.hpp>

#include "tools/peer/web/SamplePictures.h"

namespace peer {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

std::string asText(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace

// Only the extension test ignores case; other names keep theirs. "/head/7.PNG" gives "picture",
// and "/feedback" and "/feedback/" share one name.
std::string WebReplies::callName(const std::string& path) {
  std::string p = path.empty() || path[0] != '/' ? path : path.substr(1);
  std::string l = lower(p);
  if (endsWith(l, ".png") || endsWith(l, ".jpg") || endsWith(l, ".jpeg")) return "picture";
  if (p == "feedback") return "feedback/";
  return p;
}

void WebReplies::configure(const Settings& settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = settings;
}

// The key must be in the form callName returns, without the leading slash, or reply never finds
// it.
void WebReplies::set(const std::string& call, WebReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  overrides_[call] = std::move(reply);
}

void WebReplies::clear(const std::string& call) {
  std::lock_guard<std::mutex> lock(mutex_);
  overrides_.erase(call);
}

WebReply WebReplies::reply(const WebCall& call) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string name = callName(call.path);
  auto it = overrides_.find(name);
  // An override skips usual, so a replaced signin does not mark the user as signed.
  if (it != overrides_.end()) return it->second;
  return usual(name, call);
}

// Runs with mutex_ already held by reply; locking it again here would deadlock.
WebReply WebReplies::usual(const std::string& name, const WebCall& call) {
  using nlohmann::json;
  auto jsonReply = [](const json& j) { return WebReply{200, "application/json; charset=utf-8", j.dump()}; };
  // A missing form field reads as an empty string, so sign-in calls without a userid share one
  // entry.
  auto field = [&call](const char* key) {
    auto it = call.form.find(key);
    return it == call.form.end() ? std::string() : it->second;
  };
  if (name == "update.xml") {
    return WebReply{200, "text/xml; charset=utf-8",
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><update version=\"" + settings_.updateVersion +
                        "\" forceVer=\"" + settings_.updateForceVer + "\" url=\"" + settings_.updateUrl +
                        "\"/></root>\n"};
  }
  if (name == "littleGame.json") return jsonReply(json{{"littleGame", {{"game", json::array()}}}});
  if (name == "add_logon") return WebReply{200, "text/plain; charset=utf-8", "ok"};
  if (name == "get_signin") {
    // Asking only looks the user up: 3 when already signed in, 0 when not. Only signin adds the
    // user.
    json j{{"ret", signedToday_.count(field("userid")) ? 3 : 0}, {"day", settings_.signDay}};
    for (int i = 0; i < 7; ++i) j["point" + std::to_string(i + 1)] = settings_.signPoints[static_cast<std::size_t>(i)];
    return jsonReply(j);
  }
  if (name == "signin") {
    // insert reports true just for a new userid, so the first call answers 0 and repeats answer 3.
    // Nothing empties the set while this object lives.
    bool first = signedToday_.insert(field("userid")).second;
    return jsonReply(json{{"ret", first ? 0 : 3}});
  }
  if (name == "add_feedback") return jsonReply(json{{"ret", 1}});
  if (name == "feedback/index/ajaxSubmit.html") return WebReply{200, "text/plain; charset=utf-8", "ok"};
  if (name == "feedback/") {
    return WebReply{200, "text/html; charset=utf-8",
                    "<html><body><p>Reports received by the test peer.</p></body></html>"};
  }
  if (name == "picture") {
    // The path is lowered again because callName also accepts upper-case extensions.
    bool png = endsWith(lower(call.path), ".png");
    return WebReply{200, png ? "image/png" : "image/jpeg", asText(png ? samplePng() : sampleJpeg())};
  }
  return WebReply{404, "text/plain; charset=utf-8", "not found"};
}

}  // namespace peer
