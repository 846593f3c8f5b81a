/*
 * Resolves an address, follows its links and checks that the result still lies below the
 * application folder.
 */
#include "platform/assets/LocalAddress.h"

#include <system_error>

#include "platform/system/AppFolder.h"

namespace platform {

std::optional<std::filesystem::path> LocalAddress::resolve(std::string_view address) {
  auto path = AppFolder::resolve(address);
  if (!path) return std::nullopt;
  std::error_code e1, e2;
  // Both sides are made canonical so they compare alike; a missing file is no error here.
  const auto folder = std::filesystem::weakly_canonical(AppFolder::path(), e1);
  const auto real = std::filesystem::weakly_canonical(*path, e2);
  if (e1 || e2) return std::nullopt;
  const auto inside = real.lexically_relative(folder);
  // With folder /a/b, a real path of /a/c/f gives ../c/f and is refused.
  if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
  return real;
}

}  // namespace platform
