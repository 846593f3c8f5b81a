#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

// The identity of a listener: who listens (owner) and with which handler (tag). Registering the same key
// twice for one type has no effect. Member-function listeners are keyed by object and member pointer.
class ListenerKey {
 public:
  ListenerKey() = default;
  ListenerKey(const void* owner, std::uintptr_t tag) : owner_(owner) { std::memcpy(tag_.data(), &tag, sizeof tag); }

  template <class T, class F>
  static ListenerKey member(const T* owner, F T::*fn) {
    static_assert(sizeof fn <= sizeof(Tag), "member pointer larger than a listener tag");
    ListenerKey k;
    k.owner_ = owner;
    std::memcpy(k.tag_.data(), &fn, sizeof fn);
    return k;
  }

  const void* owner() const { return owner_; }
  bool operator==(const ListenerKey& o) const { return owner_ == o.owner_ && tag_ == o.tag_; }

 private:
  using Tag = std::array<unsigned char, 2 * sizeof(void*)>;
  const void* owner_ = nullptr;
  Tag tag_{};
};

}  // namespace platform
