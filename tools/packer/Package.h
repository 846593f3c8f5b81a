#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace packer {

struct PackedImage {
  std::string key;  // its path inside the archive, "images/....png"
  int width = 0;
  int height = 0;
  std::vector<unsigned char> png;
};

// A package in memory: the manifest (library.json, see FORMAT.md) and the PNG entries it names.
struct Package {
  std::string name;
  nlohmann::json library;
  std::vector<PackedImage> images;

  const PackedImage* image(const std::string& key) const;
};

}  // namespace packer
