// Reassembly must not depend on where the socket cuts the stream: the packets raised for the stream fed in
// fuzzed chunks equal those raised for the stream fed at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/control/socket/SocketDataAnalyze.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/wire/SocketData.h"

namespace {

struct Raised {
  int main, sub, remain, length;
  std::vector<std::uint8_t> payload;
  bool operator==(const Raised&) const = default;
};

struct Recorder {
  std::shared_ptr<app::SocketDataAnalyze> codec = std::make_shared<app::SocketDataAnalyze>();
  std::vector<Raised> raised;
  Recorder() {
    codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [this](platform::Event& e) {
      const auto& d = *static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>()->socketData;
      raised.push_back({d.MainCommand, d.subCommand, d.remain, d.dataLen, d.ByteArr.bytes()});
    });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  // The first bytes give the chunk sizes (1 to 64), the rest is the stream.
  const std::size_t cuts = data[0] % 16;
  if (size < 1 + cuts) {
    return 0;
  }
  const std::uint8_t* stream = data + 1 + cuts;
  const std::size_t length = size - 1 - cuts;

  Recorder whole;
  const auto wholeState = whole.codec->parse2NetData(stream, length);

  Recorder chunked;
  auto chunkedState = app::SocketDataAnalyze::StreamState::open;
  std::size_t at = 0;
  for (std::size_t i = 0; at < length; ++i) {
    const std::size_t chunk = cuts == 0 ? 1 : 1 + data[1 + i % cuts] % 64;
    const std::size_t n = chunk < length - at ? chunk : length - at;
    const auto state = chunked.codec->parse2NetData(stream + at, n);
    if (state == app::SocketDataAnalyze::StreamState::broken) {
      chunkedState = state;
    }
    at += n;
  }
  if (wholeState != chunkedState || whole.raised != chunked.raised) {
    std::abort();
  }
  return 0;
}
