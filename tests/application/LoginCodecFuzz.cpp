// Any byte stream on the login link: the lobby's codec never raises a packet over its cap, and each reply's
// reader either reads its whole layout or refuses a payload shorter than it, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/RoomInfo.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "application/control/GetDataControl.h"
#include "application/control/socket/SocketDataAnalyze.h"

namespace {

using application::GetDataControl;

struct Reply {
  int sub;
  std::size_t layout;
  void (*read)(app::ByteBuffer&);
};

// The replies the lobby reads, with their layouts' lengths.
const Reply REPLIES[] = {
    {2, GetDataControl::REGIST_LENGTH, [](app::ByteBuffer& b) { GetDataControl::regist(b); }},
    {3, GetDataControl::LOGIN_LENGTH, [](app::ByteBuffer& b) { GetDataControl::login(b); }},
    {4, GetDataControl::GAME_INFO_LENGTH, [](app::ByteBuffer& b) { GetDataControl::gameInfo(b); }},
    {5, GetDataControl::ROOM_INFO_LENGTH, [](app::ByteBuffer& b) { GetDataControl::roomInfo(b); }},
    {7, GetDataControl::ONLINE_COUNT_LENGTH, [](app::ByteBuffer& b) { GetDataControl::onLineCount(b); }},
    {11, GetDataControl::DESK_CONFIG_LENGTH, [](app::ByteBuffer& b) { GetDataControl::roomExtInfo(b); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  // The first byte gives the chunk size the socket hands over (1 to 256), the rest is the stream.
  const std::size_t chunk = 1 + data[0];
  auto codec = std::make_shared<application::SocketDataAnalyze>();
  codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [](platform::Event& e) {
    app::SocketData& packet = *static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>()->socketData;
    if (packet.ByteArr.length() + 16 > application::SocketDataAnalyze::MAX_TOTAL_LENGTH) {
      std::abort();
    }
    for (const Reply& reply : REPLIES) {
      if (reply.sub != packet.subCommand) {
        continue;
      }
      bool refused = false;
      try {
        reply.read(packet.ByteArr);
      } catch (const app::PacketParseError&) {
        refused = true;
      }
      if (refused != (packet.ByteArr.length() < reply.layout)) {
        std::abort();
      }
    }
  });
  for (std::size_t at = 1; at < size; at += chunk) {
    const std::size_t n = chunk < size - at ? chunk : size - at;
    if (codec->parse2NetData(data + at, n) == application::SocketDataAnalyze::StreamState::broken) {
      break;
    }
  }
  return 0;
}
