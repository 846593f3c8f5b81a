// The time from a packet's arrival on loopback to its handler on the loop, against a plain blocking read of
// the same traffic at the same moments. A sender thread writes 1,000 16-byte packets to two connections,
// each stamped with its send time, 1 to 3 ms apart (so the receivers are asleep when each arrives, as a
// seated client is): one is read by a thread blocked in recv(), the other by TcpSocket on the loop; each
// takes the difference at its handler. Goal: the loop's median within 1.5 times the blocking
// read's, and no tail from a polling interval (nothing near 8 ms).
//
//   net_packet_latency_bench [--packets N]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "platform/net/TcpSocket.h"

namespace {

using Steady = std::chrono::steady_clock;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

struct Listener {
  int fd = -1;
  std::uint16_t port = 0;
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd, 4) != 0) std::abort();
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { close(fd); }
};

// Accepts two connections and sends each the same count of stamped packets, 1 to 3 ms apart, to both at
// once (the first one alternating), so both receivers meet the machine's load at the same moments.
void sendStamped(int listenFd, int count) {
  int c[2];
  for (int& fd : c) {
    fd = accept(listenFd, nullptr, nullptr);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<int> gapUs(1000, 3000);
  for (std::int64_t i = 0; i < count; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
    for (int k = 0; k < 2; ++k) {
      const int fd = c[(i + k) % 2];
      std::int64_t packet[2] = {i, nowNs()};
      if (send(fd, packet, sizeof packet, MSG_NOSIGNAL) != sizeof packet) return;
    }
  }
  for (int fd : c) close(fd);
}

struct Figures {
  double median, p90, p99, max;
};

Figures figures(std::vector<double> us) {
  if (us.empty()) return {0, 0, 0, 0};
  std::sort(us.begin(), us.end());
  auto at = [&](double q) {
    return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))];
  };
  return {at(0.5), at(0.9), at(0.99), us.back()};
}

// The limit: a thread of its own blocked in recv().
std::vector<double> blockingRead(std::uint16_t port, int count) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) std::abort();
  std::vector<double> us;
  std::int64_t packet[2];
  std::size_t have = 0;
  while (static_cast<int>(us.size()) < count) {
    const ssize_t n = recv(fd, reinterpret_cast<char*>(packet) + have, sizeof packet - have, 0);
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
    if (have < sizeof packet) continue;
    us.push_back(static_cast<double>(nowNs() - packet[1]) / 1000.0);
    have = 0;
  }
  close(fd);
  return us;
}

// The loop's way: TcpSocket's data handler, the loop waiting in its one wait between packets.
std::vector<double> onTheLoop(std::uint16_t port, int count) {
  platform::MonotonicClock clock;
  platform::Loop loop(clock);
  platform::NetService net(loop);
  platform::Scope scope;
  platform::TcpSocket socket(net, scope);
  std::vector<double> us;
  socket.onOutcome([&](platform::SocketOutcome o) {
    if (o != platform::SocketOutcome::Connected) loop.quit(1);
  });
  socket.onData([&](std::size_t) {
    std::int64_t packet[2];
    while (socket.read({reinterpret_cast<std::uint8_t*>(packet), sizeof packet})) {
      us.push_back(static_cast<double>(nowNs() - packet[1]) / 1000.0);
      if (static_cast<int>(us.size()) == count) loop.quit(0);
    }
  });
  socket.connect("127.0.0.1", port, 5000);
  loop.run();
  socket.close();
  return us;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 1000;
  if (argc == 3 && std::string(argv[1]) == "--packets") count = std::max(10, std::atoi(argv[2]));
  Listener l;
  std::thread sender(sendStamped, l.fd, count);
  std::vector<double> plainUs;
  std::thread reader([&] { plainUs = blockingRead(l.port, count); });
  const Figures loop = figures(onTheLoop(l.port, count));
  reader.join();
  sender.join();
  const Figures plain = figures(plainUs);
  std::printf("%d packets, arrival to handler, microseconds   median     p90     p99     max\n", count);
  std::printf("  blocking read (the limit)                    %7.1f %7.1f %7.1f %7.1f\n", plain.median, plain.p90,
              plain.p99, plain.max);
  std::printf("  the loop (TcpSocket's data handler)          %7.1f %7.1f %7.1f %7.1f\n", loop.median, loop.p90,
              loop.p99, loop.max);
  std::printf("  median ratio %.2f (goal <= 1.5); loop p99 %.2f ms (goal: no 8 ms tail)\n", loop.median / plain.median,
              loop.p99 / 1000.0);
  return 0;
}
