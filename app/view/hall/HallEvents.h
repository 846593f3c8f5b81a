#pragma once

#include <memory>
#include <string>

#include "app/event/SendRequest.h"

namespace platform {
class DisplayObject;
}

namespace app {

// The data of "TableCheckPass": the table and chair the dialog is opened for.
struct TableCheckPassData {
  int chairIndex = 0;
  int index = 0;
};

// The bubbling events the hall raises.
struct HallEvents {
  static constexpr const char* CHECK_PASS = "TableCheckPass";

  static void send(platform::DisplayObject& from, SendRequest request);
  static void alert(platform::DisplayObject& from, const std::string& text);
  // "TableCheckPass", with the table and chair or without data.
  static void checkPass(platform::DisplayObject& from, const TableCheckPassData* data);
  // Hides any open tooltip.
  static void hideTip(platform::DisplayObject& from);
};

}  // namespace app
