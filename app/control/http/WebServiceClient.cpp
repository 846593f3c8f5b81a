/*
 * Sends named web calls for whichever scope is bound, and reports failures to a log and an
 * optional handler. bind stores the scope, loop and network; service then makes the HTTP client on
 * the first call that needs it, and unbind takes all of this down. sendEvent goes through that
 * client, so its calls belong to the bound scope. sendLoginLog bypasses it and hands its post
 * straight to the network service.
 */
#include "app/control/http/WebServiceClient.h"

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "platform/net/WebAddress.h"
#include "platform/net/WebNotices.h"

namespace app {

WebServiceClient::WebServiceClient(LogFun log) : log_(log) {}

// Defined here because the header only forward-declares Scope, and destroying the unique_ptr to it
// needs the complete type.
WebServiceClient::~WebServiceClient() = default;

void WebServiceClient::bind(std::string defaultBaseUrl, platform::Scope& owner, platform::Loop* loop,
                            platform::NetService* net) {
  baseUrl = std::move(defaultBaseUrl);
  // The client was built on a reference to the old scope, so it has to go before that scope is
  // replaced. The next call makes a new one with the new address.
  webService.reset();
  scope_ = std::make_unique<platform::Scope>(owner);
  loop_ = loop;
  net_ = net;
}

void WebServiceClient::unbind() {
  webService.reset();
  scope_.reset();
  loop_ = nullptr;
  net_ = nullptr;
}

void WebServiceClient::init(const std::string& url) {
  if (url.empty()) {
    return;
  }
  baseUrl = url;
  // A client already made has its own base address and must be told; one made later takes baseUrl
  // when service builds it.
  if (webService) {
    webService->setBaseAddress(baseUrl);
  }
}

platform::HttpClient* WebServiceClient::service() {
  if (!scope_ || scope_->isDisposed()) {
    return nullptr;
  }
  if (!webService) {
    if (net_ == nullptr) {
      return nullptr;
    }
    webService = std::make_unique<platform::HttpClient>(*net_, *scope_, baseUrl);
    webService->setTimeout(TIME_OUT_MS);
    webService->setMaxReplyBytes(MAX_REPLY_BYTES);
  }
  return webService.get();
}

void WebServiceClient::sendEvent(const std::string& name, ResultFun resultFun, FaultFun faultFun,
                                 std::optional<platform::FormFields> params) {
  if (name.empty()) {
    return;
  }
  // The log function and name are captured by value, so the failure path does not depend on this
  // object still existing.
  auto onFault = [log = log_, name, faultFun = std::move(faultFun)](const platform::HttpFailure& failure) {
    log("getFault: " + name);
    if (faultFun) {
      faultFun(failure);
    }
  };
  platform::HttpClient* const client = service();
  if (client == nullptr) {
    // No network (or nobody bound): the call fails, later than the call as any failure does.
    if (loop_ != nullptr && scope_ && !scope_->isDisposed()) {
      scope_->post(*loop_, [onFault = std::move(onFault)] {
        onFault(platform::HttpFailure{platform::HttpFailure::Kind::NoConnection, 0, "no network"});
      });
    } else {
      // With no loop or no live scope there is nothing to post on: the failure is only logged and
      // faultFun is not called.
      log_("getFault: " + name);
    }
    return;
  }
  auto onReply = [resultFun = std::move(resultFun)](const std::string& text) {
    if (resultFun) {
      resultFun(text);
    }
  };
  // The presence of params decides the method, not their content: an empty set of fields is still
  // a POST.
  if (params) {
    client->post(name, *params, std::move(onReply), std::move(onFault));
  } else {
    client->get(name, std::move(onReply), std::move(onFault));
  }
}

void WebServiceClient::sendLoginLog(int userid, int style, int roomid) {
  static constexpr const char* ADD_LOGON = "add_logon";
  platform::FormFields fields;
  fields.add("userid", userid).add("style", style).add("roomid", roomid);
  const std::string fault = std::string("getFault: ") + ADD_LOGON;
  // Only the network is required, not a live scope; after unbind there is none and the visit is
  // just logged as failed.
  if (net_ == nullptr) {
    log_(fault);
    return;
  }
  net_->notices().post(platform::resolveWebAddress(baseUrl, ADD_LOGON), fields, fault);
}

std::size_t WebServiceClient::outstanding() const { return webService ? webService->outstanding() : 0; }

}  // namespace app
