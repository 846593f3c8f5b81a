#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

class EventDispatcher;

// An event raised on a dispatcher. Data events subclass it and override clone().
// target() and currentTarget() are set only while the event is being dispatched; the dispatch keeps both
// alive until it returns, so listeners may use them freely (call shared_from_this() to keep one longer).
class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }

  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  template <class T>
  T* targetAs() const {
    return dynamic_cast<T*>(target_);
  }
  template <class T>
  T* currentTargetAs() const {
    return dynamic_cast<T*>(currentTarget_);
  }

  // No further dispatcher hears the event; the current one's remaining listeners still run.
  void stopPropagation() { propagationStopped_ = true; }
  // Not even the current dispatcher's remaining listeners run.
  void stopImmediatePropagation() {
    propagationStopped_ = true;
    immediateStopped_ = true;
  }
  bool isPropagationStopped() const { return propagationStopped_; }
  bool isImmediatePropagationStopped() const { return immediateStopped_; }

  // Ignored on an event that is not cancelable.
  void preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  // A fresh copy (same type, flags and data, no dispatch state). Subclasses with data override it.
  virtual std::unique_ptr<Event> clone() const;

 private:
  friend class EventDispatcher;
  struct DispatchState {
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    bool propagationStopped = false;
    bool immediateStopped = false;
    bool defaultPrevented = false;
  };
  DispatchState saveState() const;
  void restoreState(const DispatchState& s);

  std::string type_;
  bool bubbles_;
  bool cancelable_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool propagationStopped_ = false;
  bool immediateStopped_ = false;
  bool defaultPrevented_ = false;
  int dispatchDepth_ = 0;
};

}  // namespace platform
