#pragma once

#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/event/WindowEvents.h"
#include "platform/core/Event.h"
#include "platform/display/DisplayObject.h"

namespace testsupport {

// What the module's views raise to the main view, kept in order for a test to read: the requests for the
// server, the alerts' texts, the tips, and the quit and global-window requests as "type" or "type(value)".
// A fixture records on the node the views' events bubble to (the main view or its stand-in).
class RaisedEvents {
 public:
  std::vector<app::SendRequest> sent;
  std::vector<std::string> alerts;
  std::vector<app::TipData> tips;
  std::vector<std::string> raised;

  void recordOn(platform::DisplayObject& node) {
    node.addEventListener(app::Events::SEND_DATA_TO_SERVER, [this](platform::Event& event) {
      if (const auto* request = dataOf<app::SendRequest>(event)) {
        sent.push_back(*request);
      }
    });
    node.addEventListener(app::Events::SHOW_ALERT, [this](platform::Event& event) {
      if (const auto* alert = dataOf<app::AlertData>(event)) {
        alerts.push_back(alert->value);
      }
    });
    node.addEventListener(app::Events::SHOW_TIP, [this](platform::Event& event) {
      if (const auto* tip = dataOf<app::TipData>(event)) {
        tips.push_back(*tip);
      }
    });
    for (const char* type : {app::Events::QUIT_GAME, app::Events::REQUEST_GLOBAL_WINDOW}) {
      node.addEventListener(type, [this](platform::Event& event) {
        std::string entry = event.type();
        if (const auto* data = dataOf<app::GlobalWindowData>(event)) {
          entry += "(" + data->value + ")";
        }
        raised.push_back(entry);
      });
    }
  }

 private:
  template <class T>
  static const T* dataOf(platform::Event& event) {
    const auto* withData = dynamic_cast<const app::HasDataEvent*>(&event);
    return withData != nullptr ? withData->dataAs<T>() : nullptr;
  }
};

}  // namespace testsupport
