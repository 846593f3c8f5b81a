/*
 * Decides which player pictures may be fetched and decoded: accepts() judges the address before
 * any request, fetch() gets the bytes, and decodable() judges them by size and header before a
 * decoder sees them.
 */
#include "application/view/game/hall/HallPictures.h"

#include "application/control/LobbyLog.h"
#include "application/control/http/Http.h"
#include "application/view/game/hall/PictureHeader.h"
#include "platform/core/Scope.h"
#include "platform/net/WebAddress.h"

namespace application {

std::string HallPictures::address(const std::string& picUrl) { return Http::getInstance().baseUrl + "/" + picUrl; }

bool HallPictures::accepts(const std::string& address) const {
  if (address.size() > MAX_ADDRESS_LENGTH || !platform::isWebAddress(address) ||
      address.find("..") != std::string::npos) {
    return false;
  }
  const std::string host = platform::webAddressHost(address);
  // An empty host is refused first, otherwise two addresses without a host would compare equal.
  return !host.empty() && host == platform::webAddressHost(Http::getInstance().baseUrl);
}

void HallPictures::fetch(platform::Scope& owner, const std::string& address, Done done) {
  Http::getInstance().sendEvent(address, owner.guard(std::move(done)));
}

bool HallPictures::decodable(const std::string& bytes) const {
  if (bytes.size() > app::HeadImage::MAX_PICTURE_BYTES) {
    return false;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto header = PictureHeader::read({data, bytes.size()});
  // The header is checked because a small file can announce a huge picture: 1024 by 1024 passes,
  // 1025 by 10 does not.
  if (!header || header->width <= 0 || header->height <= 0 || header->width > MAX_SIDE || header->height > MAX_SIDE) {
    LobbyLog::line("头像图片已拒绝: 不是PNG或JPEG，或尺寸超过" + std::to_string(MAX_SIDE));
    return false;
  }
  return true;
}

}  // namespace application
