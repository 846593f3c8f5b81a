#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/SoundInfo.h"
#include "app/model/wire/SendItem.h"
#include "app/view/common/PublicDisplayUtils.h"
#include "app/view/common/PublicListSearch.h"
#include "app/view/common/PublicNumberText.h"
#include "app/view/common/PublicRecordCopy.h"
#include "app/view/common/PublicRecordTrace.h"
#include "app/view/common/PublicTimeText.h"

namespace platform {
class ColorMatrixFilter;
class DisplayObjectContainer;
class EventDispatcher;
}  // namespace platform

namespace app {

class UserInfo;

// Static utilities shared by the module's views. The formatting, searching, copying and display helpers
// that nothing else in the module calls come from the bases.
class PublicFunction : public PublicNumberText,
                       public PublicTimeText,
                       public PublicListSearch,
                       public PublicRecordCopy,
                       public PublicRecordTrace,
                       public PublicDisplayUtils {
 public:
  // Empties a container for good: stops, frees and clears what it holds, deepest first. Null does nothing.
  static void ClearContain(platform::DisplayObjectContainer* container);
  static void ClearContain(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    ClearContain(container.get());
  }

  // A new list with the same elements (shared, not copied, when they are pointers).
  template <class T>
  static std::vector<T> CloneArray(const std::vector<T>& list) {
    return list;
  }

  // Raises PLAY_VOICE (bubbling) on `dispatcher` for a file of the module's sound folder: a player's voice
  // (isNeedSex, in the voice set of randomIndex) or a common effect. `request` keeps every field but the
  // address and isTemp; without one a plain effect is played once.
  static void commonPlaySound(platform::EventDispatcher& dispatcher, const std::string& name,
                              std::optional<SoundInfo> request = std::nullopt, bool isNeedSex = false,
                              bool isFamale = false, bool isTemp = true, int randomIndex = 0);
  // The address commonPlaySound plays.
  static std::string soundAddress(const std::string& name, bool isNeedSex, bool isFamale, int randomIndex);

  // Grey of the picture's luminance, for disabled buttons.
  static std::shared_ptr<platform::ColorMatrixFilter> getDisableFilter();
  // Every colour channel half the sum of the three: grey and light.
  static std::shared_ptr<platform::ColorMatrixFilter> getCmfFilter();

  // Writes a send list as diagnostic lines.
  static void traceSendArr(const std::vector<SendItem>& list);

  // The display text of the server's mark-up (see RichTextSwitch).
  static std::string switchRichText(std::string_view text);
  static int switchBgrToRgb(int colour);

  // Releases unreachable memory at once, with the bytes in use before and after as diagnostic lines.
  static void forceGc();

  // A copy of a player record, without its voice variant (the copy's seat draws its own).
  static std::shared_ptr<UserInfo> cloneUserInfo(const UserInfo& player);
};

}  // namespace app
