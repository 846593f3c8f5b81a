/*
 * Gives the views stateless helpers for sounds, grey filters, mark-up, memory release, diagnostics
 * and player copies. For a sound, soundAddress builds the file address from ConstData and
 * FightData, and commonPlaySound puts it in a SoundInfo and raises that as an event, so the
 * playing is left to whoever handles PLAY_VOICE. The two filters differ only in the weights they
 * pass to greyFilter. Diagnostic lines go out through DebugLog.
 */
#include "app/view/common/PublicFunction.h"

#include <string>

#include "app/GameKovSettings.h"
#include "app/control/DebugLog.h"
#include "app/control/SoundManager.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/view/common/DisplayClear.h"
#include "app/view/common/RichTextSwitch.h"
#include "platform/assets/Timeline.h"
#include "platform/codec/Utf8.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/system/MemoryRelease.h"

namespace app {
namespace {

// Each row of the matrix computes one output channel from red, green, blue, alpha and a constant.
// The three colour rows are identical, so the colour channels come out equal, which is grey; the
// last row passes alpha through. The sum of the weights sets the brightness: at 1 white stays
// white, above 1 the picture gets lighter.
std::shared_ptr<platform::ColorMatrixFilter> greyFilter(float red, float green, float blue) {
  return std::make_shared<platform::ColorMatrixFilter>(platform::ColorMatrixFilter::Matrix{red, green, blue, 0, 0,  //
                                                                                           red, green, blue, 0, 0,  //
                                                                                           red, green, blue, 0, 0,  //
                                                                                           0,   0,     0,    1, 0});
}

// std::visit picks the overload for the type the item holds. A byte block is shown by its size
// alone, such as "(16 bytes)", and an item without a value gives an empty line.
std::string itemValue(const SendItem& item) {
  struct Text {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const SendItem::Bytes& v) const { return "(" + std::to_string(v.size()) + " bytes)"; }
  };
  return std::visit(Text{}, item.data);
}

}  // namespace

void PublicFunction::ClearContain(platform::DisplayObjectContainer* container) { DisplayClear::clear(container); }

// Without isNeedSex, isFamale and randomIndex are ignored. Otherwise they choose two folder
// levels: with _yuYin 1, randomIndex 2 and isFamale true, the name "a" ends in "benTu2/v/a.mp3";
// any other _yuYin gives "puTong2".
std::string PublicFunction::soundAddress(const std::string& name, bool isNeedSex, bool isFamale, int randomIndex) {
  const std::string& folder = ConstData::instance()->_gameSoundCommonAdd;
  if (!isNeedSex) {
    return folder + name + ".mp3";
  }
  const std::string voiceSet = (FightData::instance()->_yuYin == 1 ? "benTu" : "puTong") + std::to_string(randomIndex);
  return folder + voiceSet + "/" + (isFamale ? "v/" : "n/") + name + ".mp3";
}

void PublicFunction::commonPlaySound(platform::EventDispatcher& dispatcher, const std::string& name,
                                     std::optional<SoundInfo> request, bool isNeedSex, bool isFamale, bool isTemp,
                                     int randomIndex) {
  // Works on a copy of the request. The address and _isTemp are then overwritten, so an _isTemp
  // set in the request has no effect; the isTemp argument decides.
  SoundInfo sound = request.value_or(SoundInfo{});
  sound._linkName = soundAddress(name, isNeedSex, isFamale, randomIndex);
  sound._isTemp = isTemp;
  // Logged before the raise, because the next line moves the sound into the event.
  DebugLog::debug("播放声音:::::::: " + sound._linkName);
  raise(dispatcher, Events::PLAY_VOICE, PlayVoiceData{std::move(sound)});
}

std::shared_ptr<platform::ColorMatrixFilter> PublicFunction::getDisableFilter() {
  // The weights add up to 1, so brightness is kept: a grey of 100 stays 100.
  return greyFilter(0.3086f, 0.6094f, 0.082f);
}

// The weights add up to 1.5: a grey of 100 becomes 150.
std::shared_ptr<platform::ColorMatrixFilter> PublicFunction::getCmfFilter() { return greyFilter(0.5f, 0.5f, 0.5f); }

void PublicFunction::traceSendArr(const std::vector<SendItem>& list) {
  DebugLog::debug("打印发送内容");
  for (const SendItem& item : list) {
    DebugLog::debug(itemValue(item));
  }
  DebugLog::debug("-----");
}

std::string PublicFunction::switchRichText(std::string_view text) {
  std::string result = RichTextSwitch::convert(text, GameKovSettings::current().websiteDomain);
  DebugLog::debug("完全替换完毕后，str=" + result);
  return result;
}

int PublicFunction::switchBgrToRgb(int colour) { return RichTextSwitch::switchBgrToRgb(colour); }

void PublicFunction::forceGc() {
  DebugLog::debug("当前使用内存字节数=" + std::to_string(platform::heapBytesInUse()));
  // The first figure has to be read before this call, which does the release; the second comes
  // from its result.
  const platform::MemoryUse use = platform::releaseMemory();
  DebugLog::debug("强制GC后使用内存字节数=" + std::to_string(use.after));
}

std::shared_ptr<UserInfo> PublicFunction::cloneUserInfo(const UserInfo& player) {
  // The record is filled field by field, so a field added to UserInfo keeps its default in the
  // copy until it is added here too.
  auto copy = std::make_shared<UserInfo>();
  copy->_socketIndex = player._socketIndex;
  copy->_chrId = player._chrId;
  copy->_nikeName = player._nikeName;
  copy->_ip = player._ip;
  copy->_port = player._port;
  copy->score(player.curScore());
  copy->gold(player.curGold());
  copy->_exp = player._exp;
  copy->_isFamale = player._isFamale;
  copy->_member = player._member;
  copy->_logoId = player._logoId;
  copy->_picType = player._picType;
  copy->_capTure = player._capTure;
  copy->_level = player._level;
  copy->_desk = player._desk;
  copy->_btPlayOrd = player._btPlayOrd;
  copy->_statue = player._statue;
  copy->_isNetCut = player._isNetCut;
  copy->_isCanWatch = player._isCanWatch;
  copy->_winCount = player._winCount;
  copy->_lostCount = player._lostCount;
  copy->_dogFall = player._dogFall;
  copy->_escCount = player._escCount;
  copy->_propArr = player._propArr;
  copy->_logonTime = player._logonTime;
  copy->_picUrl = player._picUrl;
  return copy;
}

}  // namespace app
