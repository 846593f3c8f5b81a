#pragma once

#include <string_view>

namespace platform {

// Whether an address can only name something below the folder it is resolved in: not empty, no NUL byte,
// not absolute and no ".." part. Addresses that come from outside pass this before they reach the file
// system.
inline bool isPlainRelativePath(std::string_view address) {
  if (address.empty() || address.front() == '/' || address.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= address.size()) {
    std::size_t end = address.find('/', start);
    if (end == std::string_view::npos) end = address.size();
    if (address.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace platform
