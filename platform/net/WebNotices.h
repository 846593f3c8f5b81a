#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Scope.h"
#include "platform/net/FormFields.h"
#include "platform/net/HttpClient.h"

namespace platform {

class NetService;

// Form posts that nobody waits for (a visit log sent as a game module leaves). They belong to the network
// service, not to the caller: one goes out even when its caller is disposed or unloaded right after, and no
// code of the caller's runs for it. Its reply's text, or the given line on a failure, is one diagnostic line.
class WebNotices {
 public:
  explicit WebNotices(NetService& net);
  ~WebNotices();
  WebNotices(const WebNotices&) = delete;
  WebNotices& operator=(const WebNotices&) = delete;

  // `address`: a whole http or https address.
  void post(const std::string& address, const FormFields& fields, std::string failureLine);
  std::size_t outstanding() const { return web_.outstanding(); }

 private:
  Scope scope_;
  HttpClient web_;
};

}  // namespace platform
