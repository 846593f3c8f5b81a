// Costs on the loop thread: encoding a large form body (a problem report's picture) and receiving a
// stream of small packets from a loopback peer through the socket's buffer.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Scope.h"
#include "platform/net/FormFields.h"
#include "platform/net/NetService.h"
#include "platform/net/TcpSocket.h"

namespace {

void BM_FormEncodeReportPicture(benchmark::State& state) {
  // About the Base64 text of a full-screen JPEG at quality 50.
  std::string picture(static_cast<std::size_t>(state.range(0)), 'A');
  // A plus sign has to be escaped in a form body, so one byte in seven takes the encoder's longer
  // path and the rest are plain letters.
  for (std::size_t i = 0; i < picture.size(); i += 7) picture[i] = '+';
  platform::FormFields fields;
  fields.add("userid", 1024).add("title", "牌局问题 1.0.3").add("thumb", picture);
  for (auto _ : state) benchmark::DoNotOptimize(fields.encode());
  // Throughput counts the picture's bytes before encoding, 153600 per iteration for 150 << 10, and
  // leaves out the two short fields.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FormEncodeReportPicture)->Arg(150 << 10);

void BM_SocketReceivesSmallPackets(benchmark::State& state) {
  platform::MonotonicClock clock;
  platform::Loop loop(clock);
  platform::NetService net(loop);
  platform::Scope owner;

  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listener, 1);
  // The port was left at zero for bind, so the kernel picked a free one; getsockname() writes it
  // into addr, where connect() below reads it.
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

  platform::TcpSocket socket(net, owner);
  std::size_t packets = 0;
  // One call may cover several packets, so the handler reads until read() returns false.
  socket.onData([&](std::size_t) {
    std::uint8_t packet[32];
    while (socket.read(packet)) ++packets;
  });
  socket.connect("127.0.0.1", ntohs(addr.sin_port), 10000);
  while (!socket.connected()) loop.step();
  // The kernel completes the connection from the listen backlog, so connected() can turn true
  // before this call. Accepting before connect() would block this thread for good.
  int peer = ::accept(listener, nullptr, nullptr);

  const std::size_t perRound = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> burst(perRound * 32, 0x5a);
  for (auto _ : state) {
    // The target is set before sending, so a round ends only once the handler has counted the
    // whole burst. The loop does not step while send() blocks, so a burst has to fit the socket
    // buffers: 2048 packets are 65536 bytes.
    const std::size_t target = packets + perRound;
    ::send(peer, burst.data(), burst.size(), 0);
    while (packets < target) loop.step();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  ::close(peer);
  ::close(listener);
}
BENCHMARK(BM_SocketReceivesSmallPackets)->Arg(64)->Arg(2048);

}  // namespace
