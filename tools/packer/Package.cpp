/*
 * Linear scan; the returned pointer is valid only while `images` stays unchanged.
 */
#include "tools/packer/Package.h"

namespace packer {

const PackedImage* Package::image(const std::string& key) const {
  for (const auto& img : images) {
    if (img.key == key) {
      return &img;
    }
  }
  return nullptr;
}

}  // namespace packer
