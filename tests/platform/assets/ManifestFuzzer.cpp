// Any library.json text: read or refused with diagnostic lines, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/assets/ManifestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto manifest = platform::ManifestReader::read(
      text, "fuzz", [](const std::string& key) { return key.starts_with("images/"); }, &error);
  if (manifest) {
    for (const auto& [name, def] : manifest->symbols) {
      for (int f = 0; f <= def->frameCount + 1; ++f) {
        (void)def->isStop(f);
        (void)def->labelAtOrBefore(f);
        for (const auto& c : def->children) (void)c.placementAt(f);
      }
    }
  }
  return 0;
}
