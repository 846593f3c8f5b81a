/*
 * Turns the requests recorded below a display object into webcam frames and counts switch-off
 * frames apart from pictures. listen() must come before the action under test; the list is rebuilt
 * from the recorded events on each call.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "tests/app/event/RaisedEvents.h"

namespace testsupport {

// The webcam frames among the requests raised below a display object: each a single raw-bytes item with its
// open flag.
struct SentFrames {
  struct Sent {
    std::vector<std::uint8_t> bytes;
    int isOpen = -1;
    int command = 0;
    int subCommand = 0;
    std::string typer;
  };
  testsupport::RaisedEvents events;

  void listen(platform::DisplayObject& parent) { events.recordOn(parent); }
  std::vector<Sent> sent() const {
    std::vector<Sent> frames;
    for (const auto& request : events.sent) {
      if (!request.sendData || request.sendData->size() != 1 || !request.sendData->front().isRawBytes()) {
        // Fails the test but goes on, so the remaining frames are still returned.
        ADD_FAILURE() << "a request that is no webcam frame";
        continue;
      }
      const auto& item = request.sendData->front();
      frames.push_back(
          {std::get<app::SendItem::Bytes>(item.data), item.isOpen, request.command, request.subCommand, request.typer});
    }
    return frames;
  }
  std::size_t offFrames() const {
    std::size_t n = 0;
    for (const auto& frame : sent()) {
      // Both must hold: flag 0 and a single zero byte. Any other frame, even one with flag 0,
      // counts as a picture.
      n += frame.isOpen == 0 && frame.bytes == std::vector<std::uint8_t>{0} ? 1 : 0;
    }
    return n;
  }
  std::size_t pictures() const { return sent().size() - offFrames(); }
};

}  // namespace testsupport
