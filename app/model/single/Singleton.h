#pragma once

#include <memory>

namespace app {

// Base of the module's singletons: `instance` makes one on first use, `dropInstance` forgets it so that the
// next `instance` makes a fresh one. Objects that took an instance keep it alive after it is dropped.
// Only the class itself can make the token its constructor asks for.
template <class T>
class Singleton {
 public:
  static std::shared_ptr<T> instance() {
    std::shared_ptr<T>& current = slot();
    if (!current) {
      current = std::make_shared<T>(Token{});
    }
    return current;
  }
  // True while an instance exists (no instance is made by asking).
  static bool exists() { return slot() != nullptr; }

 protected:
  class Token {
    friend class Singleton<T>;
    Token() = default;
  };

  // Forgets the current instance when it is `self`; an older, already dropped instance changes nothing.
  static void dropInstance(const T* self) {
    std::shared_ptr<T>& current = slot();
    if (current.get() == self) {
      current.reset();
    }
  }

 private:
  static std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> current;
    return current;
  }
};

}  // namespace app
