// Send items built from fuzz input go through the packet builder and the reassembly and read back, with the
// field readers, as the values they were made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/control/socket/SocketDataAnalyze.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/wire/SocketData.h"

namespace {

using app::SendItem;
using app::SocketDataAnalyze;

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool more() const { return at < size; }
  std::uint8_t byte() { return at < size ? data[at++] : 0; }
  std::int64_t number() {
    std::int64_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return static_cast<std::int32_t>(v);
  }
};

[[noreturn]] void fail() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  std::vector<SendItem> items;
  while (in.more() && items.size() < 64) {
    switch (in.byte() % 7) {
      case 0:
        items.push_back(SendItem::byte(in.number()));
        break;
      case 1:
        items.push_back(SendItem::word(in.number()));
        break;
      case 2:
        items.push_back(SendItem::dword(in.number()));
        break;
      case 3:
        items.push_back(SendItem::longValue(in.number()));
        break;
      case 4: {
        const int width = in.byte() % 40;
        std::string text;
        for (int n = in.byte() % 48; n > 0; --n) text.push_back(static_cast<char>('!' + in.byte() % 90));
        items.push_back(SendItem::tchar(text, width));
        break;
      }
      case 5:
        items.push_back(SendItem::boolean(in.byte() & 1));
        break;
      default: {
        SendItem::Bytes raw(8);
        for (auto& b : raw) b = in.byte();
        items.push_back(SendItem::int64Bytes(raw));
      }
    }
  }
  const auto packet = SocketDataAnalyze::AnalyzeSend(items, 4, 110);

  auto codec = std::make_shared<SocketDataAnalyze>();
  std::shared_ptr<app::SocketData> received;
  codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [&](platform::Event& e) {
    received = static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>()->socketData;
  });
  // Cut the packet once, where the input says.
  const std::size_t cut = size == 0 ? 0 : data[0] % (packet.size() + 1);
  codec->parse2NetData(packet.data(), cut);
  codec->parse2NetData(packet.data() + cut, packet.size() - cut);
  if (!received || received->MainCommand != 4 || received->subCommand != 110 || received->remain != 0 ||
      received->dataLen != static_cast<int>(packet.size())) {
    fail();
  }

  auto& bytes = received->ByteArr;
  for (const SendItem& item : items) {
    const std::string tag = item.type;
    const std::int64_t v = item.number();
    if (tag == SendItem::BYTE) {
      const int expected = (v & 0xFF) == 0xFF ? -1 : static_cast<int>(v & 0xFF);
      if (SocketDataAnalyze::readByte(bytes) != expected) fail();
    } else if (tag == SendItem::WORD) {
      if (SocketDataAnalyze::readWord(bytes) != static_cast<int>(v & 0xFFFF)) fail();
    } else if (tag == SendItem::DWORD || tag == SendItem::LONG) {
      if (SocketDataAnalyze::readDword(bytes) != static_cast<std::int32_t>(v)) fail();
    } else if (tag == SendItem::TCHAR) {
      const auto& text = std::get<std::string>(item.data);
      const std::string expected = text.substr(0, static_cast<std::size_t>(item.len));
      if (SocketDataAnalyze::readLenChar(bytes, item.len) != expected) fail();
    } else if (tag == SendItem::BOOL) {
      if (SocketDataAnalyze::readByte(bytes) != (v != 0 ? 1 : 0)) fail();
    } else {
      const auto& raw = std::get<SendItem::Bytes>(item.data);
      if (bytes.readBytes(raw.size()) != raw) fail();
    }
  }
  if (bytes.bytesAvailable() != 0) fail();
  return 0;
}
