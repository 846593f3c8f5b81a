#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BitmapData;
class Loop;
class Scope;

// Pictures (PNG, JPEG, and what else SDL_image reads) into pixels: from a file of the application folder,
// or from bytes already fetched (a player's picture from the web, a webcam frame). The picture comes on the
// loop, later than the call; nothing comes once the owner is disposed.
//
//   platform::PictureLoader::loadFile(loop, scope_, "resource/head/1.png", [this](auto bitmap) { ... });
//   platform::PictureLoader::decode(loop, scope_, std::move(replyBytes), onPicture, onFailure);
class PictureLoader {
 public:
  using Done = std::function<void(std::shared_ptr<BitmapData> picture)>;
  using Failed = std::function<void(const std::string& error)>;

  static void loadFile(Loop& loop, Scope& owner, const std::string& address, Done onDone, Failed onFailed = {});
  static void decode(Loop& loop, Scope& owner, std::vector<std::uint8_t> bytes, Done onDone, Failed onFailed = {});
  static void decode(Loop& loop, Scope& owner, const std::string& bytes, Done onDone, Failed onFailed = {});
};

}  // namespace platform
