#pragma once

namespace app {

// Static utilities shared by the module's views.
class PublicFunction {
 public:
  // Releases unreachable memory at once, with the bytes in use before and after as diagnostic lines.
  static void forceGc();
};

}  // namespace app
