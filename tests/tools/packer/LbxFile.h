#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// A package read straight from its ZIP archive with libzip, independently of the packer's own reader, so
// the tests check what the runtime will find in the file.
class LbxFile {
 public:
  // Fails the current test (and leaves `ok()` false) when the archive or its manifest cannot be read.
  explicit LbxFile(const std::string& path);

  bool ok() const { return ok_; }
  const nlohmann::json& library() const { return library_; }
  const nlohmann::json& symbols() const { return library_.at("symbols"); }
  bool hasEntry(const std::string& name) const;
  std::vector<unsigned char> entry(const std::string& name) const;

 private:
  std::string path_;
  bool ok_ = false;
  nlohmann::json library_;
};

// Width and height from a PNG's header, or {0, 0} when the bytes are not a PNG.
std::pair<int, int> pngSize(const std::vector<unsigned char>& png);

}  // namespace testsupport
