/*
 * Posts a form and logs either the reply's text or the given failure line; the callbacks hold no
 * reference to the caller or this object.
 */
#include "platform/net/WebNotices.h"

#include "platform/core/Log.h"

namespace platform {

WebNotices::WebNotices(NetService& net) : web_(net, scope_) {}

WebNotices::~WebNotices() = default;

void WebNotices::post(const std::string& address, const FormFields& fields, std::string failureLine) {
  web_.post(
      address, fields, [](const std::string& text) { diag(text); },
      [line = std::move(failureLine)](const HttpFailure&) { diag(line); });
}

}  // namespace platform
