/*
 * Opens an archive in two stages. Reading checks the manifest first, then copies out the
 * still-encoded bytes of each image it lists, so the archive bytes are not needed afterwards.
 * Lookups later work on those copies: symbols come straight from the manifest, while pictures are
 * decoded on request and kept in a cache that const calls also fill.
 */
#include "platform/assets/Package.h"

#include <algorithm>

#include "platform/assets/PictureDecoder.h"
#include "platform/assets/ZipReader.h"
#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"

namespace platform {

std::shared_ptr<Package> Package::read(std::span<const std::uint8_t> bytes, const std::string& name,
                                       std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Package> {
    if (error) *error = name + ": " + why;
    return nullptr;
  };
  ZipReader zip(bytes);
  if (!zip.ok()) return fail(zip.error());
  auto json = zip.read("library.json");
  if (!json) return fail("no library.json");
  std::string why;
  auto manifest = ManifestReader::read(
      std::string_view(reinterpret_cast<const char*>(json->data()), json->size()), name,
      [&](const std::string& key) { return zip.has(key); }, &why);
  if (!manifest) return fail(why);

  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<Package> p(new Package());
  p->name_ = name;
  p->archiveBytes_ = bytes.size();
  for (const auto& [key, info] : manifest->images) {
    auto png = zip.read(key);
    if (!png) {
      // Children that show it then show nothing; the rest of the package stays usable.
      diag("package " + name + ": image " + key + " not read: " + zip.error());
      continue;
    }
    p->png_.emplace(key, std::move(*png));
  }
  // Moved only after the loop above, which still walks the manifest's image list.
  p->manifest_ = std::move(*manifest);
  return p;
}

// The pointer belongs to the package and must not outlive it.
const SymbolDef* Package::symbol(std::string_view name) const {
  auto it = manifest_.symbols.find(std::string(name));
  return it == manifest_.symbols.end() ? nullptr : it->second.get();
}

std::vector<std::string> Package::symbolNames() const {
  std::vector<std::string> names;
  names.reserve(manifest_.symbols.size());
  for (const auto& [n, _] : manifest_.symbols) names.push_back(n);
  // The hash map has no dependable order; sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<BitmapData> Package::image(const std::string& key) const {
  if (auto it = decoded_.find(key); it != decoded_.end()) return it->second;
  std::shared_ptr<BitmapData> data;
  if (auto it = png_.find(key); it != png_.end()) {
    std::string why;
    data = PictureDecoder::decode(it->second, &why);
    if (!data) diag("package " + name_ + ": image " + key + " not decoded: " + why);
  }
  if (data) decodedBytes_ += data->pixels().size();
  // A null result is cached too, so a broken image is neither decoded nor reported again.
  decoded_.emplace(key, data);
  return data;
}

}  // namespace platform
