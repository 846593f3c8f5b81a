#include "app/control/http/Http.h"

#include "app/GameKovSettings.h"
#include "app/control/DebugLog.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "platform/net/WebAddress.h"
#include "platform/net/WebNotices.h"

namespace app {

Http::Http(Token) : baseUrl(GameKovSettings::current().webBaseUrl) {}

Http::~Http() = default;

// A module start begins at the default base address, as a freshly loaded module does.
void Http::bind(platform::Scope& owner, platform::Loop* loop, platform::NetService* net) {
  baseUrl = GameKovSettings::current().webBaseUrl;
  webService.reset();
  scope_ = std::make_unique<platform::Scope>(owner);
  loop_ = loop;
  net_ = net;
}

void Http::dispose() {
  webService.reset();
  scope_.reset();
  loop_ = nullptr;
  net_ = nullptr;
  dropInstance(this);
}

void Http::init(const std::string& url) {
  if (url.empty()) {
    return;
  }
  baseUrl = url;
  if (webService) {
    webService->setBaseAddress(baseUrl);
  }
}

// Made on the first call of each binding, on the network service of that time.
platform::HttpClient* Http::service() {
  if (!scope_ || scope_->isDisposed()) {
    return nullptr;
  }
  if (!webService) {
    if (net_ == nullptr) {
      return nullptr;
    }
    webService = std::make_unique<platform::HttpClient>(*net_, *scope_, baseUrl);
  }
  return webService.get();
}

void Http::sendEvent(const std::string& name, ResultFun resultFun, FaultFun faultFun,
                     std::optional<platform::FormFields> params) {
  if (name.empty()) {
    return;
  }
  auto onFault = [name, faultFun = std::move(faultFun)](const platform::HttpFailure& failure) {
    DebugLog::debug("getFault: " + name);
    if (faultFun) {
      faultFun(failure);
    }
  };
  platform::HttpClient* const client = service();
  if (client == nullptr) {
    // No network (or no module running): the call fails, later than the call as any failure does.
    if (loop_ != nullptr && scope_ && !scope_->isDisposed()) {
      scope_->post(*loop_, [onFault = std::move(onFault)] {
        onFault(platform::HttpFailure{platform::HttpFailure::Kind::NoConnection, 0, "no network"});
      });
    } else {
      DebugLog::debug("getFault: " + name);
    }
    return;
  }
  auto onReply = [resultFun = std::move(resultFun)](const std::string& text) {
    if (resultFun) {
      resultFun(text);
    }
  };
  if (params) {
    client->post(name, *params, std::move(onReply), std::move(onFault));
  } else {
    client->get(name, std::move(onReply), std::move(onFault));
  }
}

// Sent as the module leaves, right before the host disposes and unloads it: the network service owns the
// call, so it goes out all the same and none of the module's code is left waiting for it.
void Http::sendLoginLog(int userid, int type, int roomid) {
  platform::FormFields fields;
  fields.add("userid", userid).add("style", type).add("roomid", roomid);
  const std::string fault = std::string("getFault: ") + ADD_LOGON;
  if (net_ == nullptr) {
    DebugLog::debug(fault);
    return;
  }
  net_->notices().post(platform::resolveWebAddress(baseUrl, ADD_LOGON), fields, fault);
}

std::size_t Http::outstanding() const { return webService ? webService->outstanding() : 0; }

}  // namespace app
