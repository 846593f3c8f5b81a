#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// Events of text fields, all bubbling.
class TextEvent : public Event {
 public:
  // A click on a link whose target begins with "event:"; text() is the rest of the target.
  static inline const std::string kLink = "link";
  // A click on any other link; text() is the whole target and linkTarget() the window it names.
  // Nothing opens by itself: the program decides (and checks the address).
  static inline const std::string kAddressLink = "addressLink";
  // Typed text about to go into an input field (after the allowed-characters and length rules);
  // cancelable: preventDefault() refuses it.
  static inline const std::string kTextInput = "textInput";
  // Not text events but raised by fields: "change" after typing changed the text, "scroll".
  static inline const std::string kChange = "change";
  static inline const std::string kScroll = "scroll";

  TextEvent(const std::string& type, std::string text, bool cancelable = false, std::string linkTarget = {})
      : Event(type, true, cancelable), text_(std::move(text)), linkTarget_(std::move(linkTarget)) {}

  const std::string& text() const { return text_; }
  const std::string& linkTarget() const { return linkTarget_; }

  std::unique_ptr<Event> clone() const override { return std::make_unique<TextEvent>(*this); }

 private:
  std::string text_;
  std::string linkTarget_;
};

}  // namespace platform
