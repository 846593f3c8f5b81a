// The message queue and the room routing take whatever a game server sends: the fuzzed input is a byte
// stream, cut into chunks the way a socket delivers it, read by the packet codec, and every packet it raises
// goes into the main view's queue over a room whose players exist. Time passes between chunks, so busy
// phases end and waiting messages run. Nothing may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/control/socket/SocketDataAnalyze.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "tests/app/view/fuzz/FuzzRoom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  testsupport::FuzzRoom room(data[0]);
  // The second byte: how the stream is cut (1 to 256 bytes a chunk) and how long each pause is.
  const std::size_t chunk = 1 + static_cast<std::size_t>(data[1]);
  const auto codec = std::make_shared<app::SocketDataAnalyze>();
  codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [&room](platform::Event& event) {
    const auto* packet = static_cast<app::HasDataEvent&>(event).dataAs<app::SocketDataEventData>();
    if (packet != nullptr && !room.gone()) {
      room.view->handleGetData(packet->socketData);
    }
  });
  for (std::size_t at = 2; at < size && !room.gone(); at += chunk) {
    const std::size_t n = chunk < size - at ? chunk : size - at;
    if (codec->parse2NetData(data + at, n) == app::SocketDataAnalyze::StreamState::broken) {
      break;
    }
    room.loop.advance(static_cast<platform::Millis>(data[1] % 16) * 16);
  }
  // Whatever is still pending runs out.
  room.loop.advance(2000);
  codec->dispose();
  return 0;
}
