#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "platform/display/DisplayObject.h"

namespace apptest {

// The webcam frames raised below a display object: each a single raw-bytes item with its open flag.
struct SentFrames {
  struct Sent {
    std::vector<std::uint8_t> bytes;
    int isOpen = -1;
    int command = 0;
    int subCommand = 0;
    std::string typer;
  };
  std::vector<Sent> sent;

  void listen(platform::DisplayObject& parent) {
    parent.addEventListener(app::Events::SEND_DATA_TO_SERVER, [this](platform::Event& e) {
      const auto* event = dynamic_cast<app::HasDataEvent*>(&e);
      ASSERT_NE(event, nullptr);
      const auto* request = event->dataAs<app::SendRequest>();
      ASSERT_NE(request, nullptr);
      ASSERT_TRUE(request->sendData);
      ASSERT_EQ(request->sendData->size(), 1u);
      const auto& item = request->sendData->front();
      ASSERT_TRUE(item.isRawBytes());
      sent.push_back({std::get<app::SendItem::Bytes>(item.data), item.isOpen, request->command, request->subCommand,
                      request->typer});
    });
  }
  std::size_t offFrames() const {
    std::size_t n = 0;
    for (const auto& frame : sent) {
      n += frame.isOpen == 0 && frame.bytes == std::vector<std::uint8_t>{0} ? 1 : 0;
    }
    return n;
  }
  std::size_t pictures() const { return sent.size() - offFrames(); }
};

}  // namespace apptest
