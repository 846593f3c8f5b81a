/*
 * Turns hosts into socket addresses. numericAddress parses a literal in place, while resolve runs
 * getaddrinfo on a detached thread and posts the result to the loop's inbox. That thread holds
 * copies of the host and port and a share of the inbox, so it never touches the NameResolver,
 * which may be gone by then.
 */
#include "platform/net/NameResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/Loop.h"
#include "platform/core/LoopInbox.h"

namespace platform {

namespace {

// Fills out only for a literal of this family; a host name makes inet_pton return 0. The port is
// stored in network byte order, so 80 becomes the bytes 00 50.
template <int Family, class SockAddr, class Field>
bool parseAs(const std::string& host, std::uint16_t port, Field SockAddr::*addressField,
             std::uint16_t SockAddr::*portField, ResolvedAddress& out) {
  auto* a = reinterpret_cast<SockAddr*>(&out.address);
  if (inet_pton(Family, host.c_str(), &(a->*addressField)) != 1) return false;
  reinterpret_cast<sockaddr*>(a)->sa_family = Family;
  a->*portField = htons(port);
  out.family = Family;
  out.length = sizeof(SockAddr);
  return true;
}

}  // namespace

std::optional<ResolvedAddress> numericAddress(const std::string& host, std::uint16_t port) {
  ResolvedAddress r;
  if (parseAs<AF_INET>(host, port, &sockaddr_in::sin_addr, &sockaddr_in::sin_port, r)) return r;
  r = {};
  if (parseAs<AF_INET6>(host, port, &sockaddr_in6::sin6_addr, &sockaddr_in6::sin6_port, r)) return r;
  return std::nullopt;
}

NameResolver::NameResolver(Loop& loop) : inbox_(loop.inbox()) {}

void NameResolver::resolve(const std::string& host, std::uint16_t port, Done done) {
  auto lookup = [inbox = inbox_, host, port](Done& reply) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo would list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    std::vector<ResolvedAddress> found;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) == 0) {
      for (addrinfo* a = list; a != nullptr && found.size() < 16; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        ResolvedAddress r;
        r.family = a->ai_family;
        r.length = a->ai_addrlen;
        std::memcpy(&r.address, a->ai_addr, a->ai_addrlen);
        found.push_back(r);
      }
      freeaddrinfo(list);
    }
    inbox->post([reply = std::move(reply), found = std::move(found)]() mutable { reply(std::move(found)); });
  };
  // Shared between the thread and the catch block, so done is still there to be answered with an
  // empty list if no thread can be started.
  auto shared = std::make_shared<Done>(std::move(done));
  try {
    // Detached: a slow name server must not hold up the program's end; the inbox drops a late answer.
    std::thread([lookup, shared] { lookup(*shared); }).detach();
  } catch (const std::system_error&) {
    inbox_->post([shared] { (*shared)({}); });
  }
}

}  // namespace platform
