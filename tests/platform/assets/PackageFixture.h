#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Package;
}

namespace testsupport {

// Writes small packages for tests: a manifest built in code and solid-colour PNG images.
class PackageFixture {
 public:
  explicit PackageFixture(std::string name = "test");

  // A w × h image of one colour (0xAARRGGBB) under images/<stem>.png; returns its key.
  std::string image(const std::string& stem, int w, int h, std::uint32_t argb);
  void symbol(const std::string& name, nlohmann::ordered_json body) { manifest_["symbols"][name] = std::move(body); }
  nlohmann::ordered_json& manifest() { return manifest_; }
  // An entry of the archive other than the manifest and the images (or one that replaces them).
  void entry(const std::string& path, std::vector<std::uint8_t> bytes);

  std::vector<std::uint8_t> bytes() const;
  void writeTo(const std::filesystem::path& file) const;
  std::shared_ptr<const platform::Package> read() const;

 private:
  std::string name_;
  nlohmann::ordered_json manifest_;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries_;
  bool manifestGiven_ = false;
};

// Archive of arbitrary entries (no manifest added).
std::vector<std::uint8_t> zipOf(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries);
std::vector<std::uint8_t> pngOf(int w, int h, std::uint32_t argb);
std::vector<std::uint8_t> bytesOf(const std::string& s);

// A fresh application folder for one test, removed afterwards; AppFolder points at it meanwhile.
class TempAppFolder {
 public:
  TempAppFolder();
  ~TempAppFolder();
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
