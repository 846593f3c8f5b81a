#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Loop;
class LoopInbox;

// One address to connect to.
struct ResolvedAddress {
  int family = 0;
  sockaddr_storage address{};
  socklen_t length = 0;
};

// A numeric IPv4 or IPv6 host with its port; nothing for a name.
std::optional<ResolvedAddress> numericAddress(const std::string& host, std::uint16_t port);

// Looks host names up without blocking the loop: each lookup runs getaddrinfo on a helper thread of its own
// and hands the answer back through the loop's inbox, so it ends the loop's wait like any other input.
class NameResolver {
 public:
  using Done = std::function<void(std::vector<ResolvedAddress>)>;

  explicit NameResolver(Loop& loop);

  // done runs on the loop, at a later step, with the stream addresses found (empty: none). An answer that
  // comes after the loop ended is dropped.
  void resolve(const std::string& host, std::uint16_t port, Done done);

 private:
  std::shared_ptr<LoopInbox> inbox_;
};

}  // namespace platform
