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

// What the module's views raise, kept in order for a test to read: the requests for the server, the alerts'
// texts, the tips, and other events as "TYPE" or "TYPE(detail)". A fixture records on the node the views'
// events bubble to (the main view, its stand-in, or the table's parent).
class RaisedEvents {
 public:
  std::vector<app::SendRequest> sent;
  std::vector<std::string> alerts;
  std::vector<app::TipData> tips;
  std::vector<std::string> raised;

  // What reaches the main view: requests, alerts, tips, and the quit and global-window requests.
  void recordOn(platform::DisplayObject& node) {
    recordSent(node);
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
    recordType(node, app::Events::QUIT_GAME);
    node.addEventListener(app::Events::REQUEST_GLOBAL_WINDOW, [this](platform::Event& event) {
      std::string entry = event.type();
      if (const auto* data = dataOf<app::GlobalWindowData>(event)) {
        entry += "(" + data->value + ")";
      }
      raised.push_back(entry);
    });
  }
  void recordSent(platform::DisplayObject& node) {
    node.addEventListener(app::Events::SEND_DATA_TO_SERVER, [this](platform::Event& event) {
      if (const auto* request = dataOf<app::SendRequest>(event)) {
        sent.push_back(*request);
      }
    });
  }
  // Each `type` event as "TYPE".
  void recordType(platform::DisplayObject& node, const char* type) {
    node.addEventListener(type, [this](platform::Event& event) { raised.push_back(event.type()); });
  }
  // Each `type` event as "TYPE(detail(data))", or "TYPE(?)" when it carries no Data.
  template <class Data, class Detail>
  void recordDetail(platform::DisplayObject& node, const char* type, Detail detail) {
    node.addEventListener(type, [this, detail](platform::Event& event) {
      const auto* data = dataOf<Data>(event);
      raised.push_back(std::string(event.type()) + "(" + (data ? detail(*data) : std::string("?")) + ")");
    });
  }

 private:
  template <class T>
  static const T* dataOf(platform::Event& event) {
    const auto* withData = dynamic_cast<const app::HasDataEvent*>(&event);
    return withData != nullptr ? withData->dataAs<T>() : nullptr;
  }
};

}  // namespace testsupport
