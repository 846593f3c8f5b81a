#include "tools/peer/web/WebService.h"

#include <httplib.h>

#include <stdexcept>

namespace peer {
namespace {

std::map<std::string, std::string> parseQuery(const std::string& text) {
  httplib::Params params;
  httplib::detail::parse_query_text(text, params);
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : params) out[k] = v;
  return out;
}

}  // namespace

WebService::WebService(std::string name, std::uint16_t port, Recorder& recorder, WebReplies& replies)
    : name_(std::move(name)), recorder_(recorder), replies_(replies), server_(std::make_unique<httplib::Server>()) {
  auto handle = [this](const httplib::Request& req, const std::string& body, httplib::Response& res) {
    WebCall call;
    call.server = name_;
    call.method = req.method;
    call.path = req.path;
    std::size_t q = req.target.find('?');
    if (q != std::string::npos) call.query = parseQuery(req.target.substr(q + 1));
    call.body = body;
    if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") == 0) {
      call.form = parseQuery(body);
    }
    call.at = std::chrono::steady_clock::now();
    WebReply reply = replies_.reply(call);
    recorder_.webCall(std::move(call));
    // A slow service: the reply waits on this server thread, the client's loop goes on.
    if (reply.delayMs > 0 && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  };
  server_->Get(".*", [handle](const httplib::Request& req, httplib::Response& res) { handle(req, req.body, res); });
  // Posts are read through a content reader: the library refuses a form of more than 8 KB otherwise, and a
  // problem report carries a whole screen picture.
  server_->Post(".*",
                [handle](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
                  std::string body;
                  read([&body](const char* data, std::size_t length) {
                    body.append(data, length);
                    return true;
                  });
                  handle(req, body, res);
                });
  server_->set_keep_alive_max_count(100);
  int bound =
      port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + " for the " + name_ + " service");
  }
  port_ = static_cast<std::uint16_t>(bound);
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    finished_ = true;
  });
  // stop() only takes effect once the server loop runs.
  while (!server_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

WebService::~WebService() { stop(); }

void WebService::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

}  // namespace peer
