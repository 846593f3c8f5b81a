#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/view/ScopedView.h"

namespace platform {
class BitmapData;
class DisplayObject;
class Loop;
}  // namespace platform

namespace app {

// A player's picture: a default art symbol until the player's own picture has loaded from the web service.
// Used by the seats' heads and the lobby's user panel.
class HeadImage : public ScopedView {
 public:
  // Where pictures come from when not from the module's web client (the lobby's panel): which addresses may
  // be fetched, the fetch itself, and which fetched bytes may be decoded.
  class PictureSource {
   public:
    using Done = std::function<void(const std::string& bytes)>;
    virtual ~PictureSource() = default;
    virtual bool accepts(const std::string& address) const = 0;
    // `done` must not run once `owner` is disposed.
    virtual void fetch(platform::Scope& owner, const std::string& address, Done done) = 0;
    virtual bool decodable(const std::string& bytes) const = 0;
  };

  // A player's picture path comes from another player's record: only a plain relative path under the web
  // service is fetched, anything else keeps the default picture.
  static constexpr std::size_t MAX_PATH_LENGTH = 256;
  // Replies above this are refused before decoding (a seat's picture is about 116 x 116).
  static constexpr std::size_t MAX_PICTURE_BYTES = 512 * 1024;
  // The loaded picture overlaps the default one's place by this much on every side.
  static constexpr int OVERLAP = 8;

  static bool isPicturePath(std::string_view path);

  // picPath is the player's `_picUrl`, resolved under the web base address. Without a loop nothing loads.
  static std::shared_ptr<HeadImage> create(platform::Scope& owner, platform::Loop* loop, int picType = 0,
                                           const std::string& picPath = {}, const std::string& defalutImg = "girl_head",
                                           int sx = 0, int sy = 0, int w = -1, int h = -1);
  HeadImage(platform::Scope& owner, platform::Loop* loop);

  void updateHeadImg(int picType = 0, const std::string& picPath = {}, int sx = 0, int sy = 0);
  // From now on pictures come from `source` (an address of its own rules in place of a path).
  void setPictureSource(std::shared_ptr<PictureSource> source) { source_ = std::move(source); }

  // Load steps, also the test's way in: the fetched bytes (refused above the cap), the decoded picture.
  void pictureBytes(const std::string& bytes);
  void pictureLoaded(const std::shared_ptr<platform::BitmapData>& picture);

  int type() const { return type_; }
  const std::string& url() const { return url_; }
  const std::string& defaultName() const { return defaultName_; }
  bool showsDefault() const;
  void dispose() override;

 private:
  void init(int picType, const std::string& picPath, const std::string& defalutImg, int sx, int sy, int w, int h);
  void showDefault();

  platform::Loop* loop_;
  int type_ = 0;
  std::string url_;
  std::string defaultName_;
  std::shared_ptr<platform::DisplayObject> defaultHeadImg_;
  int startx_ = 0;
  int starty_ = 0;
  double deaultw_ = 0;
  double deaulth_ = 0;
  std::shared_ptr<PictureSource> source_;
  // Bumped by each request, so that only the last one's reply is shown.
  unsigned request_ = 0;
};

}  // namespace app
