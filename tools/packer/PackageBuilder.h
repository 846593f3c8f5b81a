#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/packer/Package.h"
#include "tools/packer/SvgRasterizer.h"

namespace packer {

// Turns a package folder of art descriptions into a package: expands the templates, renders every
// referenced SVG once per distinct set of variables, checks the result against FORMAT.md and writes the
// manifest. The description language is described in art/README.md.
class PackageBuilder {
 public:
  explicit PackageBuilder(std::filesystem::path artRoot);

  // Throws std::runtime_error with the file and symbol of the first fault.
  Package build(const std::filesystem::path& packageDir);

 private:
  nlohmann::json normaliseSymbol(const std::string& name, const nlohmann::json& in);
  nlohmann::json normaliseChildren(const nlohmann::json& in, int frameCount, const std::string& where);
  nlohmann::json normaliseChild(const nlohmann::json& in, int frameCount, const std::string& where);
  nlohmann::json normaliseText(const nlohmann::json& in, const std::string& where);
  std::string imageFor(const nlohmann::json& owner, const std::string& where);
  const std::string& svgSource(const std::string& path);
  void checkReferences(const nlohmann::json& symbols) const;

  std::filesystem::path artRoot_;
  SvgRasterizer rasterizer_;
  Package package_;
  std::map<std::string, std::string> svgText_;   // path -> file text
  std::map<std::string, std::string> rendered_;  // path + vars -> image key
};

}  // namespace packer
