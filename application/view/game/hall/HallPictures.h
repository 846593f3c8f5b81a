#pragma once

#include <cstddef>
#include <string>

#include "app/view/fight/HeadImage.h"

namespace application {

// Where the player panel's picture may come from: the player's picture path under the web base address,
// fetched only as an http(s) address on the base address's host, and decoded only when it is a PNG or JPEG
// whose header announces at most MAX_SIDE pixels a side, in at most HeadImage::MAX_PICTURE_BYTES.
class HallPictures : public app::HeadImage::PictureSource {
 public:
  static constexpr std::size_t MAX_ADDRESS_LENGTH = 2048;
  static constexpr int MAX_SIDE = 1024;

  // The address of a picture path: the web base address, "/" and the path.
  static std::string address(const std::string& picUrl);

  bool accepts(const std::string& address) const override;
  void fetch(platform::Scope& owner, const std::string& address, Done done) override;
  bool decodable(const std::string& bytes) const override;
};

}  // namespace application
